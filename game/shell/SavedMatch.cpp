/*
 * Turns the running match into the bytes of a saved game, and such bytes back into a staged match.
 * WriteSavedMatch appends the sections in the order SaveLayout fixes, and the readers rely on that
 * same order, so a change on one side needs its counterpart on the other. Reading goes in two
 * steps: ParseSavedHead checks the fixed sections and the total length, which is all a slot
 * summary needs, and ParseSavedMatch then parses the records behind them. Reading stops at the
 * first SaveFault met, and SaveFaultText words it for the player.
 */
#include "game/shell/SavedMatch.h"

#include <algorithm>

#include "game/engine/RecordBytes.h"
#include "game/farm/Building.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/Flower.h"
#include "game/farm/Vehicle.h"
#include "game/farm/World.h"
#include "game/shell/Game.h"

namespace {

constexpr std::array<uint8_t, SaveLayout::kSignatureSize> kSignature = {'G', 'S', 'A', 'V'};

// A changed record size in a fixed section moves all that follows it; the build stops here before
// files already saved are read at the wrong places.
static_assert(SaveLayout::kRecords == 200'340);

// bytes must reach to at + 4, as subspan checks nothing; ParseSavedHead tests the length before
// each call.
uint32_t U32At(std::span<const uint8_t> bytes, size_t at) {
  RecordReader r(bytes.subspan(at, 4));
  return r.U32();
}

// The file's size for its counts. 64 bits: no count read from a file can
// wrap it.
uint64_t ExpectedSize(uint64_t items, const FarmAccounts& a) {
  // The vehicle's record is always counted, so a farm with no items, cows, farmers or flowers
  // still needs 200,340 bytes and that one record.
  return SaveLayout::kRecords + items * Building::kRecordSize + uint64_t{a.cowCount} * Cow::kRecordSize +
         uint64_t{a.farmerCount} * Farmer::kRecordSize + uint64_t{a.flowerCount} * Flower::kRecordSize +
         Vehicle::kRecordSize;
}

bool CountsFit(uint32_t items, const FarmAccounts& a) {
  return items <= ItemRegistry::kCapacity && a.cowCount <= EntityTables::kHerdSize &&
         a.farmerCount <= EntityTables::kFarmerSize && a.flowerCount <= EntityTables::kFlowerSize;
}

// A zone the layout never set keeps its empty rectangle; any other must lie
// on the map, as a layout line's must.
bool RectsValid(const std::array<ZoneRect, kZoneRectOrder.size()>& rects) {
  return std::all_of(rects.begin(), rects.end(), [](const ZoneRect& r) { return r.IsEmpty() || r.LiesOnMap(); });
}

// count records of one kind, each checked by its own Parse.
template <class Entity>
bool ParseAll(RecordReader& r, uint32_t count, std::vector<std::unique_ptr<Entity>>& into) {
  for (uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<Entity> entity = Entity::Parse(r);
    if (!entity) return false;
    into.push_back(std::move(entity));
  }
  return true;
}

// The items in registry order. Each kind's list and single place must hold
// them as the farm would; a wall piece is never saved among them.
SaveFault ParseItems(RecordReader& r, uint32_t count, ItemRegistry& items) {
  for (uint32_t i = 0; i < count; ++i) {
    std::unique_ptr<Building> b = Building::Parse(r);
    if (!b || b->type == BuildingType::StallPiece) return SaveFault::kDamaged;
    if (!items.HasRoomFor(b->type)) return SaveFault::kTooMany;
    WorldItem** single = items.SlotFor(b->type);
    if (single && *single) return SaveFault::kTooMany;
    items.all.push_back(std::move(b));
    // Rebuilt after each item so that the next HasRoomFor and SlotFor take it into account; a
    // second item of a kind with a single place is thus refused.
    items.RebuildTypeLists();
  }
  return SaveFault::kNone;
}

}  // namespace

// Defined here, where Cow, Farmer, Flower and Vehicle are complete types, since unique_ptr cannot
// delete what the header only declares.
SavedMatch::SavedMatch() = default;
SavedMatch::~SavedMatch() = default;

std::string SaveFaultText(SaveFault fault, const std::string& fileName) {
  switch (fault) {
    case SaveFault::kNone: return "";
    case SaveFault::kNotASavedGame: return fileName + " non \xe8 una partita salvata.";
    case SaveFault::kOtherComputer: return fileName + " \xe8 stato salvato su un altro computer.";
    case SaveFault::kCutShort: return fileName + " \xe8 incompleto.";
    case SaveFault::kTooLong: return fileName + " \xe8 danneggiato: contiene dati in eccesso.";
    case SaveFault::kTooMany:
      return fileName + " \xe8 danneggiato: contiene pi\xf9 elementi di quanti la fattoria ne possa avere.";
    case SaveFault::kDamaged: return fileName + " \xe8 danneggiato.";
  }
  return "";
}

std::vector<uint8_t> WriteSavedMatch(const Game& match, uint32_t volumeSerial) {
  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  out.reserve(ExpectedSize(static_cast<uint32_t>(world.ItemCount()), match));
  RecordWriter w(out);
  w.U32(volumeSerial);
  for (const ZoneRect& rect : world.rects) rect.Write(w);
  world.WriteCells(out);
  calendar.Write(out);
  match.WriteAccounts(out);
  w.U32(static_cast<uint32_t>(world.ItemCount()));
  for (int32_t i = 0; i < world.ItemCount(); ++i) AsBuilding(world.Item(i))->Write(w);
  for (const auto& cow : match.herd.Used(match.cowCount)) cow->Save(w);
  for (const auto& farmer : match.farmers.Used(match.farmerCount)) farmer->Save(w);
  for (const auto& flower : match.flowers.Used(match.flowerCount)) flower->Save(w);
  if (match.vehicle) match.vehicle->Save(w);
  return out;
}

SaveFault ParseSavedHead(std::span<const uint8_t> bytes, uint64_t fileSize, uint32_t volumeSerial, SavedHead& head) {
  using namespace SaveLayout;
  // Below 8 bytes there is no room for signature and serial: 6 bytes are no saved game, while 100
  // with the right signature and serial are one cut short.
  if (bytes.size() < kRects || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
    return SaveFault::kNotASavedGame;
  }
  if (U32At(bytes, kSignatureSize) != volumeSerial) return SaveFault::kOtherComputer;
  if (bytes.size() < kRecords) return SaveFault::kCutShort;
  head.clock.Read(bytes.subspan(kClock));
  head.accounts.ReadAccounts(bytes.subspan(kAccounts));
  head.items = U32At(bytes, kItemCount);
  // Checked before the length, so that an oversized count is reported as kTooMany and not as a
  // file cut short.
  if (!CountsFit(head.items, head.accounts)) return SaveFault::kTooMany;
  const uint64_t expected = ExpectedSize(head.items, head.accounts);
  if (fileSize < expected) return SaveFault::kCutShort;
  if (fileSize > expected) return SaveFault::kTooLong;
  return SaveFault::kNone;
}

SaveFault ParseSavedMatch(std::span<const uint8_t> bytes, uint32_t volumeSerial, SavedMatch& staged) {
  using namespace SaveLayout;
  SavedHead head;
  if (const SaveFault fault = ParseSavedHead(bytes, bytes.size(), volumeSerial, head); fault != SaveFault::kNone) {
    return fault;
  }
  staged.clock = head.clock;
  staged.accounts = head.accounts;
  RecordReader rects(bytes.subspan(kRects, kCells - kRects));
  for (ZoneRect& rect : staged.rects) rect.Read(rects);
  // The caller must keep bytes alive until world.ReadCells has run; LoadSavedGame does so by
  // holding its vector through the whole of LoadSavedBytes.
  staged.cells = bytes.subspan(kCells, kClock - kCells);
  if (!RectsValid(staged.rects)) return SaveFault::kDamaged;

  // One reader runs through all the records, so each Parse must leave it at the start of the next
  // record.
  RecordReader r(bytes.subspan(kRecords));
  if (const SaveFault fault = ParseItems(r, head.items, staged.items); fault != SaveFault::kNone) return fault;
  const FarmAccounts& a = staged.accounts;
  if (!ParseAll(r, a.cowCount, staged.cows) || !ParseAll(r, a.farmerCount, staged.farmers) ||
      !ParseAll(r, a.flowerCount, staged.flowers)) {
    return SaveFault::kDamaged;
  }
  staged.vehicle = Vehicle::Parse(r);
  if (!staged.vehicle) return SaveFault::kDamaged;
  return SaveFault::kNone;
}
