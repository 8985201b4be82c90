// The draws that make a healthy cow ill, under a fixed seed: each compares
// the next percentage the generator gives with its own chance, so setting
// the chance just either side of that percentage tells the chance used and
// the comparison made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/engine/Random.h"
#include "game/farm/tests/CowFixture.h"

namespace {

class DiseaseDrawTest : public CowTestBase {
 protected:
  static void Reseed() { Seed(17, 5, 3, 2, 9); }

  // The percentage the next draw gives; the generator is left to draw it
  // again.
  static float NextPercent() {
    Reseed();
    const float x = RandomFloat(0.0f, 100.0f);
    Reseed();
    return x;
  }

  // A healthy cow on the cell, which gets that zone, grass and dirt.
  std::unique_ptr<Cow> CowOn(Zone zone, float grass, float dirt = 0.0f) {
    std::unique_ptr<Cow> cow = Bruna(30);
    MapCell& cell = *world.MutableCell(cow->Cell());
    cell.zone = static_cast<int32_t>(zone);
    cell.grass = grass;
    cell.dirt = dirt;
    return cow;
  }
};

// Just below or at the percentage drawn, and just above it.
constexpr float kBelow = -0.01f;
constexpr float kAbove = 0.01f;

TEST_F(DiseaseDrawTest, AfterMilkingTheUdderDiseaseComesAtOrBelowTheChanceOfTheWayOfMilking) {
  const float x = NextPercent();
  // Machine milking draws on the fifth chance; hand milking on the one of
  // the farmer's skill level, 0 to 3.
  for (int32_t i = 1; i <= Cow::kMachineMilking; ++i) {
    for (const float offset : {kBelow, 0.0f}) {
      std::unique_ptr<Cow> cow = Bruna(30);
      for (float& chance : gameParams.PROB_MALATTIA_MAMMELLE) chance = 100.0f;
      gameParams.PROB_MALATTIA_MAMMELLE[static_cast<size_t>(i - 1)] = x + offset;
      Reseed();
      cow->UdderDiseaseDraw(i);
      EXPECT_EQ(cow->disease, offset < 0.0f ? Cow::kHealthy : Cow::kUdderDisease) << "chance " << i << " " << offset;
      EXPECT_EQ(cow->monthsIll, 0);
    }
  }
}

TEST_F(DiseaseDrawTest, ParasitesComeFromThePastureAndFromStallFodderLessOftenTheBetterItIs) {
  const float x = NextPercent();
  gameParams.DECR_PROB_PARASSITOSI_MANGIME_BUONO = 10.0f;
  const struct Case {
    const char* name;
    float pasture;     // PROB_PARASSITOSI_PASCOLO
    float poorFodder;  // PROB_PARASSITOSI_MANGIME_SCARSO
    float goodShare;   // of the trough, for a fodder draw; -1: the pasture draw
    bool ill;
  } cases[] = {
      {"grazing, chance just above", x + kAbove, 100.0f, -1.0f, true},
      {"grazing, chance at the draw", x, 100.0f, -1.0f, false},
      {"poor fodder, chance just above", 0.0f, x + kAbove, 0.0f, true},
      {"poor fodder, chance at the draw", 100.0f, x, 0.0f, false},
      // Half good fodder takes 5 off the chance.
      {"half good fodder, just above", 0.0f, x + 5.0f + kAbove, 0.5f, true},
      {"half good fodder, just below", 100.0f, x + 5.0f + kBelow, 0.5f, false},
      {"good fodder, just above", 0.0f, x + 10.0f + kAbove, 1.0f, true},
  };
  for (const Case& c : cases) {
    gameParams.PROB_PARASSITOSI_PASCOLO = c.pasture;
    gameParams.PROB_PARASSITOSI_MANGIME_SCARSO = c.poorFodder;
    std::unique_ptr<Cow> cow = Bruna(30);
    Reseed();
    if (c.goodShare < 0.0f) {
      cow->PastureParasiteDraw();
    } else {
      cow->FodderParasiteDraw(c.goodShare);
    }
    EXPECT_EQ(cow->disease, c.ill ? Cow::kParasites : Cow::kHealthy) << c.name;
  }
}

TEST_F(DiseaseDrawTest, RespiratoryDiseaseComesFromThinGrassAndFromWhereAFarmerLetsTheCowGo) {
  const float x = NextPercent();
  gameParams.INCR_PROB_MALATTIA_RESPIRATORIA_CONCIME = 1.0f;
  const struct Case {
    const char* name;
    bool putDown;  // else the end of a wandering period
    Zone zone;
    float grass;
    float dirt;
    float chance;  // PROB_MALATTIA_RESPIRATORIA
    int32_t spreads;
    bool ill;
  } cases[] = {
      {"wandering on thin grass, just above", false, Zone::Property, 3.9f, 0.0f, x + kAbove, 0, true},
      {"wandering on thin grass, at the draw", false, Zone::Property, 3.9f, 0.0f, x, 0, false},
      {"wandering on enough grass", false, Zone::Property, 4.0f, 0.0f, 100.0f, 0, false},
      // Each spreading of manure adds 1 to the chance on the pasture.
      {"put down on thin pasture after two spreadings", true, Zone::Property, 3.9f, 0.0f, x - 2.0f + kAbove, 2, true},
      {"put down on thin pasture after one spreading", true, Zone::Property, 3.9f, 0.0f, x - 2.0f + kAbove, 1, false},
      {"put down on enough grass", true, Zone::Property, 4.0f, 0.0f, 100.0f, 0, false},
      // Manure counts on the pasture alone.
      {"put down on a dirty stall floor", true, Zone::Stall, 0.0f, 1.5f, x + kAbove, 0, true},
      {"put down on a dirty stall floor, spreadings", true, Zone::Stall, 0.0f, 1.5f, x, 50, false},
      {"put down on a dirty nursery floor", true, Zone::Nursery, 0.0f, 1.5f, x + kAbove, 0, true},
      {"put down on a stall floor clean enough", true, Zone::Stall, 0.0f, 1.0f, 100.0f, 0, false},
  };
  for (const Case& c : cases) {
    gameParams.PROB_MALATTIA_RESPIRATORIA = c.chance;
    farm.manureSpreads = c.spreads;
    std::unique_ptr<Cow> cow = CowOn(c.zone, c.grass, c.dirt);
    Reseed();
    if (c.putDown) {
      cow->PutDownRespiratoryDraw(farm);
    } else {
      cow->WanderRespiratoryDraw();
    }
    EXPECT_EQ(cow->disease, c.ill ? Cow::kRespiratoryDisease : Cow::kHealthy) << c.name;
  }
}

TEST_F(DiseaseDrawTest, AnIllCowCatchesNothingElse) {
  for (float& chance : gameParams.PROB_MALATTIA_MAMMELLE) chance = 100.0f;
  gameParams.PROB_PARASSITOSI_PASCOLO = gameParams.PROB_PARASSITOSI_MANGIME_SCARSO = 100.0f;
  gameParams.PROB_MALATTIA_RESPIRATORIA = 100.0f;
  std::unique_ptr<Cow> cow = CowOn(Zone::Property, 0.0f);
  cow->SetDisease(Cow::kUdderDisease);
  cow->monthsIll = 2;
  const std::function<void()> draws[] = {
      [&] { cow->UdderDiseaseDraw(Cow::kMachineMilking); },
      [&] { cow->PastureParasiteDraw(); },
      [&] { cow->FodderParasiteDraw(0.0f); },
      [&] { cow->WanderRespiratoryDraw(); },
      [&] { cow->PutDownRespiratoryDraw(farm); },
  };
  for (const auto& draw : draws) draw();
  EXPECT_EQ(cow->disease, Cow::kUdderDisease);
  EXPECT_EQ(cow->monthsIll, 2) << "the illness goes on";
}

}  // namespace
