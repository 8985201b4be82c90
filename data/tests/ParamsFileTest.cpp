// The delivered Params.txt: every key set, and the relations between its
// values that the farm's balance rests on (data/README.md gives the reasoning).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "data/tests/AuthoredFiles.h"
#include "game/data/GameParams.h"
#include "tests/kit/ErrorCapture.h"

namespace {

// What a cow eats in one game day: it eats 0.002 units per clock second at a
// trough (twice that while grazing, half the time) for most of the 14 daytime
// hours; walking to water takes the rest. 60 is the low end of what a cow
// manages, so the relations below hold for a cow kept less than well.
constexpr float kFoodPerDay = 60;
constexpr float kStrawPerNight = 0.0002f * 10 * 3600;  // a lying cow wears its bed for the 10 night hours

class ParamsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameParams::Reset();
    GameParams::Parse(SourceFile("Params.txt"));
  }
  void TearDown() override { GameParams::Reset(); }

  static float MilkPerDay() { return kFoodPerDay / gameParams.UNITA_CIBO_PER_UNITA_LATTE; }

  ErrorCapture errors;
  const GameParams& p = gameParams;
};

TEST_F(ParamsFileTest, EveryLineSetsAKeyAndEveryKeyIsSet) {
  for (const ErrorReport& report : errors.reports) ADD_FAILURE() << report.text;
  // Every field is a 4-byte number, and no value of the file is 0: a field
  // still 0 is a key the file lacks.
  static_assert(sizeof(GameParams) % sizeof(uint32_t) == 0);
  for (size_t offset = 0; offset < sizeof(GameParams); offset += sizeof(uint32_t)) {
    uint32_t bits;
    std::memcpy(&bits, reinterpret_cast<const char*>(&p) + offset, sizeof bits);
    EXPECT_NE(bits & 0x7FFFFFFF, 0u) << "the field at byte " << offset << " of GameParams is still 0";
  }
}

TEST_F(ParamsFileTest, MilkPaysForTheCow) {
  const float hayPerUnit = p.COSTO_MANGIME_BUONO / 100;
  const float breedMilkValue[4] = {0, p.VALORE_LATTE_BRUNE, p.VALORE_LATTE_JERSEY, p.VALORE_LATTE_FRISONE};
  const float breedTax[4] = {0, p.TASSA_SEMESTRALE_BRUNE, p.TASSA_SEMESTRALE_JERSEY, p.TASSA_SEMESTRALE_FRISONE};
  for (int breed = 1; breed <= 3; ++breed) {
    SCOPED_TRACE(breed);
    // A producing cow fed on the best hay earns more than its food, the
    // monthly fall of its market value and its share of the yearly tax.
    const float dailyGain = MilkPerDay() * breedMilkValue[breed] - kFoodPerDay * hayPerUnit - p.monthlyDecline[breed] -
                            breedTax[breed] / 12;
    EXPECT_GT(dailyGain, 0);
  }
  EXPECT_GT(p.VALORE_LATTE_MALATE / p.UNITA_CIBO_PER_UNITA_LATTE, hayPerUnit)
      << "even an ill cow's milk is worth its hay";
  EXPECT_GT(p.COSTO_MANGIME_SPECIALE / 10, p.VALORE_LATTE_FRISONE / p.UNITA_CIBO_PER_UNITA_LATTE)
      << "the nursery's special fodder is for curing, dearer than the milk it makes";
  EXPECT_GT(3 * MilkPerDay() * p.VALORE_LATTE_BRUNE, p.STIPENDIO_FATTORE)
      << "the three Bruna cows of a new game pay the first farmer";
  EXPECT_GE(p.VALORE_LATTE_INIZIALE, p.VALORE_LATTE_BRUNE) << "the first price is fair to the starting herd";
}

TEST_F(ParamsFileTest, QuotaAndPrizeCanBeMet) {
  EXPECT_LT(p.PRODUZIONE_LATTE_MINIMA, p.PRODUZIONE_LATTE_PREMIO);
  EXPECT_LT(p.PRODUZIONE_LATTE_PREMIO, p.PRODUZIONE_LATTE_MASSIMA) << "the prize is won without a fine";
  EXPECT_LE(p.PRODUZIONE_LATTE_PREMIO, 24 * p.MAX_LATTE_SILOS) << "the prize's milk fits the silos";
  EXPECT_LE(p.VALORE_LATTE_PREMIO, p.VALORE_LATTE_FRISONE) << "the best breed reaches the prize's quality";
  EXPECT_GT(p.VALORE_LATTE_PREMIO, (100 - p.PERC_MALUS_3_RAZZE) / 100 * p.VALORE_LATTE_FRISONE)
      << "keeping all three breeds rules the prize out";
  EXPECT_LT(p.VALORE_LATTE_MALATE, p.VALORE_LATTE_BRUNE);
  EXPECT_LT(p.VALORE_LATTE_BRUNE, p.VALORE_LATTE_JERSEY);
  EXPECT_LT(p.VALORE_LATTE_JERSEY, p.VALORE_LATTE_FRISONE) << "the quality indicator takes Frisona milk as the best";
  // A parked vehicle loads 1/1500 of its capacity per clock second for the
  // 1800 seconds from 8:00 to 8:30: the lorry clears a day at the quota.
  EXPECT_LT(p.CAPACITA_LATTE_APE, p.CAPACITA_LATTE_FURGONE);
  EXPECT_LT(p.CAPACITA_LATTE_FURGONE, p.CAPACITA_LATTE_CAMION);
  EXPECT_GE(p.CAPACITA_LATTE_CAMION * 1800 / 1500, p.PRODUZIONE_LATTE_MASSIMA);
}

TEST_F(ParamsFileTest, CapacitiesFitTheWork) {
  EXPECT_GE(p.MAX_LATTE_TRASPORTATO, p.MAX_LATTE_MUCCA_CONTIENE) << "a bucket takes a full udder";
  EXPECT_GE(p.MAX_CIBO_TRASPORTATO, p.MAX_CIBO_MANGIATOIA) << "one trip fills an empty hay trough";
  EXPECT_GE(p.MAX_PAGLIA_TRASPORTATA, p.MAX_PAGLIA_GIACIGLIO) << "one trip fills an empty bed";
  EXPECT_GE(p.MAX_PAGLIA_GIACIGLIO, kStrawPerNight) << "a full bed lasts the night";
  EXPECT_GE(p.MAX_CONCIME_DEPOSITO1, 200) << "the depot can hold a load for disposal";
  EXPECT_GT(p.MAX_CONCIME_DEPOSITO2, p.MAX_CONCIME_DEPOSITO1);
  EXPECT_GT(p.MAX_CIBO_FIENILE2, p.MAX_CIBO_FIENILE1);
  EXPECT_GE(p.MAX_FARMACO_DISPENSA, 1) << "a bought dose fits the cupboard";
  EXPECT_GE(p.STATO_GRAV_PRIME_MUCCHE, 1);
  EXPECT_LE(p.STATO_GRAV_PRIME_MUCCHE, 9) << "the first cows are in one of the nine months of pregnancy";
  EXPECT_LE(p.MIN_RITARDO_RANDOM_FX, p.MAX_RITARDO_RANDOM_FX);
  for (int level = 1; level < 4; ++level) {
    EXPECT_LT(p.PROB_MALATTIA_MAMMELLE[level], p.PROB_MALATTIA_MAMMELLE[level - 1])
        << "each milking course makes hand milking safer";
  }
}

}  // namespace
