/*
 * Checks that GameParams::Parse turns the text of Params.txt into the right values in the global
 * gameParams record. A case feeds it text, then reads the record and the reports the fixture's
 * capture collected. Record and capture both keep what earlier calls left, so loops that need a
 * fresh start reset the one and clear the other themselves. The cases run from key matching and
 * number reading through derived values and line splitting to lines that are refused.
 */
#include "game/data/GameParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <string>

#include "game/data/tests/DataFiles.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each case parses on a zeroed record. The food-to-milk ratio is set up front,
// so that a missing one is not reported in every case.
class GameParamsTest : public ::testing::Test {
 protected:
  // gameParams is global, so it is cleared on both sides of a case: before, to start from zeros,
  // and after, to leave nothing to other tests in the same program.
  void SetUp() override { GameParams::Reset(); }
  void TearDown() override { GameParams::Reset(); }

  // The ratio line goes first, so the lines under test meet a record that already holds it. Cases
  // that bring their own ratio call GameParams::Parse directly.
  void Parse(const std::string& lines) { GameParams::Parse("UNITA_CIBO_PER_UNITA_LATTE=2\r\n" + lines); }

  // Reports add up over all Parse calls of one case; a loop that counts them per row has to clear
  // the list first.
  ErrorCapture errors;
};

// Compares bytes, so a change in any field shows without the test naming it. This is stricter than
// comparing floats: 0 and -0 count as different.
bool SameRecord(const GameParams& a, const GameParams& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(GameParamsTest, FullFileSetsEveryKey) {
  GameParams::Parse(ReadTestFile("Params.txt"));
  EXPECT_THAT(ReportTexts(errors), IsEmpty()) << "every line of the full file names a known key";

  const GameParams& p = gameParams;
  EXPECT_EQ(p.BITS_PER_PIXEL, 16);
  EXPECT_FLOAT_EQ(p.UNITA_CIBO_PER_UNITA_LATTE, 2.5f);
  // Derived, not read from a line of its own: water per milk over food per milk, here 4 / 2.5 =
  // 1.6.
  EXPECT_FLOAT_EQ(p.waterPerFood, 4.0f / 2.5f);
  EXPECT_FLOAT_EQ(p.EURO_INIZIALI, 25000);
  EXPECT_FLOAT_EQ(p.COSTO_TERRENO, 1500);
  EXPECT_FLOAT_EQ(p.MAX_LATTE_MUCCA_CONTIENE, 30);
  EXPECT_THAT(p.purchasePrice, ElementsAre(1100, 1200, 1300, 1000));
  // Derived from the purchase price at the same index: 0.2 x 1300 = 260.
  EXPECT_FLOAT_EQ(p.baseValue[2], 260);
  EXPECT_FLOAT_EQ(p.MAX_LATTE_SILOS, 1500);
  EXPECT_FLOAT_EQ(p.CAPACITA_LATTE_CAMION, 2000);
  EXPECT_THAT(p.PROB_MALATTIA_MAMMELLE, ElementsAre(8, 6, 4.5f, 3, 1.5f));
  EXPECT_THAT(p.CRESCITA_ERBA, ElementsAre(1, 2, 5, 9, 12, 10, 6, 5, 8, 6, 3, 1));
  EXPECT_FLOAT_EQ(p.INCR_PROB_MALATTIA_RESPIRATORIA_CONCIME, 0.05f);
  EXPECT_FLOAT_EQ(p.VAR_UMORE_MUCCHE_NOTTE, 0.0005f);
  EXPECT_FLOAT_EQ(p.TASSA_SEMESTRALE_FRISONE, 25);
  EXPECT_EQ(p.STATO_GRAV_PRIME_MUCCHE, 4);
  EXPECT_EQ(p.MIN_RITARDO_RANDOM_FX, 600);
  EXPECT_EQ(p.MAX_RITARDO_RANDOM_FX, 2400);
}

// Parses the full file as it stands and again in lower case; both runs must give the same bytes.
TEST_F(GameParamsTest, KeysMatchWhateverTheirCase) {
  const std::string file = ReadTestFile("Params.txt");
  GameParams::Parse(file);
  // A copy, because the Reset below clears gameParams itself.
  const GameParams upper = gameParams;

  std::string lower = file;
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can have for bytes above 127.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  GameParams::Reset();
  GameParams::Parse(lower);

  EXPECT_TRUE(SameRecord(gameParams, upper));
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

TEST_F(GameParamsTest, IndexedKeysFillTheirElement) {
  // Indexes count from 1 in the file and from 0 in the array, so (3) lands in element 2. The same
  // 2.5 becomes 2 for CRESCITA_ERBA, which reads integers, and stays 2.5 for
  // PROB_MALATTIA_MAMMELLE.
  Parse("CRESCITA_ERBA(3)=2.5\r\nPROB_MALATTIA_MAMMELLE(2)=2.5\r\nCRESCITA_ERBA(12)=7\r\n");
  EXPECT_THAT(gameParams.CRESCITA_ERBA, ElementsAre(0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 7)) << "integer values";
  EXPECT_THAT(gameParams.PROB_MALATTIA_MAMMELLE, ElementsAre(0, 2.5f, 0, 0, 0));
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

TEST_F(GameParamsTest, PurchasePricesDeriveTheMarketValue) {
  // COSTO_JERSEY comes twice on purpose: values derived from the first price, 5, must not survive
  // the second, 600.
  Parse("COSTO_FRISONA=1000\r\nCOSTO_TORO=1000\r\nCOSTO_JERSEY=5\r\nCOSTO_JERSEY=600\r\n");
  const GameParams& p = gameParams;
  EXPECT_FLOAT_EQ(p.purchasePrice[3], 1000);
  EXPECT_FLOAT_EQ(p.baseValue[3], 200);
  // The value climbs from 0.2 to 0.7 of the price in 12 months: (700 - 200) / 12 = 41.67. The
  // tolerance covers the rounding of the expected number to two decimals.
  EXPECT_NEAR(p.monthlyGrowth[3], 41.67f, 0.005f);
  EXPECT_FLOAT_EQ(p.monthlyDecline[3], 25);

  EXPECT_FLOAT_EQ(p.baseValue[0], 200);
  // A bull takes 24 months for the same climb: (700 - 200) / 24 = 20.83.
  EXPECT_NEAR(p.monthlyGrowth[0], 20.83f, 0.005f);
  EXPECT_NEAR(p.monthlyDecline[0], 18.18f, 0.005f);
  EXPECT_NEAR(p.baseValue[0] + 24 * p.monthlyGrowth[0], 700, 0.01f) << "a bull at 24 months: 0.7 x its price";

  EXPECT_FLOAT_EQ(p.baseValue[2], 120) << "a later price line recomputes the values";
  // With the later price of 600: (420 - 120) / 12 = 25.
  EXPECT_NEAR(p.monthlyGrowth[2], 25, 0.001f);
  EXPECT_FLOAT_EQ(p.baseValue[1], 0) << "a breed without a price keeps zeros";
}

// The number at the start of the value counts and the rest is ignored, so "7KG" gives 7 and
// "1.5.2" gives 1.5. "0X10" gives 0, not 16, as hexadecimal is not read, and "1E-50", too small
// for a float, becomes 0.
TEST_F(GameParamsTest, ValuesReadAsFloats) {
  const struct {
    const char* value;
    float expected;
  } cases[] = {
      {"12.5", 12.5f}, {"  -3", -3}, {"+4", 4},   {"1E3", 1000}, {".5", 0.5f}, {"7KG", 7},   {"1.5.2", 1.5f},
      {"", 0},         {"ABC", 0},   {"0X10", 0}, {"+-5", 0},    {"- 5", 0},   {"1E-50", 0}, {"\t2", 2},
  };
  for (const auto& c : cases) {
    GameParams::Reset();
    Parse(std::string("EURO_INIZIALI=") + c.value + "\r\n");
    EXPECT_EQ(gameParams.EURO_INIZIALI, c.expected) << '"' << c.value << '"';
  }
  EXPECT_THAT(ReportTexts(errors), IsEmpty()) << "a value that is no number stores 0 without a report";
}

// Reading stops at the first character that is no digit: "2.9" is cut to 2, not rounded, and "1E3"
// gives 1, not 1000. Values out of range stop at the int32_t limits instead of wrapping.
TEST_F(GameParamsTest, IntegerKeysReadBase10Integers) {
  const struct {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"2.9", 2},
      {" -7", -7},
      {"+12", 12},
      {"X", 0},
      {"1E3", 1},
      {"99999999999", std::numeric_limits<int32_t>::max()},
      {"-99999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& c : cases) {
    GameParams::Reset();
    // The same text goes to an int32_t field and to a float field filled from an integer, so both
    // must follow the same rules.
    Parse(std::string("MIN_RITARDO_RANDOM_FX=") + c.value + "\r\nCRESCITA_ERBA(1)=" + c.value + "\r\n");
    EXPECT_EQ(gameParams.MIN_RITARDO_RANDOM_FX, c.expected) << c.value;
    // The expected value is cast as well because a float cannot hold 2147483647 exactly; it
    // becomes 2147483648.
    EXPECT_EQ(gameParams.CRESCITA_ERBA[0], static_cast<float>(c.expected)) << c.value;
  }
}

TEST_F(GameParamsTest, LinesThatSetNothingAreReportedAndChangeNothing) {
  const char* lines[] = {
      "# costi in euro",
      "COSTO_TORO 1000",
      " EURO_INIZIALI=5",  // no blank before a key
      "EURO=5",
      "CRESCITA_ERBA(0)=4",
      "CRESCITA_ERBA(13)=4",
      "CRESCITA_ERBA(-1)=4",
      "CRESCITA_ERBA(X)=4",
      "PROB_MALATTIA_MAMMELLE(6)=4",
      "CRESCITA_ERBA(3)",  // index without a value
      "crescita_erba(99999999999)=4",
  };
  // The baseline holds what the fixture's ratio line sets. Each later Parse repeats that line, so
  // any difference comes from the line under test.
  Parse("");
  const GameParams untouched = gameParams;
  for (const char* line : lines) {
    errors.reports.clear();
    Parse(std::string(line) + "\r\n");
    // The report quotes the line in upper case, which the lower-case row at the end of the list
    // brings out.
    std::string upper = line;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_THAT(ReportTexts(errors), ElementsAre("Error in Params.txt\n" + upper)) << line;
    EXPECT_TRUE(SameRecord(gameParams, untouched)) << line;
  }
}

TEST_F(GameParamsTest, ParsingGoesOnAfterABadLineAndSkipsEmptyLines) {
  // The run of empty lines gives no report; only the comment line does, and the price after it
  // still replaces the 10.
  Parse("COSTO_SILOS=10\r\n#commento\r\n\r\n\r\nCOSTO_SILOS=20\r\nCOSTO_PAGLIA=3\r\n");
  EXPECT_THAT(ReportTexts(errors), ElementsAre("Error in Params.txt\n#COMMENTO"));
  EXPECT_FLOAT_EQ(gameParams.COSTO_SILOS, 20) << "a key given twice keeps its later value";
  EXPECT_FLOAT_EQ(gameParams.COSTO_PAGLIA, 3);
}

// CR, LF or a mix of them ends a line. The extra CR in CR CR LF must neither stick to the value
// nor cause a report.
TEST_F(GameParamsTest, LineEndings) {
  const struct {
    const char* text;
    const char* what;
  } cases[] = {
      {"COSTO_SILOS=1\r\nCOSTO_PAGLIA=2", "a last line without CR LF"},
      {"COSTO_SILOS=1\rCOSTO_PAGLIA=2\r\n", "a lone CR"},
      {"COSTO_SILOS=1\nCOSTO_PAGLIA=2\n", "LF alone"},
      {"COSTO_SILOS=1\r\r\nCOSTO_PAGLIA=2\r\n", "CR CR LF"},
  };
  for (const auto& c : cases) {
    GameParams::Reset();
    Parse(c.text);
    EXPECT_FLOAT_EQ(gameParams.COSTO_SILOS, 1) << c.what;
    EXPECT_FLOAT_EQ(gameParams.COSTO_PAGLIA, 2) << c.what;
  }
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

TEST_F(GameParamsTest, ALineLongerThanTheLineBufferIsReportedCutAndSkipped) {
  // The key, '=' and digit take 13 characters, and the blanks fill the line up to 255 without
  // changing the value.
  const std::string longest = "COSTO_SILOS=7" + std::string(255 - 13, ' ');
  const std::string tooLong = "COSTO_PAGLIA=8" + std::string(242, '0');  // 256 characters
  Parse(longest + "\r\n" + tooLong + "\r\nCOSTO_FREEZER=9\r\n");
  EXPECT_FLOAT_EQ(gameParams.COSTO_SILOS, 7) << "255 characters still fit";
  EXPECT_FLOAT_EQ(gameParams.COSTO_PAGLIA, 0);
  EXPECT_FLOAT_EQ(gameParams.COSTO_FREEZER, 9);
  ASSERT_EQ(errors.reports.size(), 1u);
  // The limit of 255 holds for the whole report: its heading takes 20 characters, which leaves 235
  // of the line.
  EXPECT_EQ(errors.reports[0].text, ("Error in Params.txt\n" + tooLong).substr(0, 255));
}

TEST_F(GameParamsTest, AZeroByteEndsTheText) {
  // The length is passed because the constructor would otherwise stop at the zero byte: 15
  // characters before it, the zero, and 16 after it make 32.
  Parse(std::string("COSTO_SILOS=1\r\n\0COSTO_PAGLIA=2\r\n", 32));
  EXPECT_FLOAT_EQ(gameParams.COSTO_SILOS, 1);
  EXPECT_FLOAT_EQ(gameParams.COSTO_PAGLIA, 0);
  EXPECT_THAT(ReportTexts(errors), IsEmpty());
}

// A value that is no finite number would spread NaN through the farm: the
// file is reported damaged and the key keeps what it had.
TEST_F(GameParamsTest, AValueThatIsNoFiniteNumberIsReportedAndNotTaken) {
  const char* lines[] = {
      "COSTO_SILOS=NAN",   "COSTO_SILOS=inf", "COSTO_SILOS=-Infinity",         "COSTO_SILOS=1E39",
      "COSTO_SILOS=-1E39", "COSTO_TORO=nan",  "PROB_MALATTIA_MAMMELLE(2)=INF",
  };
  for (const char* line : lines) {
    GameParams::Reset();
    errors.reports.clear();
    // Good values come first in the same text, so a refused line that stored anything, even a 0,
    // would show below.
    Parse("COSTO_SILOS=5\r\nCOSTO_TORO=1000\r\nPROB_MALATTIA_MAMMELLE(2)=3\r\n" + std::string(line) + "\r\n");
    std::string upper = line;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_EQ(errors.reports.size(), 1u) << line;
    // The code differs from that of an unknown line, so ReportTexts, which expects kErrorGeneral,
    // cannot be used here.
    EXPECT_EQ(errors.reports[0].code, kErrorFileInvalid) << line;
    EXPECT_EQ(errors.reports[0].text, "Params.txt: valore non ammesso\n" + upper) << line;
    EXPECT_FLOAT_EQ(gameParams.COSTO_SILOS, 5) << line;
    EXPECT_FLOAT_EQ(gameParams.purchasePrice[0], 1000) << line;
    // The derived value has to outlast the refused price too: 0.2 x 1000 = 200.
    EXPECT_FLOAT_EQ(gameParams.baseValue[0], 200) << line;
    EXPECT_FLOAT_EQ(gameParams.PROB_MALATTIA_MAMMELLE[1], 3) << line;
  }
}

TEST_F(GameParamsTest, WaterPerFoodNeedsAFiniteRatio) {
  // Both ratios are given here, without the fixture's line: 3 / 1.5 = 2.
  GameParams::Parse("UNITA_ACQUA_PER_UNITA_LATTE=3\r\nUNITA_CIBO_PER_UNITA_LATTE=1.5\r\n");
  EXPECT_FLOAT_EQ(gameParams.waterPerFood, 2);
  EXPECT_THAT(ReportTexts(errors), IsEmpty());

  // Zero cannot divide at all. 1E-45 is read as a tiny float above zero, but 3E38 divided by it is
  // far beyond the largest float, so testing the ratio for zero alone would not be enough.
  for (const char* food : {"0", "1E-45"}) {
    GameParams::Reset();
    errors.reports.clear();
    GameParams::Parse(std::string("UNITA_ACQUA_PER_UNITA_LATTE=3E38\r\nUNITA_CIBO_PER_UNITA_LATTE=") + food);
    EXPECT_EQ(gameParams.waterPerFood, 0) << food;
    ASSERT_EQ(errors.reports.size(), 1u) << food;
    EXPECT_EQ(errors.reports[0].code, kErrorFileInvalid) << food;
    EXPECT_THAT(errors.reports[0].text, ::testing::StartsWith("Params.txt: valore non ammesso\n")) << food;
    EXPECT_THAT(errors.reports[0].text, ::testing::HasSubstr("UNITA_CIBO_PER_UNITA_LATTE")) << food;
  }
}

}  // namespace
