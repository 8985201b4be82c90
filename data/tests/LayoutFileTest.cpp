// The delivered farm, "Levels\Buildings.txt", against the numbers the game
// fixes: the milk vehicle's lane, the first farmer's cell, the land the
// property can grow into, and where walls, doors and equipment must be.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/tests/AuthoredFiles.h"

namespace {

struct Rect {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool HoldsInside(int x, int y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

struct Item {
  std::string keyword;
  int x, y;
};

// Zone keywords with the code each gives its cells, in the order the game
// writes them: a later rectangle wins a cell.
constexpr std::pair<std::string_view, int> kZones[] = {
    {"PROPRIETA", 1}, {"STALLA", 2}, {"NURSERY", 3}, {"MUNGITURA", 4}, {"EDIFICABILE", 5}, {"UFFICI", 6}, {"STRADA", 7},
};

// Item keywords with the zones each may stand in to be of use.
const std::map<std::string_view, std::vector<int>> kItemZones = {
    {"ABBEVERATOIO", {1, 2, 3}}, {"MANGIATOIA", {2}},       {"MANGIMAIA", {3}},
    {"GIACIGLIO", {2, 3}},       {"FIENILE", {5}},          {"SILOS", {5}},
    {"SILOS_MANGIMI", {3}},      {"ALBERO", {0, 1}},        {"MUNGITRICE", {4}},
    {"CENTRO_FORMATIVO", {5}},   {"DEPOSITO_CONCIMI", {5}},
};

// The first cell of the game: the first farmer stands here (map cell 25, 6).
constexpr int kFarmerX = 25, kFarmerY = 6;
// The milk vehicle drives along world y -105, map row y -3, from outside the
// map to its stop at world x 620, which is map cell x 19.
constexpr int kLaneY = -3, kLaneEndX = 19;
// Buying land moves the property's right side up to this column.
constexpr int kGrowthLimit = 64;

bool OnMap(int x, int y) {
  const int row = x + y + 1, column = (x - y) / 2;
  return row >= 0 && row <= 99 && column >= 0 && column <= 99;
}

bool InsideBorder(int x, int y) {
  const int row = x + y + 1, column = (x - y) / 2;
  return row >= 1 && row <= 98 && column >= 1 && column <= 98;
}

class LayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& line : CrLfLines(SourceFile("Levels/Buildings.txt"))) Read(line);
  }

  // A line of any other form fails: the game would skip it without a word.
  void Read(const std::string& line) {
    const size_t open = line.find('(');
    if (open == std::string::npos || !line.ends_with(")")) return ADD_FAILURE() << "not a layout line: " << line;
    const std::string keyword = line.substr(0, open);
    std::vector<int> numbers;
    for (size_t at = open + 1; at < line.size();) {
      int value;
      const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), value);
      if (error != std::errc() || (*end != ',' && *end != ')')) return ADD_FAILURE() << "bad number in " << line;
      numbers.push_back(value);
      at = static_cast<size_t>(end - line.data()) + 1;
    }
    const bool zone = std::any_of(std::begin(kZones), std::end(kZones), [&](auto& z) { return z.first == keyword; });
    if (zone && numbers.size() == 4) {
      EXPECT_FALSE(zones.contains(keyword)) << keyword << " given twice";
      zones[keyword] = {numbers[0], numbers[1], numbers[2], numbers[3]};
    } else if (kItemZones.contains(keyword) && numbers.size() == 2) {
      items.push_back({keyword, numbers[0], numbers[1]});
    } else {
      ADD_FAILURE() << "unknown keyword or wrong count of numbers: " << line;
    }
  }

  const Rect& Zone(std::string_view keyword) { return zones[std::string(keyword)]; }

  int ZoneAt(int x, int y) {
    int code = 0;
    for (const auto& [keyword, zoneCode] : kZones) {
      if (Zone(keyword).Holds(x, y)) code = zoneCode;
    }
    return code;
  }

  bool ItemAt(int x, int y) {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.x == x && i.y == y; });
  }

  std::map<std::string, Rect> zones;
  std::vector<Item> items;
};

TEST_F(LayoutFileTest, EveryZoneOnceEverythingOnTheMap) {
  for (const auto& [keyword, code] : kZones) {
    ASSERT_TRUE(zones.contains(std::string(keyword))) << keyword << " missing";
    const Rect& r = Zone(keyword);
    EXPECT_TRUE(r.x0 <= r.x1 && r.y0 <= r.y1) << keyword;
    for (int x = r.x0; x <= r.x1; ++x) {
      for (int y = r.y0; y <= r.y1; ++y)
        EXPECT_TRUE(OnMap(x, y)) << keyword << " reaches off the map at " << x << "," << y;
    }
  }
  for (const Item& item : items)
    EXPECT_TRUE(InsideBorder(item.x, item.y)) << item.keyword << " at " << item.x << "," << item.y;

  // Apart from the property, whose fence and pasture hold the stall, the
  // nursery and the parlour, no rectangle takes cells from another.
  const Rect& property = Zone("PROPRIETA");
  for (const auto& [a, codeA] : kZones) {
    for (const auto& [b, codeB] : kZones) {
      if (codeA == 1 || codeB <= codeA) continue;
      const Rect &ra = Zone(a), &rb = Zone(b);
      EXPECT_TRUE(ra.x1 < rb.x0 || rb.x1 < ra.x0 || ra.y1 < rb.y0 || rb.y1 < ra.y0) << a << " overlaps " << b;
    }
    const Rect& r = Zone(a);
    if (codeA >= 2 && codeA <= 4) {
      EXPECT_TRUE(property.HoldsInside(r.x0, r.y0) && property.HoldsInside(r.x1, r.y1)) << a << " inside the fence";
    }
  }
}

TEST_F(LayoutFileTest, FixedNumbersOfTheGameFit) {
  const Rect& property = Zone("PROPRIETA");
  EXPECT_TRUE(property.HoldsInside(kFarmerX, kFarmerY) && ZoneAt(kFarmerX, kFarmerY) == 1 &&
              !ItemAt(kFarmerX, kFarmerY))
      << "the first farmer starts on open pasture";

  for (int x = 0; x <= kLaneEndX; ++x) {
    if (InsideBorder(x, kLaneY)) {
      EXPECT_EQ(ZoneAt(x, kLaneY), 7) << "the vehicle's lane leaves the road at x " << x;
    }
  }

  // The gate, two open cells in the fence's x0 side, leads onto the yard.
  const int middle = (property.y0 + property.y1) / 2;
  for (int y : {middle - 4, middle - 3}) {
    EXPECT_EQ(ZoneAt(property.x0 - 1, y), 5) << "outside the gate at y " << y;
    EXPECT_EQ(ZoneAt(property.x0 + 1, y), 1) << "inside the gate at y " << y;
  }

  EXPECT_LT(property.x1, kGrowthLimit);
  for (int x = property.x1 + 1; x <= kGrowthLimit; ++x) {
    for (int y = property.y0; y <= property.y1; ++y) {
      EXPECT_TRUE(InsideBorder(x, y) && ZoneAt(x, y) == 0 && !ItemAt(x, y)) << "land to buy at " << x << "," << y;
    }
  }
}

TEST_F(LayoutFileTest, WallsDoorsAndEquipmentLetTheFarmWork) {
  const Rect &stall = Zone("STALLA"), &nursery = Zone("NURSERY"), &parlour = Zone("MUNGITURA");
  EXPECT_TRUE(nursery.x0 == stall.x1 + 1 && nursery.y0 == stall.y0 && nursery.y1 == stall.y1)
      << "the nursery lies against the stall's x1 side, the passage between them";

  // Each door, and the cell on either side of it, stays free for the cows.
  struct Door {
    int x, y, dy;  // the door cell and the step from outside to inside
  };
  const Door doors[] = {
      {(stall.x0 + stall.x1) / 2, stall.y0, 1},
      {(nursery.x0 + nursery.x1) / 2, nursery.y0, 1},
      {(parlour.x0 + parlour.x1) / 2, parlour.y1, -1},
  };
  for (const Door& door : doors) {
    EXPECT_EQ(ZoneAt(door.x, door.y - door.dy), 1)
        << "door at " << door.x << "," << door.y << " opens onto the pasture";
    for (int step = -1; step <= 1; ++step)
      EXPECT_FALSE(ItemAt(door.x, door.y + step * door.dy)) << door.x << "," << door.y;
  }
  EXPECT_FALSE(ItemAt(stall.x1 - 1, (stall.y0 + stall.y1) / 2)) << "the way to the nursery passage";

  // The nursery's x0 side has no wall of its own: the stall's x1 wall parts them.
  const Rect nurseryWalls{nursery.x0 - 1, nursery.y0, nursery.x1, nursery.y1};
  std::vector<int> troughZones;
  for (const Item& item : items) {
    const int zone = ZoneAt(item.x, item.y);
    const std::vector<int>& allowed = kItemZones.at(item.keyword);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), zone), allowed.end())
        << item.keyword << " at " << item.x << "," << item.y << " stands in zone " << zone;
    if (zone >= 2 && zone <= 4) {
      const Rect& walls = zone == 2 ? stall : zone == 3 ? nurseryWalls : parlour;
      EXPECT_TRUE(walls.HoldsInside(item.x, item.y))
          << item.keyword << " at " << item.x << "," << item.y << " stands on a wall";
    }
    if (item.keyword == "ABBEVERATOIO") troughZones.push_back(zone);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [&](const Item& i) { return i.x == item.x && i.y == item.y; }),
              1)
        << "two items at " << item.x << "," << item.y;
  }
  for (int zone : {1, 2}) {
    EXPECT_NE(std::find(troughZones.begin(), troughZones.end(), zone), troughZones.end())
        << "cows find water only in their own zone: a drinking trough is needed in zone " << zone;
  }
}

}  // namespace
