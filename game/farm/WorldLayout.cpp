// The farm layout file "Levels\Buildings.txt", the ground each zone
// rectangle builds, and buying land.

#include "game/farm/WorldLayout.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/accounts/FarmAccounts.h"
#include "game/data/DataLines.h"
#include "game/data/GameParams.h"
#include "game/engine/Asset.h"
#include "game/engine/MapView.h"
#include "game/engine/ShowError.h"
#include "game/farm/World.h"
#include "game/farm/WorldCells.h"

namespace {

struct LayoutKeyword {
  std::string_view text;  // with its opening bracket, so "SILOS(" is no prefix of "SILOS_MANGIMI("
  Zone zone;              // a zone line, or Zone::None for an item line
  BuildingType item;
};

// Tested in this order, each as a prefix of the upper-cased line.
constexpr LayoutKeyword kKeywords[] = {
    {"ABBEVERATOIO(", Zone::None, BuildingType::DrinkingTrough},
    {"MANGIATOIA(", Zone::None, BuildingType::FodderTrough},
    {"MANGIMAIA(", Zone::None, BuildingType::FeedTrough},
    {"GIACIGLIO(", Zone::None, BuildingType::Bed},
    {"FIENILE(", Zone::None, BuildingType::HayBarn},
    {"SILOS(", Zone::None, BuildingType::MilkSilo},
    {"SILOS_MANGIMI(", Zone::None, BuildingType::FodderSilo},
    {"ALBERO(", Zone::None, BuildingType::Tree},
    {"MUNGITRICE(", Zone::None, BuildingType::MilkingMachine},
    {"CENTRO_FORMATIVO(", Zone::None, BuildingType::TrainingCentre},
    {"DEPOSITO_CONCIMI(", Zone::None, BuildingType::FertilizerDepot},
    {"PROPRIETA(", Zone::Property, {}},
    {"STRADA(", Zone::Road, {}},
    {"STALLA(", Zone::Stall, {}},
    {"NURSERY(", Zone::Nursery, {}},
    {"MUNGITURA(", Zone::Parlour, {}},
    {"EDIFICABILE(", Zone::BuildingGround, {}},
    {"UFFICI(", Zone::Offices, {}},
};

const LayoutKeyword* FindKeyword(std::string_view line) {
  for (const LayoutKeyword& keyword : kKeywords) {
    if (line.starts_with(keyword.text)) return &keyword;
  }
  return nullptr;
}

// A decimal integer with an optional sign at the start of text, read as far
// as it goes (nothing readable is 0). Magnitudes are capped far beyond the
// map, so no sum of coordinates can overflow.
int32_t LeadingNumber(std::string_view text) {
  constexpr int64_t kCap = 1'000'000;
  size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min(value * 10 + (text[at] - '0'), kCap);
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// The count numbers between the opening bracket and the first closing one,
// separated by commas. Nothing when the closing bracket or a comma is missing.
std::optional<std::array<int32_t, 4>> ParseArguments(std::string_view arguments, size_t count) {
  const size_t close = arguments.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view inside = arguments.substr(0, close);
  std::array<int32_t, 4> values{};
  size_t start = 0;
  for (size_t k = 0; k < count; ++k) {
    if (k > 0) {
      const size_t comma = inside.find(',', start);
      if (comma == std::string_view::npos) return std::nullopt;
      start = comma + 1;
    }
    values[k] = LeadingNumber(inside.substr(start));
  }
  return values;
}

// Scroll limits keep the view on the map as far as the property reaches.
int32_t ScrollLimit(const ZoneRect& property, int64_t pixelsPerCell, int64_t margin) {
  const int64_t limit = (int64_t{property.x1} + property.y1) * pixelsPerCell - margin;
  return static_cast<int32_t>(std::clamp<int64_t>(limit, INT32_MIN, INT32_MAX));
}

}  // namespace

bool World::LoadLayout(LayoutBuilder& builder) {
  const std::optional<std::vector<uint8_t>> file = LoadAsset(kLayoutFile);
  if (!file) return false;
  ApplyLayout(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()), builder);
  return true;
}

void World::ApplyLayout(std::string_view text, LayoutBuilder& builder) {
  // The wall pieces stay: they go with the rest of the match.
  items.ClearTypeLists();
  items.all.clear();
  LineReader<char> lines(text);
  LineReader<char>::Line line;
  while (lines.Next(line)) ApplyLayoutLine(line.text, line.tooLong, builder);
  RebuildZones();
}

void World::ApplyLayoutLine(std::string_view text, bool tooLong, LayoutBuilder& builder) {
  std::string line(text);
  UpperCaseAscii(line.data(), line.size());
  const LayoutKeyword* keyword = FindKeyword(line);
  if (!keyword) return;  // not a layout line: skipped without a word

  const bool isZone = keyword->zone != Zone::None;
  const auto values = ParseArguments(std::string_view(line).substr(keyword->text.size()), isZone ? 4 : 2);
  bool valid = !tooLong && values.has_value();
  if (valid && isZone) {
    const ZoneRect r{(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
    valid = r.LiesOnMap();
    if (valid) {
      Rect(keyword->zone) = r;
      BuildZoneGround(keyword->zone, builder);
    }
  } else if (valid) {
    const CellPos anchor{(*values)[0], (*values)[1]};
    valid = IsOnMap(anchor);
    if (valid) builder.PlaceItem(keyword->item, anchor);
  }
  if (!valid) ShowError(kErrorFileInvalid, "Error in Buildings.txt\n%s", line.c_str());
}

void World::BuildZoneGround(Zone zone, LayoutBuilder& builder) {
  const ZoneRect& r = Rect(zone);
  switch (zone) {
    case Zone::Property:
      BuildFence();
      SetScrollLimits();
      break;
    case Zone::Road:
      ForCellsIn(r.x0, r.y0, r.x1, r.y1, [&](CellPos c) { SetGroundCell(c, TerrainPicture::kRoad, true); });
      break;
    case Zone::BuildingGround:
      ForCellsIn(r.x0, r.y0, r.x1, r.y1, [&](CellPos c) { SetGroundCell(c, TerrainPicture::kBuildingGround, false); });
      break;
    case Zone::Offices:
      ForCellsIn(r.x0, r.y0, r.x1, r.y1, [&](CellPos c) { SetGroundCell(c, TerrainPicture::kBuildingGround, true); });
      break;
    case Zone::Stall:
    case Zone::Nursery:
    case Zone::Parlour: builder.BuildWalledArea(zone); break;
    case Zone::None: break;
  }
}

void World::SetGroundCell(CellPos c, int32_t picture, bool blocked) {
  MapCell* cell = MutableCell(c);
  if (!cell) return;
  cell->picture = picture;
  cell->grass = MapCell::kNone;
  cell->dirt = MapCell::kNone;
  if (blocked) MarkBlocked(c, 1, 1, true);
}

void World::SetFenceCell(CellPos c, int32_t picture) {
  MapCell* cell = MutableCell(c);
  if (!cell) return;
  cell->picture = picture;
  cell->grass = MapCell::kNone;
  MarkBlocked(c, 1, 1, true);
  MarkOccupied(c, 1, 1, true);
}

void World::BuildFence() {
  using namespace TerrainPicture;
  const ZoneRect& r = Rect(Zone::Property);
  SetFenceCell({r.x0, r.y0}, kFenceCornerX0Y0);
  SetFenceCell({r.x1, r.y0}, kFenceCornerX1Y0);
  SetFenceCell({r.x1, r.y1}, kFenceCornerX1Y1);
  SetFenceCell({r.x0, r.y1}, kFenceCornerX0Y1);
  ForCellsIn(int64_t{r.x0} + 1, r.y0, int64_t{r.x1} - 1, r.y0, [&](CellPos c) { SetFenceCell(c, kFenceSideY0); });
  ForCellsIn(r.x1, int64_t{r.y0} + 1, r.x1, int64_t{r.y1} - 1, [&](CellPos c) { SetFenceCell(c, kFenceSideX1); });
  ForCellsIn(int64_t{r.x0} + 1, r.y1, int64_t{r.x1} - 1, r.y1, [&](CellPos c) { SetFenceCell(c, kFenceSideY1); });
  // The cells (x0, m - 4) and (x0, m - 3) stay open: the gate between the
  // pasture and the rest of the farm.
  const int64_t m = (int64_t{r.y0} + r.y1) / 2;
  ForCellsIn(r.x0, int64_t{r.y0} + 1, r.x0, m - 5, [&](CellPos c) { SetFenceCell(c, kFenceSideX0); });
  ForCellsIn(r.x0, m - 2, r.x0, int64_t{r.y1} - 1, [&](CellPos c) { SetFenceCell(c, kFenceSideX0); });
}

void World::SetScrollLimits() {
  const ZoneRect& property = Rect(Zone::Property);
  mapView.minX = 66;
  mapView.minY = 12;
  mapView.maxX = ScrollLimit(property, 32, 483);
  mapView.maxY = ScrollLimit(property, 16, 506);
}

bool World::ExtendProperty(FarmAccounts& accounts) {
  ZoneRect& property = Rect(Zone::Property);
  const int32_t column = property.x1 + 1;
  if (property.IsEmpty() || !IsOnMap({column, property.y0}) || !IsOnMap({column, property.y1})) return false;

  // The old right-hand fence becomes pasture.
  if (MapCell* corner = MutableCell({property.x1, property.y0})) corner->picture = TerrainPicture::kFenceSideY0;
  if (MapCell* corner = MutableCell({property.x1, property.y1})) corner->picture = TerrainPicture::kFenceSideY1;
  for (int32_t j = property.y0 + 1; j < property.y1; ++j) {
    const CellPos c{property.x1, j};
    if (MapCell* cell = MutableCell(c)) {
      cell->dirt = MapCell::kNone;
      SeedGrass(*cell);
    }
    MarkBlocked(c, 1, 1, false);
    MarkOccupied(c, 1, 1, false);
  }

  property.x1 = column;
  SetFenceCell({column, property.y0}, TerrainPicture::kFenceCornerX1Y0);
  for (int32_t j = property.y0 + 1; j < property.y1; ++j) SetFenceCell({column, j}, TerrainPicture::kFenceSideX1);
  SetFenceCell({column, property.y1}, TerrainPicture::kFenceCornerX1Y1);

  SetScrollLimits();
  RebuildZones();
  accounts.cash -= gameParams.COSTO_TERRENO;
  return true;
}
