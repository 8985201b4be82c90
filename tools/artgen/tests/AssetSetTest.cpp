// The completeness check of the generated asset sets: every name the game can
// ask for is in each set (true colour and 8-bit) in both storage forms (the
// pack and the loose tree), and the game's own loaders take all of it
// without a single report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/Animation.h"
#include "game/engine/AsciiCompare.h"
#include "game/engine/Asset.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/PackFile.h"
#include "game/engine/PictureTable.h"
#include "game/engine/WavFile.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tools/artgen/AssetManifest.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// Each set sits below this folder twice: as a tree under the set's name, and as a pack of the same
// name with ".dat" added.
const fs::path kSets = NUVO_ASSET_SETS;

// One run of the suite: the set's name is both its folder and the stem of its pack, so it has to
// match what is on disk exactly.
struct SetForm {
  const char* set;  // "truecolour" or "8bit"
  int depth;
  bool packed;
};

// gtest needs test names that are unique and free of spaces and punctuation. The first letter is
// enough to tell the sets apart, so {"8bit", 8, true} becomes EightBitPack.
std::string Name(const testing::TestParamInfo<SetForm>& info) {
  return std::string(info.param.set[0] == '8' ? "EightBit" : "TrueColour") + (info.param.packed ? "Pack" : "Loose");
}

std::string Lower(std::string s) {
  for (char& c : s) c = AsciiToLower(c);
  return s;
}

// Gives one line per report with its code, so a failed check shows what went wrong and not just
// that the list was not empty.
std::string Reports(const ErrorCapture& errors) {
  std::string all;
  for (const ErrorReport& r : errors.reports) all += "\n  " + std::to_string(r.code) + ": " + r.text;
  return all;
}

// Serves one set in one form to the game's asset layer, on a display of the
// set's depth, and collects every report made meanwhile.
class AssetSet : public testing::TestWithParam<SetForm> {
 protected:
  // The order matters: the display and an empty picture table come first, then the source of the
  // assets, and the capture last, so that only reports made by the test itself are counted.
  void SetUp() override {
    const fs::path tree = kSets / GetParam().set;
    ASSERT_TRUE(fs::is_directory(tree)) << tree << " is missing: build the asset_sets target";
    StartDisplay(GetParam().depth);
    pictureTable.FreeAll();
    // Kept before either branch moves the working directory; TearDown goes back to it.
    previous_ = fs::current_path();
    if (GetParam().packed) {
      auto pack = std::make_unique<PackFile>();
      const fs::path file = kSets / (std::string(GetParam().set) + ".dat");
      ASSERT_TRUE(pack->Open(file.c_str())) << file << ": " << pack->OpenError();
      SetGamePack(std::move(pack));
      // The loose tree must not be what answers.
      fs::current_path(fs::temp_directory_path());
    } else {
      // With no pack set, asset names are looked up as loose files relative to the working
      // directory, which is why the next line moves into the tree.
      SetGamePack(nullptr);
      fs::current_path(tree);
    }
    errors_ = std::make_unique<ErrorCapture>();
  }

  // The pack, picture table, working directory, parameters and texts are shared by the whole
  // process, so each is put back here; otherwise the next form could pass on what this one had
  // loaded. The capture goes first and so does not span the clean-up.
  void TearDown() override {
    errors_.reset();
    SetGamePack(nullptr);
    pictureTable.FreeAll();
    fs::current_path(previous_);
    GameParams::Reset();
    TextTable::Reset();
  }

  // An empty optional means the asset was not found, which the tests keep apart from a file that
  // is there.
  std::optional<std::vector<uint8_t>> Load(const std::string& name) { return LoadAsset(name.c_str()); }
  const ErrorCapture& Errors() const { return *errors_; }

 private:
  fs::path previous_;
  std::unique_ptr<ErrorCapture> errors_;
};

// Uses EXPECT inside the loop so that one run lists all missing pictures instead of stopping at
// the first.
TEST_P(AssetSet, EveryPictureTheGameAsksForLoads) {
  for (const std::string& name : GameAssetManifest().pictures) {
    BMPSurf picture;
    EXPECT_TRUE(picture.LoadNamed(name.c_str())) << name << " is missing";
  }
  // Checked apart from the return values, since a load can succeed and still have reported
  // something.
  EXPECT_TRUE(Errors().reports.empty()) << Reports(Errors());
}

// A frame's size is known twice: from its bitmap, and from the first two extra values kept with
// the frame. The two must agree.
TEST_P(AssetSet, EveryAnimationLoadsWithFramesOfTheSizeItsOffsetsGive) {
  for (const ManifestAnimation& a : GameAssetManifest().animations) {
    Animation animation;
    if (!animation.LoadAnimation(a.folder.c_str(), a.prefix.c_str(), true)) {
      ADD_FAILURE() << OffsetsName(a) << " does not load";
      // Without a loaded animation there are no frames to compare; going on lets the other
      // animations still be checked.
      continue;
    }
    for (int32_t k = 0; k < animation.frameCount; ++k) {
      const Animation::Frame& f = animation.frames[static_cast<size_t>(k)];
      // Frames are counted from 0 in memory but from 1 in file names, hence k + 1: frames[0] is
      // the picture numbered 01.
      EXPECT_EQ(f.width, f.extra[0]) << FrameName(a, k + 1) << ": the picture's width is not the one in the offsets";
      EXPECT_EQ(f.height, f.extra[1]) << FrameName(a, k + 1) << ": the picture's height is not the one in the offsets";
    }
    animation.Unload();
  }
  EXPECT_TRUE(Errors().reports.empty()) << Reports(Errors());
}

TEST_P(AssetSet, EverySoundIsSixteenBitMonoPcmTheGameParses) {
  for (const std::string& name : GameAssetManifest().sounds) {
    const auto bytes = Load(name + ".wav");
    if (!bytes) {
      ADD_FAILURE() << name << ".wav is missing";
      continue;
    }
    WavChunks chunks;
    // Stops the test on failure, because the format and data fields read below mean nothing unless
    // the parse succeeded.
    ASSERT_TRUE(ParseWav(bytes->data(), bytes->size(), chunks)) << name;
    const platform::PcmFormat format = ReadWavFormat(chunks.format, chunks.formatSize);
    // Encoding 1 is plain PCM in the WAV format.
    EXPECT_EQ(format.encoding, 1) << name;
    EXPECT_EQ(format.channels, 1) << name;
    EXPECT_EQ(format.bitsPerSample, 16) << name;
    EXPECT_GT(chunks.dataSize, 0u) << name;
  }
}

TEST_P(AssetSet, TextDataLoadsWithoutAReport) {
  for (const std::string& name : GameAssetManifest().dataFiles) EXPECT_TRUE(Load(name)) << name << " is missing";
  const auto params = Load("Params.txt");
  const auto strings = Load("Strings.txt");
  // Both texts are dereferenced below, so the test has to end here if either is missing.
  ASSERT_TRUE(params && strings);
  // The length is passed explicitly because the loaded bytes are not promised to end in a zero.
  GameParams::Parse(std::string_view(reinterpret_cast<const char*>(params->data()), params->size()));
  TextTable::Parse(*strings);
  EXPECT_TRUE(Errors().reports.empty()) << Reports(Errors());
  // Silence alone proves little, as an empty file might also parse without a report. One known
  // value from each file shows that something was really read.
  EXPECT_GT(gameParams.EURO_INIZIALI, 0) << "Params.txt set nothing";
  EXPECT_NE(TextTable::Get("COST=")[0], u'\0') << "Strings.txt set nothing";
}

// The quoted names of a front-end script line, in order.
std::vector<std::string> Quoted(const std::string& line) {
  std::vector<std::string> names;
  // Each round handles one pair of quotes. For SCREEN='Titolo',1 it yields "Titolo"; a pair with
  // nothing inside yields an empty name, which keeps later names in their places.
  for (size_t open = line.find('\''); open != std::string::npos; open = line.find('\'', open + 1)) {
    const size_t close = line.find('\'', open + 1);
    // An opening quote without a partner ends the search, and the text after it is dropped.
    if (close == std::string::npos) break;
    names.push_back(line.substr(open + 1, close - open - 1));
    // Moves on to the closing quote, so that the next search starts behind it and does not take it
    // for an opening one.
    open = close;
  }
  return names;
}

// Reads the script line by line and loads what the picture, animation, button and sound commands
// name, so a name added to the script is checked even if the manifest does not list it.
TEST_P(AssetSet, EverythingTheFrontEndScriptNamesIsThere) {
  const auto script = Load("Intro\\StartMenu.txt");
  ASSERT_TRUE(script);
  std::string text(script->begin(), script->end());
  size_t start = 0;
  int checked = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack a line end; it then runs to the end of the text, and start lands past
    // the size, which ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // The lines are split at the line feed alone, so the carriage return of a CR LF pair is still
    // attached.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> names = Quoted(line);
    // Keeps the equals sign: SCREEN='Titolo',1 gives "screen=". In a line without one, npos + 1
    // wraps round to 0 and the command is empty, matching nothing below.
    const std::string command = Lower(line.substr(0, line.find('=') + 1));
    if (names.empty()) continue;
    if (command == "screen=") {
      BMPSurf picture;
      EXPECT_TRUE(picture.LoadNamed(("Intro\\" + names[0]).c_str())) << line;
    } else if (command == "anim=" || command == "button=") {
      Animation animation;
      // One name serves as folder and as file prefix: 'X' is looked for in Intro\X with files
      // starting X_.
      EXPECT_TRUE(animation.LoadAnimation(("Intro\\" + names[0]).c_str(), (names[0] + "_").c_str(), true)) << line;
      if (command == "button=") {
        EXPECT_EQ(animation.frameCount, 4) << line << ": lit, pressed, normal, disabled";
        // The second quoted name is the button's sound. It may be left out or empty, and then
        // there is nothing to look for.
        const bool hasSound = names.size() > 1 && !names[1].empty();
        EXPECT_TRUE(!hasSound || Load("wav\\Intro\\" + names[1] + ".wav")) << line;
      }
      animation.Unload();
    } else if (command == "sound=") {
      EXPECT_TRUE(Load("wav\\" + names[0] + ".wav")) << line;
    } else {
      // Skips the counter, so that lines of other commands do not make the script look checked.
      continue;
    }
    ++checked;
  }
  // Guards against passing with nothing tested, for example if the quoting or the command names
  // changed.
  EXPECT_GT(checked, 0) << "the script names nothing";
  EXPECT_TRUE(Errors().reports.empty()) << Reports(Errors());
}

// Both sets run in both forms, four runs per test. The depth has to go with the set, since SetUp
// starts the display with it.
INSTANTIATE_TEST_SUITE_P(Sets, AssetSet,
                         testing::Values(SetForm{"truecolour", 24, true}, SetForm{"truecolour", 24, false},
                                         SetForm{"8bit", 8, true}, SetForm{"8bit", 8, false}),
                         Name);

// ---- the sets as files ----

std::vector<uint8_t> ReadFile(const fs::path& file) {
  // A file that cannot be opened gives an empty vector and no error, so callers check the size or
  // compare the content.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a tree by its asset name ("Screens\GameScr.bmp").
std::map<std::string, fs::path> TreeFiles(const fs::path& tree) {
  std::map<std::string, fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(tree)) {
    if (!entry.is_regular_file()) continue;
    // The generic form has forward slashes on any platform, so one replacement is enough to get
    // the backslashes of asset names.
    std::string name = fs::relative(entry.path(), tree).generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    files[name] = entry.path();
  }
  return files;
}

// The caller must make sure that four bytes are there. The top byte is widened first because
// shifting it by 24 as an int could reach the sign bit. Bytes 2E 00 00 00 give 46.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(AssetSets, PackHoldsExactlyTheLooseTree) {
  for (const char* set : {"truecolour", "8bit"}) {
    PackFile pack;
    ASSERT_TRUE(pack.Open((kSets / (std::string(set) + ".dat")).c_str())) << set;
    const auto files = TreeFiles(kSets / set);
    // Equal counts together with finding each loose file below mean that the pack has no entries
    // beyond the tree.
    EXPECT_EQ(pack.Count(), static_cast<int32_t>(files.size())) << set;
    for (const auto& [name, path] : files) {
      // Stops on failure, because the size and read that follow refer to the entry this call
      // selects.
      ASSERT_TRUE(pack.Seek(name)) << set << ": " << name << " is not in the pack";
      std::vector<uint8_t> packed(pack.CurrentSize());
      pack.Read(packed.data(), packed.size());
      EXPECT_EQ(packed, ReadFile(path)) << set << ": " << name;
    }
  }
}

// The reverse of the loading tests: those find what is missing, this one finds files left over.
// Names are compared in lower case on both sides.
TEST(AssetSets, EveryFileIsOneTheGameCanAskFor) {
  // The names the manifest gives, with the frames each offsets file counts.
  for (const char* set : {"truecolour", "8bit"}) {
    const fs::path tree = kSets / set;
    std::set<std::string> expected;
    const AssetManifest& m = GameAssetManifest();
    for (const std::string& p : m.pictures) expected.insert(Lower(p + ".bmp"));
    for (const std::string& s : m.sounds) expected.insert(Lower(s + ".wav"));
    for (const std::string& d : m.dataFiles) expected.insert(Lower(d));
    // A copy, because the loop below appends to it while walking the manifest's own list. The last
    // six letters, "Finito", are swapped for "Negato": Edifici\X\Finito adds Edifici\X\Negato with
    // the same prefix.
    std::vector<ManifestAnimation> animations = m.animations;
    // Every building comes with its red not-allowed copy; the game asks only
    // for those of the buildings the player places.
    for (const ManifestAnimation& a : m.animations)
      if (a.folder.starts_with("Edifici\\") && a.folder.ends_with("\\Finito"))
        animations.push_back({a.folder.substr(0, a.folder.size() - 6) + "Negato", a.prefix});
    for (const ManifestAnimation& a : animations) {
      expected.insert(Lower(OffsetsName(a)));
      std::string path = OffsetsName(a);
      std::replace(path.begin(), path.end(), '\\', '/');
      const std::vector<uint8_t> ofs = ReadFile(tree / path);
      // The frame count is the second 32-bit value of the offsets file. A missing or short file
      // counts as no frames, so any pictures it should cover then show up as unexpected.
      const int frames = ofs.size() >= 8 ? static_cast<int>(Le32(ofs, 4)) : 0;
      // Numbering stops at 99, so a picture with a higher number is reported as one the game
      // cannot ask for.
      for (int k = 1; k <= frames && k <= 99; ++k) expected.insert(Lower(FrameName(a, k) + ".bmp"));
    }
    for (const auto& [name, path] : TreeFiles(tree))
      EXPECT_TRUE(expected.count(Lower(name))) << set << ": " << name << " is nothing the game asks for";
  }
}

TEST(AssetSets, EightBitPicturesShareOnePaletteAndTheScreenSizeChoosesTheMode) {
  std::vector<uint8_t> palette;
  for (const auto& [name, path] : TreeFiles(kSets / "8bit")) {
    if (!name.ends_with(".bmp")) continue;
    const std::vector<uint8_t> bmp = ReadFile(path);
    // 54 bytes of headers and 256 palette entries of 4 bytes each; the copy below needs all of
    // them.
    ASSERT_GE(bmp.size(), 54u + 1024) << name;
    // Byte 28 is the low byte of the bitmap's bits-per-pixel field.
    ASSERT_EQ(bmp[28], 8) << name;
    const std::vector<uint8_t> table(bmp.begin() + 54, bmp.begin() + 54 + 1024);
    // The first picture in name order sets the reference that the others are held against.
    if (palette.empty()) palette = table;
    ASSERT_EQ(table, palette) << name << " has a colour table of its own: the first 8-bit picture sets the game's";
  }
  for (const auto& [name, path] : TreeFiles(kSets / "truecolour")) {
    ASSERT_TRUE(!name.ends_with(".bmp") || ReadFile(path)[28] == 24) << name << " is not a 24-bit bitmap";
  }
  // The game picks its window (true colour) or full screen (8-bit) by this size.
  EXPECT_GE(fs::file_size(kSets / "truecolour/Screens/GameScr.bmp"), 500000u);
  EXPECT_LT(fs::file_size(kSets / "8bit/Screens/GameScr.bmp"), 500000u);
}

}  // namespace
}  // namespace artgen
