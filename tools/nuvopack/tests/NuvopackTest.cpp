/*
 * Runs the pack tool in-process by handing argument lists to RunNuvopack, then checks the exit
 * status, the two output texts and the files left on disk. Each test works in its own temporary
 * folder, and the fixture adds a sample tree that most fixture tests first turn into a pack. Built
 * packs are read back both by the tool's own commands and by the game's PackFile, so the writer is
 * held to what the game can find. Damaged packs are cut from a built one, and packs with names the
 * builder would not produce come from MakePack.
 */
#include "tools/nuvopack/Nuvopack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/engine/PackFile.h"
#include "tests/kit/PackBytes.h"
#include "tests/kit/TempFolder.h"
#include "tests/kit/ToolOutcome.h"

namespace fs = std::filesystem;

namespace {

// The words exclude the program name, just as main drops argv[0] before calling RunNuvopack.
ToolOutcome Nuvopack(const std::vector<std::string>& args) { return RunTool(RunNuvopack, args); }

// Every regular file below dir by its relative path, with its bytes.
std::map<std::string, std::string> TreeOf(const fs::path& dir) {
  // A map makes the comparison of two trees independent of the order in which the file system
  // lists them. Folders themselves are not recorded, so an empty one makes no difference.
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) tree[entry.path().lexically_relative(dir).string()] = ReadWholeFile(entry.path());
  }
  return tree;
}

// A small game folder (mixed case, nested folders, empty files, binary
// bytes) in "source", and where its pack goes.
class SampleTree : public ::testing::Test {
 protected:
  // Writes seven files, the number the build test looks for in the tool's output. The explicit
  // length on the bitmap's string carries the copy past its zero byte, where a plain C string
  // would end.
  SampleTree() {
    folder.Write(source / "Params.txt", "COSTO_TORO=1000\r\n");
    folder.Write(source / "strings.TXT", "");
    folder.Write(source / "Screens" / "GameScr.bmp", std::string("BM\0\xFF\x80 binary", 11));
    folder.Write(source / "Bovini" / "Frisona" / "frisona_00.bmp", std::string(70000, '\x7F'));
    folder.Write(source / "Bovini" / "Frisona" / "Frisona_01.bmp", "");
    folder.Write(source / "Bovini" / "toro.ofs", "1 2 3");
    folder.Write(source / "_first.txt", "underscore");
  }

  // Returns the outcome instead of asserting, so that each test can stop itself with ASSERT_EQ
  // when the build fails.
  ToolOutcome BuildPack() const { return Nuvopack({"build", source.string(), pack}); }

  // Must stay declared before source and pack: members are initialised in declaration order, and
  // both of those call folder.Path().
  const TempFolder folder;
  const fs::path source = folder.Path() / "source";
  const std::string pack = (folder.Path() / "Nuvo.dat").string();
};

TEST_F(SampleTree, BuildThenExtractReproducesTheTree) {

  const ToolOutcome build = BuildPack();
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_NE(build.out.find("7 entries"), std::string::npos) << build.out;

  // The folder does not exist yet, so extracting has to create it along with the nested ones.
  const fs::path copy = folder.Path() / "copy";
  const ToolOutcome extract = Nuvopack({"extract", pack, "-C", copy.string()});
  ASSERT_EQ(extract.status, 0) << extract.err;
  // Equal maps mean the same relative paths, in the same letter case, with the same bytes, the
  // empty files included.
  EXPECT_EQ(TreeOf(copy), TreeOf(source));
}

TEST_F(SampleTree, TheGamesReaderFindsEveryEntryOfABuiltPack) {
  ASSERT_EQ(BuildPack().status, 0);

  PackFile reader;
  ASSERT_TRUE(reader.Open(pack.c_str())) << reader.OpenError();
  const std::map<std::string, std::string> tree = TreeOf(source);
  ASSERT_EQ(reader.Count(), static_cast<int32_t>(tree.size()));
  for (const auto& [relative, bytes] : tree) {
    // TreeOf gives paths with the host's separator, while the pack's names use backslashes.
    std::string name = relative;
    std::replace(name.begin(), name.end(), '/', '\\');
    std::string upper = name;
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Asking for both the stored spelling and an all-capitals one shows that the search ignores
    // case and that the directory's order suits it.
    for (const std::string& asked : {name, upper}) {
      ASSERT_TRUE(reader.Seek(asked)) << asked;
      // Seek selects the entry that CurrentSize, Read and CurrentIndex then refer to, so it has to
      // come first.
      std::string data(reader.CurrentSize(), '\0');
      ASSERT_EQ(reader.Read(data.data(), data.size()), bytes.size()) << asked;
      EXPECT_EQ(data, bytes) << asked;
      // One read of the full size must use the entry up; for an empty file that is a read of zero
      // bytes.
      EXPECT_EQ(reader.Entry(reader.CurrentIndex()).unread, 0u);
    }
  }

  const ToolOutcome list = Nuvopack({"list", pack});
  ASSERT_EQ(list.status, 0) << list.err;
  // The fourteen characters are ten for the name, a tab, the two digits of the size and the line
  // end. '_' is 0x5F, between 'Z' (0x5A) and 'a' (0x61), so folding to capitals would put this
  // entry after the letters instead.
  EXPECT_EQ(list.out.substr(0, 14), "_first.txt\t10\n")
      << "'_' sorts before letters once they are folded to lower case";
  EXPECT_NE(list.out.find("Bovini\\Frisona\\frisona_00.bmp\t70000\n"), std::string::npos) << list.out;
}

TEST(Nuvopack, BuildRefusesNamesThatDifferOnlyInCase) {
  TempFolder folder;
  struct Case {
    const char* a;
    const char* b;
  };
  // The first pair clashes in the file name, the second only in the folder name. Both need a file
  // system that keeps such names apart.
  const Case cases[] = {{"Params.txt", "PARAMS.txt"}, {"Screens/a.bmp", "screens/a.bmp"}};
  for (const Case& c : cases) {
    const fs::path source = folder.Path() / "twins";
    // Without this the first pair would still be there and cause the refusal expected of the
    // second.
    fs::remove_all(source);
    folder.Write(source / c.a, "1");
    folder.Write(source / c.b, "2");
    const std::string pack = (folder.Path() / "twins.dat").string();
    const ToolOutcome build = Nuvopack({"build", source.string(), pack});
    EXPECT_EQ(build.status, 1) << c.a;
    EXPECT_NE(build.err.find("differ only in case"), std::string::npos) << build.err;
    EXPECT_FALSE(fs::exists(pack)) << c.a;
  }
}

TEST(Nuvopack, BuildLeavesOutThePackItIsWritingInsideTheFolder) {
  TempFolder folder;
  folder.Write("Params.txt", "p");
  const std::string pack = (folder.Path() / "Nuvo.dat").string();
  ASSERT_EQ(Nuvopack({"build", folder.Path().string(), pack}).status, 0);
  // Only the second build meets an existing Nuvo.dat in the folder; it must not become an entry of
  // itself.
  ASSERT_EQ(Nuvopack({"build", folder.Path().string(), pack}).status, 0);
  EXPECT_EQ(Nuvopack({"list", pack}).out, "Params.txt\t1\n");
}

TEST_F(SampleTree, VerifyAcceptsOnlySoundPacks) {
  ASSERT_EQ(BuildPack().status, 0);
  const ToolOutcome good = Nuvopack({"verify", pack});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find("good"), std::string::npos);

  const std::string bytes = ReadWholeFile(pack);
  // The pack holds a file of 70000 bytes, so every one of these lengths really shortens it: by a
  // single byte, to a short beginning, and to nothing.
  for (const size_t cut : {bytes.size() - 1, size_t{100}, size_t{6}, size_t{0}}) {
    folder.Write("Cut.dat", bytes.substr(0, cut));
    const ToolOutcome bad = Nuvopack({"verify", (folder.Path() / "Cut.dat").string()});
    EXPECT_EQ(bad.status, 1) << "cut at " << cut;
    EXPECT_NE(bad.err.find("not a usable pack"), std::string::npos) << bad.err;
  }
  // A file that cannot be opened gives 1, like a damaged pack, and not the 2 of a wrong command
  // line.
  EXPECT_EQ(Nuvopack({"verify", (folder.Path() / "missing.dat").string()}).status, 1);

  const fs::path empty = folder.Path() / "empty";
  fs::create_directories(empty);
  // Overwrites the sample pack, which is no longer needed because its bytes were read above.
  ASSERT_EQ(Nuvopack({"build", empty.string(), pack}).status, 0);
  EXPECT_EQ(Nuvopack({"verify", pack}).status, 0) << "a pack of no entries is sound";
}

TEST_F(SampleTree, ExtractsOnlyTheNamedEntries) {
  ASSERT_EQ(BuildPack().status, 0);

  const fs::path out = folder.Path() / "out";
  // The names differ from the stored ones in case and separator, and -C stands between them, so
  // neither spelling nor position may matter.
  const ToolOutcome some = Nuvopack({"extract", pack, "PARAMS.TXT", "-C", out.string(), "screens/gamescr.bmp"});
  ASSERT_EQ(some.status, 0) << some.err;
  // The files come out under the pack's spelling, not the one asked for, and no other entry comes
  // with them.
  EXPECT_EQ(TreeOf(out),
            (std::map<std::string, std::string>{{"Params.txt", "COSTO_TORO=1000\r\n"},
                                                {"Screens/GameScr.bmp", std::string("BM\0\xFF\x80 binary", 11)}}));

  const fs::path none = folder.Path() / "none";
  // The first name exists and the second does not, so the tool has to look up all names before it
  // writes anything.
  const ToolOutcome missing = Nuvopack({"extract", pack, "Params.txt", "Nothing.txt", "-C", none.string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Nothing.txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(none)) << "nothing is written when a name is missing";
}

TEST(Nuvopack, ExtractRefusesNamesThatLeaveTheFolder) {
  TempFolder folder;
  // Two levels deep, so that a name climbing one level still lands within the temporary folder:
  // a/b/x/../../evil.txt is a/evil.txt. The missing "a" below therefore rules out that write too.
  const fs::path inside = folder.Path() / "a" / "b";
  for (const char* name : {"..\\evil.txt", "x\\..\\..\\evil.txt", "\\evil.txt", "/evil.txt", "x/../../evil.txt"}) {
    // The harmless second entry shows that one bad name stops the whole extraction rather than
    // just being skipped.
    const fs::path pack = folder.Write("Hostile.dat", MakePack({{name, "evil"}, {"zzz.txt", "fine"}}));
    const ToolOutcome run = Nuvopack({"extract", pack.string(), "-C", inside.string()});
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_NE(run.err.find("outside"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder.Path() / "a")) << name << ": nothing may be written";
    EXPECT_FALSE(fs::exists(folder.Path() / "evil.txt")) << name;
  }
}

TEST(Nuvopack, CommandLineErrorsExplainThemselves) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 2 stands for words that form no command; 1 is for a well-formed command that fails,
  // here on a folder that does not exist.
  const Case cases[] = {
      {{}, 2},
      {{"pack"}, 2},
      {{"build", "only-one"}, 2},
      {{"list"}, 2},
      {{"verify", "a", "b"}, 2},
      {{"extract"}, 2},
      {{"extract", "Nuvo.dat", "-C"}, 2},
      {{"build", "/no/such/folder", "/tmp/never-written.dat"}, 1},
  };
  for (const Case& c : cases) {
    const ToolOutcome run = Nuvopack(c.args);
    // The first case has no words, so args[0] may not be read for it.
    EXPECT_EQ(run.status, c.status) << (c.args.empty() ? "(no words)" : c.args[0]);
    EXPECT_NE(run.err.find("nuvopack: "), std::string::npos) << run.err;
  }
  // Help that was asked for is a success: it goes to the normal output and leaves the error output
  // empty.
  const ToolOutcome help = Nuvopack({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: nuvopack build DIR OUT.dat"), std::string::npos);
  EXPECT_TRUE(help.err.empty());
}

}  // namespace
