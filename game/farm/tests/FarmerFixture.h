#pragma once

// The small farm of the activity tests with hired farmers on it: their six
// picture sets on disk (each set its own width, so a test can tell which one
// a farmer shows), the parameters of their work, the stores they fetch from,
// and a clock that runs the herd and the farmers as the game does.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/farm/Building.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/tests/CowActivityFixture.h"

class FarmerTest : public CowActivityTest {
 protected:
  static constexpr const char *kFarmerSets[6] = {"Cammina", "CammFieno", "CammSecVuo", "CammSecPie", "Scopa", "Munge"};

  void SetUp() override {
    CowActivityTest::SetUp();
    for (int32_t set = 0; set < 6; ++set) WriteFarmerSet(set);
    SetFarmerParams();
  }

  static void SetFarmerParams() {
    gameParams.MAX_CIBO_MANGIATOIA = 50.0f;
    gameParams.MAX_PAGLIA_GIACIGLIO = 12.0f;
    gameParams.MAX_LATTE_FREEZER = 150.0f;
    gameParams.MAX_CIBO_TRASPORTATO = 30.0f;
    gameParams.INCR_MAX_CIBO_TRASPORTATO = 25.0f;
    gameParams.MAX_LATTE_TRASPORTATO = 40.0f;
    gameParams.MAX_PAGLIA_TRASPORTATA = 36.0f;
    gameParams.VELOCITA_FATTORE_MUNGE = 0.02f;
    gameParams.INCR_VELOCITA_FATTORE_MUNGE = 0.01f;
    gameParams.VELOCITA_FATTORE_PULISCE = 0.01f;
    gameParams.INCR_VELOCITA_FATTORE_PULISCE = 0.005f;
    gameParams.AFFINITA_FATTORE_MUCCHE = 1.0f;
    gameParams.INCR_AFFINITA_FATTORE_MUCCHE = 0.5f;
    gameParams.STIPENDIO_FATTORE = 150.0f;
    gameParams.INCR_STIPENDIO_FATTORE = 10.0f;
    gameParams.COSTO_UPGRADE_TRASPORTO = 250.0f;
    gameParams.COSTO_UPGRADE_MUNGITURA = 350.0f;
    gameParams.COSTO_UPGRADE_PULITURA = 200.0f;
    gameParams.COSTO_UPGRADE_AFFINITA = 300.0f;
    gameParams.VALORE_LATTE_MALATE = 0.1f;
  }

  // Each set's frames are its own width: 4 + 2 × set.
  void WriteFarmerSet(int32_t set) const {
    const int32_t width = 4 + 2 * set;
    TestOffsets offsets;
    offsets.frames = {{-width / 2, -5}, {-width / 2, -5}};
    const std::string prefix = std::string(kFarmerSets[set]) + "_";
    for (int32_t d = 1; d <= 8; ++d) {
      WriteAnimation("Fattori/" + std::string(kFarmerSets[set]) + "/" + std::to_string(d), prefix, offsets,
                     {SolidBmp(width, 6, {40, 40, 200}), SolidBmp(width, 6, {200, 200, 40})});
    }
  }

  static int32_t ShownSet(const Farmer &farmer) {
    const Animation::Frame *frame = farmer.sprite.animation ? farmer.sprite.animation->CurrentFrame() : nullptr;
    return frame ? (frame->width - 4) / 2 : -1;
  }

  // A farmer hired on the cell, as the game hires him.
  Farmer &Hire(CellPos c) {
    const WorldPoint p = At(c);
    Farmer *farmer = ::AddFarmer(farm, p.x, p.y);
    EXPECT_NE(farmer, nullptr);
    return *farmer;
  }

  // A store (hay barn, straw stack, depot, ...) of w × h cells as bought.
  static Building &PlaceStore(BuildingType type, CellPos at, int32_t w, int32_t h) {
    auto item = std::make_unique<Building>(type, at);
    item->footprintWidth = w;
    item->footprintHeight = h;
    item->MarkFootprint(true);
    return *AsBuilding(world.Item(world.AddItem(std::move(item))));
  }

  // One simulation step: the clock, every cow and then every farmer, each
  // list from the last to the first; the map counts as unchanged afterwards.
  void Step() {
    calendar.Advance();
    for (int32_t i = static_cast<int32_t>(accounts.cowCount) - 1; i >= 0; --i) farm.CowAt(i)->Update(farm);
    for (int32_t i = static_cast<int32_t>(accounts.farmerCount) - 1; i >= 0; --i) farm.FarmerAt(i)->Update(farm);
    world.mapChanged = 0;
  }

  // Steps until done holds; the number of steps taken, failing the test
  // when maxSteps were not enough.
  int32_t StepUntil(const std::function<bool()> &done, int32_t maxSteps, const char *what) {
    int32_t steps = 0;
    while (!done() && steps < maxSteps) {
      Step();
      ++steps;
    }
    EXPECT_TRUE(done()) << what << ": not reached in " << maxSteps << " steps";
    return steps;
  }
};
