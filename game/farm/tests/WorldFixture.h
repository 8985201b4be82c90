#pragma once

// A fresh World, obstacle grid, parameters and random seed for every test,
// and a layout builder that records what the layout asked of it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/GameParams.h"
#include "game/engine/EngineState.h"
#include "game/engine/MapView.h"
#include "game/engine/Random.h"
#include "game/farm/World.h"
#include "game/farm/WorldLayout.h"
#include "game/farm/pathfind/PathFind.h"
#include "tests/kit/ErrorCapture.h"

struct PlacedByLayout {
  BuildingType type;
  CellPos anchor;
  friend bool operator==(const PlacedByLayout&, const PlacedByLayout&) = default;
};

// Places each item as a one-cell blocking item, as a purchase would, and
// notes the walled areas it was asked for.
class RecordingBuilder : public LayoutBuilder {
 public:
  void PlaceItem(BuildingType type, CellPos anchor) override {
    placed.push_back({type, anchor});
    world.MarkBlocked(anchor, 1, 1, true);
    world.MarkOccupied(anchor, 1, 1, true);
    world.AddItem(std::make_unique<WorldItem>(type, anchor));
  }
  void BuildWalledArea(Zone zone) override { areas.push_back(zone); }

  std::vector<PlacedByLayout> placed;
  std::vector<Zone> areas;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    ClearWorld();
    GameParams::Reset();
    gameParams.MAX_UNITA_ERBA_PER_UNITA_TERRENO = 7.0f;  // one picture per unit of grass
    gameParams.COSTO_TERRENO = 1000.0f;
    mapView.Reset();
    Seed(1, 2, 3, 4, 5);
  }
  void TearDown() override {
    ClearWorld();
    GameParams::Reset();
    ResetEngineState();
  }

  static MapCell& Cell(CellPos c) { return *world.MutableCell(c); }
  static bool GridBlocked(CellPos c) {
    const PathPoint g = ToPathGrid(c);
    return pathGrid.IsBlocked(g.x, g.y);
  }

  ErrorCapture errors;
  RecordingBuilder builder;
};
