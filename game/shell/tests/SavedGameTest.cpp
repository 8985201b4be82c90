// "Nuvo.sav": the file a match writes, the files a load refuses without
// touching the match, and saves that fail without losing the last good file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/TextTable.h"
#include "game/engine/Random.h"
#include "game/farm/BuildingPurchase.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Flower.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/accounts/Calendar.h"
#include "game/farm/WorldCoords.h"
#include "game/shell/Game.h"
#include "game/ui/MessagePanel.h"
#include "game/shell/GameState.h"
#include "game/shell/SaveSlots.h"
#include "game/shell/SavedMatch.h"
#include "game/shell/tests/MatchFiles.h"
#include "game/shell/tests/SzddTestFiles.h"
#include "tests/kit/DisplayFixture.h"
#include "tests/kit/ErrorCapture.h"
#include "tests/kit/TempFolder.h"
#include "tests/kit/Utf16Bytes.h"

namespace fs = std::filesystem;

namespace {

// Written into bytes 4 to 7 of a save and compared again on loading. A fixed value keeps the files
// the same from run to run.
constexpr uint32_t kSerial = 0x1234ABCDu;
constexpr const char* kSave = "Nuvo.sav";

using Bytes = std::vector<uint8_t>;

// Whether a read-only folder still takes new files, as it does for root.
bool PermissionsIgnored() {
  // Relative paths land in the fixture's working folder. The write permission is given back before
  // the folder is deleted, since a folder that cannot be written cannot be emptied either.
  const fs::path locked = "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
  const bool written = static_cast<bool>(std::ofstream(locked / "probe"));
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
  fs::remove_all(locked);
  return written;
}

// Lowest byte first, as the save stores its numbers: 0x1234ABCD becomes CD AB 34 12. The caller
// has to leave four bytes from the given position on.
void PutU32(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The file with one 32-bit field replaced.
Bytes Changed(Bytes bytes, size_t at, uint32_t value) {
  // The bytes came in by value, so the good file a test holds stays whole while many damaged ones
  // are made from it.
  PutU32(bytes, at, value);
  return bytes;
}

// Runs a real match in a temporary working folder and gathers the reported errors instead of
// showing them. Most tests compare whole files: a save of the running match, taken again after a
// load, shows whether anything in it changed.
class SavedGameTest : public testing::Test {
 protected:
  void SetUp() override { StartFreshMatch(); }
  void TearDown() override { ResetGameState(); }

  // A match of the test farm: its four animals, one farmer, twenty flowers,
  // and three items bought on the property.
  void StartFreshMatch() {
    // Also called in the middle of a test to replace the running match. The serial is set last, on
    // the new match, so that its saves match the ones made before and are not taken for another
    // computer's.
    ResetGameState();
    StartDisplay(24);
    WriteMatchFiles(folder);
    ASSERT_TRUE(game.StartMatch());
    game.volumeSerial = kSerial;
  }
  // The order of purchase fixes the registry's order: trough 0, hay barn 1, tree 2. Other tests
  // look for the barn at index 1 and for three items in the file.
  void BuyItems() {
    for (const auto& [type, cell] :
         {std::pair{BuildingType::DrinkingTrough, CellPos{30, 5}}, std::pair{BuildingType::HayBarn, CellPos{34, 8}},
          std::pair{BuildingType::Tree, CellPos{40, 12}}}) {
      ASSERT_NE(BuyBuilding(type, cell, game), nullptr);
    }
    // A fraction that a new barn is unlikely to hold, so that its survival through a save can be
    // told from a default.
    AsBuilding(world.Item(1))->food = 55.5f;
  }
  // Saves and hands back the file.
  Bytes Saved() {
    // Saves over the quick save, so a test that has put a damaged file there gets a good one back
    // by calling this.
    EXPECT_TRUE(game.SaveGame());
    return ReadFileBytes(kSave);
  }

  WorkingFolder folder;
  ErrorCapture errors;
};

TEST_F(SavedGameTest, TheFileHoldsEverySectionInOrderAndSizeForItsCounts) {
  // Three cows instead of the starting four show that the count and the records follow the herd as
  // it is now.
  game.RemoveCow(0);
  // Twenty trees to a row: the first stands at (25, 1), number 19 at (44, 1) and number 20 at (25,
  // 2).
  for (int i = 0; i < 40; ++i) ASSERT_NE(BuyBuilding(BuildingType::Tree, {25 + i % 20, 1 + i / 20}, game), nullptr);
  const Bytes file = Saved();
  // 3 cows, 1 farmer, 20 flowers, 40 items.
  ASSERT_EQ(file.size(), 265'480u);
  EXPECT_EQ(std::memcmp(file.data(), "GSAV", 4), 0);
  // Puts the four bytes together from the lowest up. The top one is widened to unsigned first, as
  // shifting a byte of 0x80 or more by 24 would overflow a signed int.
  EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | static_cast<uint32_t>(file[7]) << 24, kSerial);
  // The property's rectangle leads the zones, x0 first.
  EXPECT_EQ(file[SaveLayout::kRects], 24);
  // The herd's count lies 84 bytes into the accounts. Three fits into its lowest byte, so reading
  // one byte is enough.
  EXPECT_EQ(file[SaveLayout::kAccounts + 84], 3) << "cowCount inside the accounts";
  EXPECT_EQ(file[SaveLayout::kItemCount], 40);
  // An item's kind comes right after the first block of its record, and this is the first item's.
  EXPECT_EQ(file[SaveLayout::kRecords + Building::kBlockASize], static_cast<uint8_t>(BuildingType::Tree));
  EXPECT_TRUE(game.saveExists);
}

TEST_F(SavedGameTest, ALoadedMatchIsTheSavedOneAndSavesAgainByteForByte) {
  BuyItems();
  // Amounts a new match does not start with, one in the accounts and one in a farmer's record, so
  // both sections have something to bring back.
  game.cash = 1234.5f;
  game.farmers[0]->milkCarried = 3.25f;
  const Bytes saved = Saved();

  StartFreshMatch();  // another farm, another seed
  // Paused on purpose, to show that the load itself ends the pause.
  game.paused = true;
  game.LoadSavedGame();
  EXPECT_FALSE(game.paused) << "a load always ends in a running game";
  EXPECT_EQ(game.cash, 1234.5f);
  EXPECT_EQ(world.ItemCount(), 3);
  // The barn's shortcut has to point at the loaded item; one left from the match before would
  // point at something that is gone.
  EXPECT_EQ(world.items.hayBarn, world.Item(1)) << "the kind lists are rebuilt";
  // The trough's cell is covered again, so the loaded map knows where the loaded items stand.
  EXPECT_EQ(world.CellAt({30, 5}).occupied, MapCell::kCovered);
  EXPECT_EQ(game.cowCount, 4u);
  EXPECT_EQ(game.flowerCount, 20u);
  EXPECT_NE(game.herd[3], nullptr);
  EXPECT_NE(game.vehicle, nullptr);
  // The strongest check: a field that was lost or altered on the way would change a byte here,
  // even if none of the lines above looks at it.
  EXPECT_EQ(Saved(), saved);
  // Other reports may come up along the way; what must not appear is one that names the save.
  for (const ErrorReport& report : errors.reports) {
    EXPECT_EQ(std::string(report.text).find("Nuvo.sav"), std::string::npos) << report.text;
  }
}

TEST_F(SavedGameTest, AMatchWithEveryTableFullLoadsAndSavesAgainByteForByte) {
  Seed(1, 2, 3, 4, 5);  // every farmer hired draws a name of his own
  const WorldPoint pasture = CellToWorld({40, 15});
  while (game.cowCount < EntityTables::kHerdSize) game.AddCow(3, 6, 0, false, -1, pasture.x, pasture.y);
  while (game.farmerCount < EntityTables::kFarmerSize) game.AddFarmer(pasture.x, pasture.y);
  // Fills the registry to its 256 places in rows of twenty. The last tree, number 255, stands at
  // (40, 11), still inside the property.
  for (int i = 0; world.ItemCount() < static_cast<int32_t>(ItemRegistry::kCapacity); ++i) {
    ASSERT_NE(BuyBuilding(BuildingType::Tree, {25 + i % 20, -1 + i / 20}, game), nullptr) << "tree " << i;
  }
  // Flowers need no filling: the farm already starts with as many as the table holds.
  ASSERT_EQ(game.flowerCount, EntityTables::kFlowerSize);
  const Bytes saved = Saved();
  // The counts are written out as numbers rather than taken from the capacities, so a table that
  // changes its size is noticed here as a change of the file.
  ASSERT_EQ(saved.size(), SaveLayout::kRecords + 256 * Building::kRecordSize + 60 * Cow::kRecordSize +
                              10 * Farmer::kRecordSize + 20 * Flower::kRecordSize + Vehicle::kRecordSize);

  StartFreshMatch();
  game.LoadSavedGame();
  for (const ErrorReport& report : errors.reports) {
    EXPECT_EQ(std::string(report.text).find("Nuvo.sav"), std::string::npos) << report.text;
  }
  EXPECT_EQ(game.cowCount, 60u);
  EXPECT_EQ(game.farmerCount, 10u);
  EXPECT_EQ(game.flowerCount, 20u);
  EXPECT_EQ(world.ItemCount(), 256);
  EXPECT_EQ(Saved(), saved);
}

// A match of the test farm played for a few days and saved by an earlier
// build: the file a player already has loads and saves again unchanged.
TEST_F(SavedGameTest, AFileSavedBeforeLoadsAndSavesAgainByteForByte) {
  const Bytes before = ReadFileBytes(NUVO_SHELL_TEST_DATA "/played.sav");
  // A file that is missing or cut to its head would make the comparison below worthless, so the
  // test stops here.
  ASSERT_GT(before.size(), size_t{SaveLayout::kRecords});
  fs::copy_file(NUVO_SHELL_TEST_DATA "/played.sav", kSave, fs::copy_options::overwrite_existing);
  game.LoadSavedGame();
  for (const ErrorReport& report : errors.reports) {
    ASSERT_EQ(std::string(report.text).find("Nuvo.sav"), std::string::npos) << report.text;
  }
  EXPECT_EQ(game.cowCount, 6u);
  // Equality includes the serial in the head, so the stored file has to carry kSerial to pass.
  EXPECT_EQ(Saved(), before);
}

TEST_F(SavedGameTest, ADamagedForeignOrOtherComputersFileIsRefusedAndTheMatchStaysAsItWas) {
  BuyItems();
  const Bytes good = Saved();
  // What the starting farm and BuyItems put into the file. The positions below are worked out from
  // these counts.
  const uint32_t items = 3, cows = 4, farmers = 1, flowers = 20;
  // The records follow each other without gaps: items, cows, farmers, flowers, then the one
  // vehicle. The check against the file's size stops the test if the layout has moved, before a
  // case changes the wrong byte.
  const size_t cowsAt = SaveLayout::kRecords + items * Building::kRecordSize;
  const size_t farmersAt = cowsAt + cows * Cow::kRecordSize;
  const size_t flowersAt = farmersAt + farmers * Farmer::kRecordSize;
  const size_t vehicleAt = flowersAt + flowers * Flower::kRecordSize;
  ASSERT_EQ(vehicleAt + Vehicle::kRecordSize, good.size());
  // Cow and vehicle records both begin with the two blocks that creatures share; their own fields,
  // such as breed and kind, come after.
  const size_t creatureBlocks = Creature::kBlockASize + Creature::kBlockBSize;

  const auto changed = [&](size_t at, uint32_t value) { return Changed(good, at, value); };
  const auto cut = [&](size_t size) { return Bytes(good.begin(), good.begin() + static_cast<long>(size)); };
  Bytes longer = good;
  longer.push_back(0);

  // The first cases cut the file at a section's border or inside a section, and the later ones
  // change one field. The counts lie one above the limits of 60, 10, 20 and 256. The second hay
  // barn comes from turning item 0, the trough, into a barn while item 1 already is one.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", cut(0)},
      {"half a signature", cut(2)},
      {"signature only", cut(4)},
      {"header only", cut(SaveLayout::kRects)},
      {"cut after the zones", cut(SaveLayout::kCells)},
      {"cut after the grid", cut(SaveLayout::kClock)},
      {"cut after the clock", cut(SaveLayout::kAccounts)},
      {"cut after the accounts", cut(SaveLayout::kItemCount)},
      {"cut after the item count", cut(SaveLayout::kRecords)},
      {"cut inside the items", cut(SaveLayout::kRecords + Building::kRecordSize)},
      {"cut after the items", cut(cowsAt)},
      {"cut after the cows", cut(farmersAt)},
      {"cut after the farmers", cut(flowersAt)},
      {"cut after the flowers", cut(vehicleAt)},
      {"one byte short", cut(good.size() - 1)},
      {"one byte too many", longer},
      {"a foreign signature", changed(0, 0x58415347)},  // "GSAX"
      {"another computer", changed(4, kSerial + 1)},
      {"more cows than the herd holds", changed(SaveLayout::kAccounts + 84, 61)},
      {"more farmers than the list holds", changed(SaveLayout::kAccounts + 88, 11)},
      {"more flowers than the table holds", changed(SaveLayout::kAccounts + 96, 21)},
      {"more items than the registry holds", changed(SaveLayout::kItemCount, 257)},
      {"an item count that wraps a size", changed(SaveLayout::kItemCount, 0xFFFFFFFFu)},
      {"a cow count that wraps a size", changed(SaveLayout::kAccounts + 84, 0x80000000u)},
      {"a zone off the map", changed(SaveLayout::kRects + 8, 5000)},
      {"an item of no kind", changed(SaveLayout::kRecords + Building::kBlockASize, 99)},
      {"a wall piece among the items", changed(SaveLayout::kRecords + Building::kBlockASize, 1)},
      {"a second hay barn", changed(SaveLayout::kRecords + Building::kBlockASize, 10)},
      {"a cow of no breed", changed(cowsAt + creatureBlocks + 12, 9)},
      {"a farmer in no phase", changed(farmersAt + Farmer::kRecordSize - 16, 77)},
      {"a vehicle of no kind", changed(vehicleAt + creatureBlocks + 4, 7)},
  };
  for (const auto& c : cases) {
    WriteFileBytes(kSave, c.bytes);
    errors.reports.clear();
    // Set anew for each case, because a refused load has to end the pause just as a good one does.
    game.paused = true;
    game.LoadSavedGame();
    EXPECT_FALSE(game.paused) << c.what;
    // One report and no more: a refusal is told once, with its own code and the file's name.
    ASSERT_EQ(errors.reports.size(), 1u) << c.what;
    EXPECT_EQ(errors.reports[0].code, 1001) << c.what;
    EXPECT_NE(errors.reports[0].text.find("Nuvo.sav"), std::string::npos) << c.what;
    // Saving the running match must give the same bytes as before, which shows that a refused file
    // left no trace in it, however far the reading got. It also replaces the damaged quick save.
    EXPECT_EQ(Saved(), good) << c.what << ": the running match changed";
  }
}

TEST_F(SavedGameTest, AMissingFileIsNoLoadAndNoMessage) {
  // The save made here is for comparison; its file is removed again so that the load finds none.
  const Bytes before = Saved();
  fs::remove(kSave);
  errors.reports.clear();
  game.LoadSavedGame();
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_EQ(Saved(), before);
}

// A save tells the player it is done in the message panel; a failed one
// leaves the panel to the error box.
TEST_F(SavedGameTest, ASaveConfirmsItselfInTheMessagePanel) {
  // Gives the message a known text. The table is shared by the whole program, so it is reset at
  // the end.
  TextTable::Parse(Utf16File(u"GAME_SAVED=Partita salvata.\r\n"));
  messagePanel.Hide();
  // A folder with the temporary file's name keeps the save from opening it, so the save fails at
  // its first step.
  fs::create_directory("Nuvo.sav.tmp");
  EXPECT_FALSE(game.SaveGame());
  EXPECT_FALSE(messagePanel.Visible()) << "a failed save confirms nothing";
  fs::remove("Nuvo.sav.tmp");

  EXPECT_TRUE(game.SaveGame());
  EXPECT_TRUE(messagePanel.Visible());
  EXPECT_EQ(messagePanel.Text(), u"Partita salvata.");
  TextTable::Reset();
}

TEST_F(SavedGameTest, ASaveThatFailsIsReportedAndKeepsTheLastGoodFile) {
  BuyItems();
  const Bytes old = Saved();
  // Makes the match differ from the saved file, so a failed save that still replaced the file
  // would show.
  game.cash += 500.0f;
  const bool permissionsIgnored = PermissionsIgnored();
  // Each case prepares an obstacle and clears it again. Writing to /dev/full fails as on a full
  // disk. Its undo is empty because the save itself has to remove the link, which the last check
  // of the loop looks for.
  const struct {
    const char* what;
    void (*arrange)();
    void (*undo)();
  } cases[] = {
      {"a full disk", [] { fs::create_symlink("/dev/full", "Nuvo.sav.tmp"); }, [] {}},
      {"a folder where the new file goes", [] { fs::create_directory("Nuvo.sav.tmp"); },
       [] { fs::remove("Nuvo.sav.tmp"); }},
      {"a read-only folder", [] { fs::permissions(".", fs::perms::owner_write, fs::perm_options::remove); },
       [] { fs::permissions(".", fs::perms::owner_write, fs::perm_options::add); }},
  };
  for (const auto& c : cases) {
    if (permissionsIgnored && std::string(c.what) == "a read-only folder") continue;  // root writes anyway
    errors.reports.clear();
    c.arrange();
    EXPECT_FALSE(game.SaveGame()) << c.what;
    // Comes before the checks, since a failed ASSERT leaves the test at once and the folder would
    // stay read-only for the clean-up.
    c.undo();
    ASSERT_EQ(errors.reports.size(), 1u) << c.what;
    EXPECT_EQ(ReadFileBytes(kSave), old) << c.what;
    EXPECT_FALSE(fs::is_symlink("Nuvo.sav.tmp")) << c.what << ": the half-written file is left behind";
  }
}

// The numbered slots hold matches of their own in the format of "Nuvo.sav";
// each slot's head tells its moment and value, and a load takes the slot
// asked for.
TEST_F(SavedGameTest, EachSlotKeepsItsOwnMatchBesideTheQuickSave) {
  BuyItems();
  // The two slots differ in cash, and the second also in month and hour, so a load or summary that
  // mixes them up is seen.
  game.cash = 1000.0f;
  ASSERT_TRUE(game.SaveGame(1));
  game.cash = 2000.0f;
  calendar.month = 7;
  calendar.hours = 15;
  calendar.minutes = 20;
  ASSERT_TRUE(game.SaveGame(10));
  // Nothing happens between the two saves, so the quick save taken here has to match slot 10 byte
  // for byte.
  EXPECT_EQ(ReadFileBytes("SavedGames/10.sav"), Saved()) << "a slot's file is the quick save's format";
  EXPECT_FALSE(fs::exists("SavedGames/10.sav.tmp"));

  using State = SaveSlots::Summary::State;
  // Indexed by slot number. No reading is asked for in between: the two saves have to keep the
  // summaries up to date by themselves.
  const auto& summaries = game.slotSummaries;
  EXPECT_EQ(summaries[2].state, State::kEmpty);
  ASSERT_EQ(summaries[1].state, State::kSaved);
  ASSERT_EQ(summaries[10].state, State::kSaved);
  // The value shown is cash and goods together, not the cash alone.
  EXPECT_EQ(summaries[1].farmValue, 1000.0f + game.goodsValue);
  EXPECT_EQ(summaries[10].farmValue, 2000.0f + game.goodsValue);
  EXPECT_EQ(summaries[10].clock.month, 7u);
  EXPECT_EQ(summaries[10].clock.HourText(), u"15:20");

  // loadSlot picks the file LoadSavedGame reads. Slot 1 is loaded after slot 10 was saved, so the
  // cash has to go back from 2000 to 1000.
  game.loadSlot = 1;
  game.LoadSavedGame();
  EXPECT_EQ(game.cash, 1000.0f);
  EXPECT_EQ(world.ItemCount(), 3);
  game.loadSlot = 10;
  game.LoadSavedGame();
  EXPECT_EQ(game.cash, 2000.0f);
  EXPECT_EQ(calendar.month, 7u);
  for (const ErrorReport& report : errors.reports) {
    EXPECT_EQ(std::string(report.text).find(".sav"), std::string::npos) << report.text;
  }
}

TEST_F(SavedGameTest, ADamagedSlotShowsAsDamagedAndLoadsNothing) {
  BuyItems();
  ASSERT_TRUE(game.SaveGame(1));
  const Bytes good = ReadFileBytes("SavedGames/1.sav");
  const auto changed = [&](size_t at, uint32_t value) { return Changed(good, at, value); };
  Bytes longer = good;
  longer.push_back(0);
  // Files whose summary alone must show the damage. Month 13 and hour 24 lie one past the last
  // real ones, and 0x7FC00000 is the bit pattern of a float that is not a number, placed where the
  // cash is kept.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"a marker", {'S', 'A', 'V', 'E'}},
      {"cut inside the head", Bytes(good.begin(), good.begin() + SaveLayout::kAccounts)},
      {"cut inside the records", Bytes(good.begin(), good.end() - 1)},
      {"one byte too many", longer},
      {"another computer", changed(4, kSerial + 1)},
      {"more cows than the herd holds", changed(SaveLayout::kAccounts + 84, 61)},
      {"a month of no year", changed(SaveLayout::kClock + 16, 13)},
      {"an hour of no day", changed(SaveLayout::kClock + 8, 24)},
      {"cash that is no number", changed(SaveLayout::kAccounts + 60, 0x7FC00000u)},
  };
  game.cash = 4321.0f;
  const Bytes running = Saved();
  for (const auto& c : cases) {
    // Written past the game, straight into slot 4, so slot 1 stays a good neighbour to compare
    // with at the end.
    WriteFileBytes("SavedGames/4.sav", c.bytes);
    EXPECT_EQ(SaveSlots::ReadSummary(4, kSerial).state, SaveSlots::Summary::State::kDamaged) << c.what;
  }
  // The file has to go first, as a folder cannot be made under a name that is taken.
  fs::remove("SavedGames/4.sav");
  fs::create_directory("SavedGames/4.sav");
  EXPECT_EQ(SaveSlots::ReadSummary(4, kSerial).state, SaveSlots::Summary::State::kDamaged) << "a folder";
  fs::remove("SavedGames/4.sav");

  // A load the summary did not stop is refused whole, the file named.
  WriteFileBytes("SavedGames/4.sav", changed(SaveLayout::kRecords + Building::kBlockASize, 99));
  errors.reports.clear();
  // Asks for the slot directly. An item of kind 99 sits in the records, and the load must refuse
  // it there, leaving the running match untouched.
  game.loadSlot = 4;
  game.LoadSavedGame();
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_NE(errors.reports[0].text.find("SavedGames/4.sav"), std::string::npos) << errors.reports[0].text;
  EXPECT_EQ(Saved(), running) << "the running match changed";
  EXPECT_EQ(ReadFileBytes("SavedGames/1.sav"), good) << "the other slot is untouched";
}

TEST_F(SavedGameTest, ASlotSaveMakesItsFolderAndReportsOneThatCannotBeMade) {
  // An ordinary file under the folder's name. The save has to clear it away, or no folder could be
  // made there.
  WriteFileBytes("SavedGames", {'x'});
  EXPECT_TRUE(game.SaveGame(3)) << "a file in the way makes room for the folder";
  EXPECT_TRUE(fs::is_regular_file("SavedGames/3.sav"));
  // Takes the folder away again, so that the next save has to make it and meets the read-only
  // parent.
  fs::remove_all("SavedGames");
  if (PermissionsIgnored()) return;  // root writes anyway
  fs::permissions(".", fs::perms::owner_write, fs::perm_options::remove);
  errors.reports.clear();
  EXPECT_FALSE(game.SaveGame(3));
  // Given back before the checks, so that a failing one cannot leave the working folder locked.
  fs::permissions(".", fs::perms::owner_write, fs::perm_options::add);
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_NE(errors.reports[0].text.find("SavedGames/3.sav"), std::string::npos) << errors.reports[0].text;
}

// Loading over the running match asks by a notice: the load button again
// is the yes, Esc the no; the question also goes when its notice does, or
// when another slot is asked for.
TEST_F(SavedGameTest, LoadingOverTheMatchAsksFirst) {
  TextTable::Parse(Utf16File(u"LOAD_ASK=Premi ancora Carica\r\nQUIT_ASK=Premi ancora Esc\r\n"));
  // The newest notice, or an empty text if there is none, so a missing question fails the
  // comparison instead of reading from an empty list.
  const auto notice = [] { return game.notices.Lines().empty() ? std::u16string() : game.notices.Lines().back().text; };
  game.AskToLoad(3);
  EXPECT_FALSE(game.loadRequest);
  EXPECT_EQ(notice(), u"Premi ancora Carica");
  game.AskToQuit();  // Esc: no
  EXPECT_FALSE(game.loadRequest);
  EXPECT_FALSE(game.matchOver) << "the Esc that answers no quits nothing";
  EXPECT_TRUE(game.notices.Lines().empty());

  // Asking for slot 5 while slot 3's question is open counts as a new question and not as a yes.
  // The second request for 5 is the yes, and it sets both the request and the slot.
  game.AskToLoad(3);
  game.AskToLoad(5);
  EXPECT_FALSE(game.loadRequest) << "another slot asks anew";
  game.AskToLoad(5);
  EXPECT_TRUE(game.loadRequest);
  EXPECT_EQ(game.loadSlot, 5);
  EXPECT_TRUE(game.notices.Lines().empty()) << "the answered question goes";

  game.loadRequest = false;
  game.AskToLoad(2);
  // Lets the notice live out its time. The question goes with it, so the next press for slot 2
  // asks again instead of loading.
  for (int32_t step = 0; step < Notices::kLifetime; ++step) game.Tick();
  game.AskToLoad(2);
  EXPECT_FALSE(game.loadRequest) << "a question whose notice went asks again";
  // Slot 2's question is open, so the first Esc answers it with no, the second asks whether to
  // quit, and the third, below, is the yes that ends the match.
  game.AskToQuit();
  game.AskToQuit();
  EXPECT_FALSE(game.matchOver) << "Esc answered the load's question, then asked its own";
  game.AskToQuit();
  EXPECT_TRUE(game.matchOver);
  TextTable::Reset();
}

}  // namespace
