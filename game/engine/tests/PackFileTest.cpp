/*
 * Checks the pack reader against packs built in memory and handed to it as streams, and checks the
 * game's shared pack against a real Nuvo.dat in a temporary folder. A test opens a pack, selects
 * an entry by name with Seek, then reads from that selection; a Seek that finds nothing clears it.
 * Damage comes in two kinds: a broken header or directory refuses the whole pack, while data that
 * lie past the end make only their own entry unavailable. The shared pack outlives a test, so the
 * tests that open it also close it.
 */
#include "game/engine/PackFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/engine/AsciiCompare.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/PackBytes.h"
#include "tests/kit/TempFolder.h"

namespace {

// Already in the directory's case-insensitive order, names of different lengths.
const std::vector<TestEntry> kAssets = {
    {"Bovini\\Frisona_0.bmp", "cow picture"},
    {"Intro\\StartMenu.txt", "SHOW(1)\r\n"},
    {"Params.txt", "COSTO_TORO=1000\r\n"},
    {"Screens\\GameScr.bmp", std::string("BM\0\1\2", 5)},
    {"Strings.txt", ""},
    {"wav\\Muu.wav", "RIFF"},
};

bool OpenBytes(PackFile& pack, const std::string& bytes) { return pack.Open(StreamOf(bytes)); }

// Reads from the current position to the end of the selected entry, so a Seek must come first. The
// string is sized by CurrentSize and then cut to what Read delivered, which makes a short read
// show up as a shorter string instead of as trailing zero bytes.
std::string ReadCurrent(PackFile& pack) {
  std::string data(pack.CurrentSize(), '\0');
  data.resize(pack.Read(data.data(), data.size()));
  return data;
}

TEST(PackFile, ReadsEachEntryFromDataBasePlusOffset) {
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, MakePack(kAssets))) << pack.OpenError();
  ASSERT_EQ(pack.Count(), static_cast<int32_t>(kAssets.size()));
  EXPECT_EQ(pack.CurrentIndex(), -1);
  // The header takes 8 bytes and each entry 14 besides its name; the data begin right after the
  // last entry. The names in kAssets add up to 90 characters, so the data base is 8 + 6 * 14 + 90
  // = 182.
  uint64_t directory = 8;
  for (const TestEntry& e : kAssets) directory += 14 + e.name.size();
  EXPECT_EQ(pack.DataBase(), directory);

  for (const TestEntry& e : kAssets) {
    ASSERT_TRUE(pack.Seek(e.name)) << e.name;
    EXPECT_EQ(pack.CurrentSize(), e.data.size());
    EXPECT_EQ(ReadCurrent(pack), e.data) << e.name;
  }
}

TEST(PackFile, LookupIgnoresCase) {
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, MakePack(kAssets)));
  for (const char* name : {"PARAMS.TXT", "params.txt", "SCREENS\\gamescr.BMP", "wav\\MUU.WAV"}) {
    EXPECT_TRUE(pack.Seek(name)) << name;
  }
  ASSERT_TRUE(pack.Seek("PARAMS.TXT"));
  EXPECT_EQ(ReadCurrent(pack), "COSTO_TORO=1000\r\n");
}

TEST(PackFile, AbsentNamesClearTheSelection) {
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, MakePack(kAssets)));
  const char* absent[] = {
      "Aaa",        // before the first entry
      "zzz",        // after the last
      "Params.tx",  // between two entries
      "Params.txtx",
      "Screens/GameScr.bmp",  // the pack's separator is the backslash
      "",
  };
  for (const char* name : absent) {
    // Selecting a real entry first gives the failed Seek something to clear.
    ASSERT_TRUE(pack.Seek("Params.txt"));
    EXPECT_FALSE(pack.Seek(name)) << name;
    EXPECT_EQ(pack.CurrentIndex(), -1) << name;
    EXPECT_EQ(pack.CurrentSize(), 0u) << name;
    char byte;
    EXPECT_EQ(pack.Read(&byte, 1), 0u) << "read with nothing selected after " << name;
  }
}

// Every directory size from empty to a few dozen entries: each name is found
// at its own index, and every gap (before, between, after) finds nothing.
TEST(PackFile, SearchFindsEveryEntryAndNoGapAtEverySize) {
  for (int count = 0; count <= 40; ++count) {
    std::vector<TestEntry> entries;
    // Names carry even numbers from 100, up to n178 for 40 entries. All have three digits, which
    // keeps alphabetical order, the order a directory must have, equal to numeric order.
    for (int i = 0; i < count; ++i) entries.push_back({"n" + std::to_string(100 + 2 * i), std::to_string(i)});
    PackFile pack;
    ASSERT_TRUE(OpenBytes(pack, MakePack(entries))) << pack.OpenError();
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(pack.Seek(entries[i].name)) << "count " << count << " entry " << i;
      EXPECT_EQ(pack.CurrentIndex(), i);
      EXPECT_EQ(ReadCurrent(pack), entries[i].data);
    }
    // Odd numbers match no entry. The loop runs once more than there are entries: with 3 it asks
    // for n99, n101, n103 and n105.
    for (int i = 0; i <= count; ++i) {
      const std::string gap = "n" + std::to_string(99 + 2 * i);
      EXPECT_FALSE(pack.Seek(gap)) << "count " << count << " gap " << gap;
    }
  }
}

TEST(PackFile, ReadStopsAtTheEndOfTheEntry) {
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, MakePack(kAssets)));
  ASSERT_TRUE(pack.Seek("wav\\Muu.wav"));
  char buffer[64];
  EXPECT_EQ(pack.Read(buffer, 2), 2u);
  // Two of the 4 bytes remain, so asking for 64 yields 2 and then 0. MakePack stores the data in
  // reverse order, so bytes of other entries follow these in the pack and an unbounded read would
  // return them.
  EXPECT_EQ(pack.Read(buffer, sizeof buffer), 2u);
  EXPECT_EQ(std::string(buffer, 2), "FF");
  EXPECT_EQ(pack.Read(buffer, sizeof buffer), 0u);
}

TEST(PackFile, EmptyPackOpensAndFindsNothing) {
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, PackHeader(0))) << pack.OpenError();
  EXPECT_EQ(pack.Count(), 0);
  EXPECT_FALSE(pack.Seek("Params.txt"));
}

TEST(PackFile, HoldsTheLargestEntryCount) {
  std::vector<TestEntry> entries;
  // Padding to five digits keeps the names in directory order; without it "10" would come before
  // "2". Each name is also its index, which ends at 65535 because counting starts at 0.
  for (int i = 0; i < PackFile::kMaxEntries; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%05d", i);
    entries.push_back({name, ""});
  }
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, MakePack(entries))) << pack.OpenError();
  EXPECT_TRUE(pack.Seek("65535"));
  EXPECT_EQ(pack.CurrentIndex(), 65535);
}

struct DamagedPack {
  const char* what;
  std::string bytes;
};

// The count is given apart from the entries, so that a header can claim more than the directory
// holds. Nothing is sorted or checked here.
std::string WithEntries(int32_t count, const std::vector<std::string>& directory, const std::string& data) {
  std::string out = PackHeader(count);
  for (const std::string& entry : directory) out += entry;
  return out + data;
}

std::string Entry(std::string_view name, uint32_t size, uint32_t offset) {
  std::string out;
  PutEntry(out, name, size, offset);
  return out;
}

TEST(PackFile, RefusesDamagedPacks) {
  const std::string good = MakePack(kAssets);
  // The first entry starts at byte 8 and has 6 bytes before its name, so 8 + 6 + 10 ends halfway
  // through the 20-character name, and 8 + 6 + 20 + 2 keeps two bytes of the size that follows it.
  // The name's length is the last two of those 6 bytes; one case sets it to 0xFFFF over a
  // one-letter name.
  const DamagedPack cases[] = {
      {"empty file", ""},
      {"wrong signature", "BANQ" + good.substr(4)},
      {"lower-case signature", "bank" + good.substr(4)},
      {"signature only", "BANK"},
      {"count cut short", std::string("BANK\x01\x00", 6)},
      {"negative count", PackHeader(-1)},
      {"count above 65536", PackHeader(PackFile::kMaxEntries + 1) + std::string(20, '\0')},
      {"count larger than the directory", WithEntries(2, {Entry("a", 1, 0)}, "x")},
      {"directory cut inside a name", good.substr(0, 8 + 6 + 10)},
      {"directory cut inside the size", good.substr(0, 8 + 6 + kAssets[0].name.size() + 2)},
      {"name length past the end", WithEntries(1,
                                               {Entry("a", 0, 0).substr(0, 4) + "\xFF\xFF"
                                                                                "a"},
                                               "")},
      {"names out of order", WithEntries(2, {Entry("b", 0, 0), Entry("a", 0, 0)}, "")},
      {"names equal but for case", WithEntries(2, {Entry("a", 0, 0), Entry("A", 0, 0)}, "")},
      {"empty name", WithEntries(1, {Entry("", 0, 0)}, "")},
      {"zero byte in a name", WithEntries(1, {Entry(std::string("a\0b", 3), 0, 0)}, "")},
  };
  for (const DamagedPack& c : cases) {
    PackFile pack;
    EXPECT_FALSE(OpenBytes(pack, c.bytes)) << c.what;
    EXPECT_FALSE(pack.IsOpen()) << c.what;
    EXPECT_EQ(pack.Count(), 0) << c.what;
    EXPECT_FALSE(pack.OpenError().empty()) << c.what;
    EXPECT_FALSE(pack.Seek("a")) << c.what;
  }
}

// Data that lie past the end of the file spoil only their own entry: the
// directory is sound, so the other entries are still found and read.
TEST(PackFile, AnEntryPastTheEndIsUnavailableAndTheOthersServed) {
  const std::string good = MakePack(kAssets);
  const std::string xy = "xy";
  // The small cases share two data bytes, "xy": a takes the first, c the second, and b alone
  // reaches too far. Size 2 at offset 1 would end at 3, and so would size 1 at offset 2. Size 0 is
  // no excuse: at offset 3 the entry starts beyond the end and counts as damaged.
  const struct {
    const char* what;
    std::string bytes;
    std::string damaged;
  } cases[] = {
      // MakePack stores the data in reverse order: the first entry's come last.
      {"file cut one byte short", good.substr(0, good.size() - 1), kAssets[0].name},
      {"size past the end", WithEntries(3, {Entry("a", 1, 0), Entry("b", 2, 1), Entry("c", 1, 1)}, xy), "b"},
      {"offset past the end", WithEntries(3, {Entry("a", 1, 0), Entry("b", 1, 2), Entry("c", 1, 1)}, xy), "b"},
      {"offset plus size wraps 32 bits",
       WithEntries(3, {Entry("a", 1, 0), Entry("b", 0x20, 0xFFFFFFF0), Entry("c", 1, 1)}, xy), "b"},
      {"empty entry past the end", WithEntries(3, {Entry("a", 1, 0), Entry("b", 0, 3), Entry("c", 1, 1)}, xy), "b"},
  };
  for (const auto& c : cases) {
    PackFile pack;
    ASSERT_TRUE(OpenBytes(pack, c.bytes)) << c.what << ": " << pack.OpenError();
    int32_t damaged = 0;
    for (int32_t i = 0; i < pack.Count(); ++i) {
      const PackEntry& entry = pack.Entry(i);
      EXPECT_EQ(entry.damaged, entry.name == c.damaged) << c.what << ": " << entry.name;
      damaged += entry.damaged ? 1 : 0;
      if (entry.damaged) continue;
      ASSERT_TRUE(pack.Seek(entry.name)) << c.what << ": " << entry.name;
      EXPECT_EQ(ReadCurrent(pack).size(), entry.size) << c.what << ": " << entry.name;
    }
    EXPECT_EQ(damaged, 1) << c.what;
    // A good entry is selected first, so that the refused Seek has to clear it. In the cut file
    // entry 0 is the damaged one, hence the choice of entry 1 there.
    ASSERT_TRUE(pack.Seek(pack.Entry(0).name == c.damaged ? pack.Entry(1).name : pack.Entry(0).name));
    EXPECT_FALSE(pack.Seek(c.damaged)) << c.what << ": asking for it is asking for a missing asset";
    EXPECT_EQ(pack.CurrentIndex(), -1) << c.what;
    EXPECT_EQ(pack.CurrentSize(), 0u) << c.what;
    EXPECT_FALSE(pack.ExtractCurrent("never-written")) << c.what;
  }
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, good.substr(0, good.size() - 1)));
  ASSERT_TRUE(pack.Seek("Params.txt"));
  EXPECT_EQ(ReadCurrent(pack), "COSTO_TORO=1000\r\n") << "good entries keep their exact bytes";
}

TEST(PackFile, ReopeningReplacesTheDirectory) {
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, MakePack(kAssets)));
  ASSERT_TRUE(OpenBytes(pack, MakePack({{"Other.txt", "x"}})));
  EXPECT_EQ(pack.Count(), 1);
  EXPECT_FALSE(pack.Seek("Params.txt"));
  // A failed Open does not fall back on the pack that was open before; that directory is gone too.
  EXPECT_FALSE(OpenBytes(pack, "junk"));
  EXPECT_FALSE(pack.Seek("Other.txt"));
}

TEST(PackFile, MissingFileIsNoPack) {
  TempFolder folder;
  PackFile pack;
  EXPECT_FALSE(pack.Open((folder.Path() / "Nuvo.dat").c_str()));
  EXPECT_FALSE(pack.Open(folder.Path().c_str())) << "a folder is not a pack";
}

TEST(PackFile, ExtractCurrentCopiesTheWholeEntry) {
  TempFolder folder;
  const std::string film(200000, 'f');  // larger than one copy chunk
  PackFile pack;
  ASSERT_TRUE(OpenBytes(pack, MakePack({{"FILM\\Intro.avi", film}, {"Params.txt", "p"}})));
  const std::string target = (folder.Path() / "tmp.avi").string();

  EXPECT_FALSE(pack.ExtractCurrent(target.c_str())) << "nothing selected yet";

  ASSERT_TRUE(pack.Seek("film\\intro.avi"));
  char skip[10];
  pack.Read(skip, sizeof skip);  // a read since the Seek does not shorten the copy
  folder.Write("tmp.avi", "an older, longer file that must be replaced entirely");
  ASSERT_TRUE(pack.ExtractCurrent(target.c_str()));
  EXPECT_EQ(ReadWholeFile(target), film);

  ASSERT_TRUE(pack.Seek("Params.txt"));
  EXPECT_FALSE(pack.ExtractCurrent((folder.Path() / "no-such-folder" / "tmp.avi").c_str()));
}

TEST(GamePack, OpensNuvoDatOnlyWhenItIsAPack) {
  // OpenGamePack finds Nuvo.dat in the current folder, which is a temporary one while this object
  // lives.
  const WorkingFolder folder;
  const ErrorCapture errors;

  EXPECT_FALSE(OpenGamePack()) << "no Nuvo.dat";
  EXPECT_EQ(GamePack(), nullptr);
  EXPECT_TRUE(errors.reports.empty()) << "without a pack the assets are loose files: nothing to report";

  folder.Write("Nuvo.dat", "RIFF and not a pack");
  EXPECT_FALSE(OpenGamePack());
  EXPECT_EQ(GamePack(), nullptr);

  folder.Write("Nuvo.dat", MakePack(kAssets));
  ASSERT_TRUE(OpenGamePack());
  ASSERT_NE(GamePack(), nullptr);
  EXPECT_TRUE(GamePack()->Seek("Params.txt"));

  CloseGamePack();
  EXPECT_EQ(GamePack(), nullptr);
}

// A Nuvo.dat that is there but cannot be used, wholly or in part, is shown to
// the player as a damaged file, by name; a refused one leaves loose files.
TEST(GamePack, ADamagedPackIsReported) {
  const std::string good = MakePack(kAssets);
  // The flag used tells whether the pack stays in service. Only the last case does: the missing
  // byte belongs to the first entry, whose data come last, and the report names that entry. The
  // other reports name what was wrong, such as the count 65537 or the name that breaks the order.
  const struct {
    const char* what;
    std::string bytes;
    bool used;
    const char* named;  // besides "Nuvo.dat"
  } cases[] = {
      {"no signature", "RIFF and not a pack", false, "BANK"},
      {"count above 65536", PackHeader(PackFile::kMaxEntries + 1) + std::string(20, '\0'), false, "65537"},
      {"directory cut inside a name", good.substr(0, 8 + 6 + 10), false, "non sta nel file"},
      {"names out of order", WithEntries(2, {Entry("b", 0, 0), Entry("a", 0, 0)}, ""), false, "\"a\""},
      {"names equal but for case", WithEntries(2, {Entry("a", 0, 0), Entry("A", 0, 0)}, ""), false, "\"A\""},
      {"one byte short", good.substr(0, good.size() - 1), true, "Bovini\\Frisona_0.bmp"},
  };
  for (const auto& c : cases) {
    // Folder and capture are made anew for each case, so the reports belong to this pack alone.
    const WorkingFolder folder;
    const ErrorCapture errors;
    folder.Write("Nuvo.dat", c.bytes);
    EXPECT_EQ(OpenGamePack(), c.used) << c.what;
    EXPECT_EQ(GamePack() != nullptr, c.used) << c.what;
    EXPECT_TRUE(OneDamagedPackReport(errors.reports, c.named)) << c.what;
    CloseGamePack();
  }
}

}  // namespace
