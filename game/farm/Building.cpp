/*
 * Creates, updates, describes and saves the items standing on the farm map. A new item gets its
 * name, texts and stocks first, then its picture, whose folder is derived from the name and which
 * sets the footprint. Each simulation step then picks the frame to show, lets fodder silos fill
 * troughs beside them and places the sprite on the screen. Saving and loading share one field
 * list, so both follow the same layout; a loaded item still needs its picture and sprite position
 * before use.
 */
#include "game/farm/Building.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <string>

#include "game/accounts/FarmAccounts.h"
#include "game/data/GameParams.h"
#include "game/data/TextTable.h"
#include "game/engine/TextDraw.h"
#include "game/farm/BuildingTypes.h"
#include "game/farm/InfoPicture.h"
#include "game/farm/InfoText.h"
#include "game/farm/World.h"

namespace {

// Copies text into a fixed field, cut to fit and always zero-ended.
template <class Char, size_t N>
void CopyText(std::array<Char, N>& field, std::basic_string_view<Char> text) {
  // One element is kept back for the ending zero. Filling the whole field first leaves no remains
  // of a longer earlier text in the saved record, but it also means text must not point into the
  // field itself.
  const size_t length = std::min(text.size(), N - 1);
  std::fill(field.begin(), field.end(), Char{});
  std::copy_n(text.begin(), length, field.begin());
}

// The view ends at the first zero, or at the end of the array if a loaded field has none. It
// refers to the building's own memory, so it is valid only while the building lives and its text
// is unchanged.
template <class Char, size_t N>
std::basic_string_view<Char> TextOf(const std::array<Char, N>& field) {
  return {field.data(), static_cast<size_t>(std::find(field.begin(), field.end(), Char{}) - field.begin())};
}

// A picture folder name from a saved game: letters and digits only, so it
// can never lead the asset lookup anywhere but a picture folder.
bool IsPictureName(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The picture sets of a building: as built, and as a ghost where it may not
// be placed.
constexpr const char* kBuiltSet = "Finito";
constexpr const char* kNotAllowedSet = "Negato";

// For "Ufficio2" and the built set this gives Edifici\Ufficio2\Finito.
std::string PictureFolder(std::string_view name, const char* set) {
  return "Edifici\\" + std::string(name) + "\\" + set;
}

// The frame showing how full an item is: the last frame when full.
int32_t FillFrame(float amount, float capacity, int32_t frameCount) {
  // Written as a negated comparison so that a NaN capacity also gives frame 0, as zero and
  // negative ones do.
  if (frameCount < 1 || !(capacity > 0.0f)) return 0;
  // With 21 frames and a capacity of 10, an amount of 4 gives 4 * 20 / 10 = frame 8. An amount
  // above the capacity is held at the last frame below.
  const float frame = std::round(amount * static_cast<float>(frameCount - 1) / capacity);
  if (!(frame > 0.0f)) return 0;
  return static_cast<int32_t>(std::min(frame, static_cast<float>(frameCount - 1)));
}

// Refilling and the information panel use this constant for feed troughs, not the foodCapacity
// stored in the item.
constexpr float kFeedTroughCapacity = 10.0f;

}  // namespace

// The sprite points at this object's own picture, so a memberwise copy would go on showing the
// picture of the original.
Building::Building(BuildingType kind, CellPos anchor) : WorldItem(kind, anchor) {
  sprite.animation = &picture;
  MoveTo(anchor);
}

std::unique_ptr<Building> Building::Make(BuildingType type, CellPos anchor) {
  return MakeNamed(type, KindOf(type).name, anchor);
}

std::unique_ptr<Building> Building::MakeStallPiece(const char* pictureName, CellPos anchor) {
  return MakeNamed(BuildingType::StallPiece, pictureName, anchor);
}

// The order matters: the name must be set before LoadPicture builds the folder from it, and
// walkThrough before the final MoveTo copies it to the sprite.
std::unique_ptr<Building> Building::MakeNamed(BuildingType type, std::string_view pictureName, CellPos anchor) {
  const BuildingKind& kind = KindOf(type);
  auto b = std::make_unique<Building>(type, anchor);
  b->SetName(pictureName);
  b->SetTexts(kind.displayKey, kind.descriptionKey);
  // Half the price comes back on sale: an item bought for 1000 is worth 500.
  b->resaleValue = PriceOf(type) * 0.5f;
  b->selectable = type == BuildingType::Tree || type == BuildingType::StallPiece ? 0 : 1;
  b->walkThrough = IsWalkThrough(type) ? 1 : 0;
  // Only the fodder trough and the bed start full; the other kinds get at most a capacity and
  // begin with their default stock.
  switch (type) {
    case BuildingType::FodderTrough:
      b->foodCapacity = gameParams.MAX_CIBO_MANGIATOIA;
      b->food = b->foodCapacity;
      break;
    case BuildingType::FeedTrough: b->foodCapacity = kFeedTroughCapacity; break;
    case BuildingType::Bed:
      b->strawCapacity = gameParams.MAX_PAGLIA_GIACIGLIO;
      b->straw = b->strawCapacity;
      break;
    case BuildingType::MedicineCupboard: b->medicineCapacity = gameParams.MAX_FARMACO_DISPENSA; break;
    case BuildingType::HayBarn: b->foodCapacity = gameParams.MAX_CIBO_FIENILE1; break;
    case BuildingType::BigHayBarn: b->foodCapacity = gameParams.MAX_CIBO_FIENILE2; break;
    case BuildingType::FodderSilo: b->foodCapacity = gameParams.MAX_CIBO_SILOS_MANGIMI; break;
    case BuildingType::FertilizerDepot: b->manureCapacity = gameParams.MAX_CONCIME_DEPOSITO1; break;
    case BuildingType::BigFertilizerDepot: b->manureCapacity = gameParams.MAX_CONCIME_DEPOSITO2; break;
    case BuildingType::StrawStack: b->strawCapacity = gameParams.MAX_PAGLIA_PAGLIAIO; break;
    default: break;
  }
  b->directors = 1;  // counted by the office only
  b->LoadPicture();
  // The constructor already moved the item here, but before walkThrough was known; this call
  // brings sprite.ground up to date.
  b->MoveTo(anchor);
  return b;
}

std::string_view Building::Name() const { return TextOf(name); }
void Building::SetName(std::string_view pictureName) { CopyText(name, pictureName); }
std::u16string_view Building::DisplayName() const { return TextOf(displayName); }
void Building::SetDisplayName(std::u16string_view text) { CopyText(displayName, text); }

std::u16string_view Building::Description(size_t line) const {
  return line < kDescriptionLines ? TextOf(descriptions[line]) : std::u16string_view();
}

void Building::SetDescription(size_t line, std::u16string_view text) {
  if (line < kDescriptionLines) CopyText(descriptions[line], text);
}

void Building::SetTexts(const char* displayKey, const char* descriptionKey) {
  SetDisplayName(displayKey ? TextTable::Get(displayKey) : u"");
  for (size_t i = 0; i < kDescriptionLines; ++i) {
    SetDescription(i, descriptionKey ? TextTable::Get(descriptionKey, static_cast<int>(i) + 1) : u"");
  }
}

// Folder, prefix and flag must match those of LoadPicture and LoadNotAllowedPicture, or the kept
// animations are not the ones they ask for.
void Building::KeepPictures(std::string_view name) {
  const std::string prefix = std::string(name) + "_";
  for (const char* set : {kBuiltSet, kNotAllowedSet})
    KeepAnimation(PictureFolder(name, set).c_str(), prefix.c_str(), true);
}

void Building::LoadPicture() {
  const std::string folder = PictureFolder(Name(), kBuiltSet);
  const std::string prefix = std::string(Name()) + "_";
  picture.LoadAnimation(folder.c_str(), prefix.c_str(), true);
  // Replaces any earlier footprint. A caller that changes the picture of an item already marked on
  // the map must put the old size back, as Reshape does.
  footprintWidth = std::max(1, picture.footprintWidth);
  footprintHeight = std::max(1, picture.footprintHeight);
  // The last frame is the full or finished look; items without a fill level keep it.
  picture.currentFrame = std::max(0, picture.lastFrame);
}

void Building::LoadNotAllowedPicture() {
  const std::string folder = PictureFolder(Name(), kNotAllowedSet);
  const std::string prefix = std::string(Name()) + "_";
  notAllowedPicture.LoadAnimation(folder.c_str(), prefix.c_str(), true);
  notAllowedPicture.currentFrame = std::max(0, notAllowedPicture.lastFrame);
}

// Only switches the pointer, so LoadNotAllowedPicture must have run before a ghost is shown as not
// allowed.
void Building::ShowPlacementPicture(bool allowed) { sprite.animation = allowed ? &picture : &notAllowedPicture; }

bool Building::ShowsAllowedPicture() const { return sprite.animation == &picture; }

// Works from the current anchor, size and walkThrough, so clearing must happen before any of these
// change, or other cells are cleared than were marked.
void Building::MarkFootprint(bool on) const {
  if (!walkThrough) world.MarkBlocked(Anchor(), footprintWidth, footprintHeight, on);
  world.MarkOccupied(Anchor(), footprintWidth, footprintHeight, on);
}

// Moves the item and its sprite only; marks on the map stay where they were.
void Building::MoveTo(CellPos anchor) {
  x = anchor.x;
  y = anchor.y;
  const MapPoint at = BuildingAnchor(anchor);
  sprite.x = at.x;
  sprite.y = at.y;
  sprite.ground = walkThrough;
}

void Building::Update() {
  if (ghost) {
    MoveTo(Anchor());
    for (Animation* set : {&picture, &notAllowedPicture}) set->currentFrame = std::max(0, set->lastFrame);
  } else {
    ShowFillLevel();
    RefillFeedTroughs();
  }
  // Comes last, once the ghost's position and the frame to show are settled.
  sprite.PlaceOnScreen();
}

void Building::ShowFillLevel() {
  if (type == BuildingType::FodderTrough) {
    picture.currentFrame = FillFrame(food, foodCapacity, picture.frameCount);
  } else if (type == BuildingType::Bed) {
    picture.currentFrame = FillFrame(straw, strawCapacity, picture.frameCount);
  }
}

// The silo serves troughs in list order until it is empty, so when it runs low the earlier ones
// fill first.
void Building::RefillFeedTroughs() {
  if (type != BuildingType::FodderSilo || !(food > 0.0f)) return;
  for (WorldItem* trough : world.items.feedTroughs) {
    if (!(food > 0.0f)) break;
    // Near means anchors at most one cell apart on both axes, diagonals included; footprints do
    // not count. The 64-bit subtraction cannot overflow, whatever two coordinates are compared.
    if (trough->food >= kFeedTroughCapacity || std::abs(int64_t{trough->x} - x) > 1 ||
        std::abs(int64_t{trough->y} - y) > 1) {
      continue;
    }
    // Limited by the room left and by the stock: a trough at 7 takes 3 from a silo holding 5, but
    // only 2 from one holding 2. The total amount of food stays the same.
    const float moved = std::min(kFeedTroughCapacity - trough->food, food);
    trough->food += moved;
    food -= moved;
  }
}

bool Building::HitTest(int32_t screenX, int32_t screenY) const {
  const Rect& r = sprite.screenRect;
  // Right and bottom edges are exclusive, so a point on the border between two touching rectangles
  // belongs to one of them only.
  if (screenX < r.left || screenX >= r.right || screenY < r.top || screenY >= r.bottom) return false;
  return type == BuildingType::Bed || sprite.IsHitAt(screenX, screenY);
}

std::vector<InfoLine> Building::InfoLines(const FarmAccounts& accounts) const {
  std::vector<InfoLine> lines;
  lines.push_back({kInfoNameY, std::u16string(DisplayName())});
  // Empty descriptions still produce a line, so the list always starts with the name and five
  // description lines.
  for (size_t i = 0; i < kDescriptionLines; ++i) {
    lines.push_back({kInfoDescriptionY + static_cast<int32_t>(i) * kInfoLineStep, std::u16string(Description(i))});
  }
  const auto stock = [&](int32_t lineY, const char* key, double amount, double capacity) {
    lines.push_back({lineY, Figure(key, "%.01f/%.01f", amount, capacity)});
  };
  // Shows the item's own milk above the farm-wide stored amount. The capacity comes from the game
  // parameters because the record has no field for it.
  const auto milkLines = [&](float capacity) {
    stock(488, "MILK=", milk, capacity);
    lines.push_back({500, Figure("STORED_MILK=", "%.01f", double{accounts.storedMilk})});
  };
  if (!ghost) {
    switch (type) {
      case BuildingType::FodderTrough: stock(500, "FOOD=", food, foodCapacity); break;
      case BuildingType::FeedTrough: stock(500, "SPECIAL_FOOD=", food, kFeedTroughCapacity); break;
      case BuildingType::Bed:
      case BuildingType::StrawStack: stock(500, "STRAW=", straw, strawCapacity); break;
      case BuildingType::MedicineCupboard:
        lines.push_back({476, Figure("MEDICINE1=", "%.02f", double{medicine[0]})});
        lines.push_back({488, Figure("MEDICINE2=", "%.02f", double{medicine[1]})});
        lines.push_back({500, Figure("MEDICINE3=", "%.02f", double{medicine[2]})});
        break;
      case BuildingType::Freezer: milkLines(gameParams.MAX_LATTE_FREEZER); break;
      case BuildingType::MilkSilo: milkLines(gameParams.MAX_LATTE_SILOS); break;
      case BuildingType::HayBarn:
      case BuildingType::BigHayBarn:
        stock(488, "FOOD=", food, foodCapacity);
        lines.push_back({500, Figure("GOOD_FOOD=", "%.01f%%", double{goodShare})});
        break;
      case BuildingType::FodderSilo: stock(500, "SPECIAL_FOOD=", food, foodCapacity); break;
      case BuildingType::FertilizerDepot:
      case BuildingType::BigFertilizerDepot: stock(500, "FERTILIZER=", manure, manureCapacity); break;
      case BuildingType::Office: {
        lines.push_back({488, Figure("DIRECTORS=", "%i", static_cast<int>(directors))});
        const char* vet = veterinarians > 0 ? "VETERINARY_INHOUSE=" : "VETERINARY_MISSING=";
        lines.push_back({500, std::u16string(TextTable::Get(vet))});
        const float salaries = static_cast<float>(directors) * gameParams.STIPENDIO_DIRIGENTE +
                               static_cast<float>(veterinarians) * gameParams.STIPENDIO_VETERINARIO;
        lines.push_back({512, Figure("SALARIES=", "%.02f", double{salaries})});
        break;
      }
      default: break;
    }
  }
  // Outside the ghost check, so an item being placed shows its value too, though none of its
  // stocks.
  if (resaleValue > 0.0f) lines.push_back({512, Figure("VALUE=", "%.02f", double{resaleValue})});
  return lines;
}

std::vector<InfoLine> Building::DrawInfo(const FarmAccounts& accounts) const {
  std::vector<InfoLine> lines = InfoLines(accounts);
  for (const InfoLine& line : lines) DrawText(kInfoX, line.y, line.text, kInfoColour);
  DrawInfoPicture(sprite.animation);
  return lines;
}

// One template serves a const building with a writer and a mutable one with a reader. The order
// and widths of the calls are the file format: adding, removing or swapping one makes existing
// saved games unreadable.
template <class Self, class Io>
void Building::Fields(Self& b, Io& io) {
  // Block A.
  io.U32(b.index);
  io.Wide(b.displayName);
  io.I32(b.x);
  io.I32(b.y);
  io.I32(b.scale);
  io.U8(b.walkThrough);
  io.U8(b.selectable);
  // Block A adds up to 4 + 96 + 12 + 2 + 2 padding = 116 bytes.
  io.Pad(2);
  // Block B.
  io.U32(b.type);
  for (auto* v : {&b.food, &b.milk, &b.straw, &b.foodCapacity, &b.goodShare, &b.strawCapacity, &b.manure,
                  &b.manureCapacity, &b.medicine[0], &b.medicine[1], &b.medicine[2], &b.medicineCapacity}) {
    io.F32(*v);
  }
  io.I32(b.directors);
  io.I32(b.veterinarians);
  io.U8(b.inUse);
  io.Chars(b.name);
  for (auto& line : b.descriptions) io.Wide(line);
  // Brings block B from 1374 to 1376 bytes, so the last float starts on a multiple of 4 and the
  // block ends at 1380.
  io.Pad(2);
  io.F32(b.resaleValue);
}

void Building::Write(RecordWriter& w) const { Fields(*this, w); }

std::unique_ptr<Building> Building::Parse(RecordReader& r) {
  // The type and cell are placeholders that the record overwrites. The sprite stays at the
  // placeholder cell until MoveTo is called.
  auto b = std::make_unique<Building>(BuildingType::StallPiece, CellPos{});
  Fields(*b, r);
  // The type must be known before it is used to look up a kind, and the name is checked because
  // LoadPicture turns it into a folder path.
  if (!r.ok() || !IsBuildingType(static_cast<uint32_t>(b->type)) || !IsPictureName(b->Name())) return nullptr;
  b->sprite.highlighted = 0;
  b->sprite.selected = 0;
  b->ghost = false;
  return b;
}

bool IsEquipment(BuildingType type) {
  // The ranges rest on the numeric values of BuildingType, which are also what the saved record
  // holds, so renumbering the kinds breaks both.
  const auto v = static_cast<uint32_t>(type);
  return v >= 2 && v <= 8;
}

bool IsFarmBuilding(BuildingType type) {
  const auto v = static_cast<uint32_t>(type);
  return v >= 9 && v <= 16;
}

void UpdateAllBuildings() {
  for (int32_t i = 0; i < world.ItemCount(); ++i) AsBuilding(world.Item(i))->Update();
  // Stall pieces are kept in a list apart from the indexed items, so they need a loop of their
  // own.
  for (const auto& piece : world.items.stallPieces) AsBuilding(piece.get())->Update();
}
