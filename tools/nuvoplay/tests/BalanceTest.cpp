// Balance runs on the generated asset sets: each strategy plays a few months
// and the CSV it writes follows the economy's rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/kit/TempFolder.h"
#include "tools/nuvoplay/BalanceRun.h"
#include "tools/nuvoplay/PlayerCli.h"

namespace {

using Row = std::vector<std::string>;

// Cells are split at commas alone, with no quoting, so a value must not hold a comma itself. An
// empty line becomes an empty row, and an empty last cell is dropped: "a,b," gives two cells,
// which the size checks on the rows would notice.
std::vector<Row> ParseCsv(const std::string& text) {
  std::vector<Row> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    Row row;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) row.push_back(cell);
    rows.push_back(row);
  }
  return rows;
}

// A value of the shipped Params.txt.
float Param(const std::string& key) {
  std::ifstream file(std::string(NUVO_DATA_DIR) + "/Params.txt");
  for (std::string line; std::getline(file, line);) {
    // The match has to begin the line and take in the "=", so a key that is merely the start or
    // the tail of another one is passed over. std::stof stops at the first character that is no
    // part of a number, which leaves out a carriage return at the end.
    if (line.rfind(key + "=", 0) == 0) return std::stof(line.substr(key.size() + 1));
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, so a value still has to
  // be returned.
  ADD_FAILURE() << key << " is not in Params.txt";
  return 0.0f;
}

struct CsvRun {
  int status = 0;
  std::vector<Row> rows;  // the header first
  std::string err;
};

// The CSV is written to memory and split up afterwards. Callers check the status before the rows,
// because a run that failed may have left too few of them to index.
CsvRun PlayMonths(const char* strategyName, uint32_t months) {
  PlayOptions options;
  options.pack = std::string(NUVO_ASSET_SETS) + "/truecolour.dat";
  std::string error;
  std::unique_ptr<Strategy> strategy = MakeStrategy(strategyName, "", error);
  std::ostringstream csv, err;
  CsvRun run;
  run.status = PlayBalance(options, *strategy, months, csv, err);
  run.rows = ParseCsv(csv.str());
  run.err = err.str();
  return run;
}

// The order is that of the CSV's columns, counted from 0, so a name indexes a Row directly.
// kStartValue is 11, hence the 12 cells expected of a line.
enum Column {
  kMonth,
  kDate,
  kCash,
  kFarmValue,
  kHerd,
  kMilkSold,
  kMilkPrice,
  kNight,
  kNightCharge,
  kScore,
  kBankrupt,
  kStartValue
};

TEST(BalanceTest, EveryStrategyWritesALineForEachMonthItPlays) {
  constexpr uint32_t kMonths = 3;
  const char* dates[] = {"2003-04", "2003-05", "2003-06"};
  for (const char* name : {"passive", "sensible", "expert", "greedy"}) {
    const CsvRun run = PlayMonths(name, kMonths);
    ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    ASSERT_FALSE(run.rows.empty()) << name;
    EXPECT_EQ(run.rows[0].size(), 12u) << name << ": the header";
    ASSERT_GE(run.rows.size(), 2u) << name << ": no month was written";
    // The size check above makes sure that the last row is a month and not the header. The header
    // also explains the + 1 below: three months make four rows.
    const bool bankrupt = run.rows.back()[kBankrupt] == "1";
    if (bankrupt) {
      EXPECT_LE(run.rows.size(), kMonths + 1) << name << ": the run stops at bankruptcy";
    } else {
      EXPECT_EQ(run.rows.size(), kMonths + 1) << name << ": one line a month";
    }
    for (size_t i = 1; i < run.rows.size(); ++i) {
      const Row& row = run.rows[i];
      ASSERT_EQ(row.size(), 12u) << name << " line " << i;
      EXPECT_EQ(row[kMonth], std::to_string(i)) << name;
      EXPECT_EQ(row[kDate], dates[i - 1]) << name << ": the month the night began";
      EXPECT_EQ(row[kBankrupt], i + 1 < run.rows.size() ? "0" : row[kBankrupt]) << name << ": only the last line";
      EXPECT_GE(std::stof(row[kMilkSold]), 0.0f) << name;
    }
  }
}

TEST(BalanceTest, APassiveFarmPaysItsFarmerAndTheLowMilkFineEveryMonth) {
  const CsvRun run = PlayMonths("passive", 3);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.rows.size(), 4u);
  const float monthly = Param("STIPENDIO_FATTORE") + Param("MULTA_POCO_LATTE");
  float cash = Param("EURO_INIZIALI");
  for (size_t i = 1; i < run.rows.size(); ++i) {
    const Row& row = run.rows[i];
    // The expected cash is carried from month to month, so after month 3 it is the starting money
    // less three times the monthly sum.
    cash -= monthly;
    EXPECT_FLOAT_EQ(std::stof(row[kCash]), cash) << "month " << i << ": one salary and one fine, nothing else";
    EXPECT_EQ(row[kNight], "low_milk_fine") << "without a freezer no milk is stored";
    EXPECT_FLOAT_EQ(std::stof(row[kNightCharge]), Param("MULTA_POCO_LATTE"));
    EXPECT_EQ(row[kMilkSold], "0.00");
    EXPECT_FLOAT_EQ(std::stof(row[kMilkPrice]), Param("VALORE_LATTE_INIZIALE")) << "no sale moves the price";
    EXPECT_EQ(row[kScore], "0") << "the farm is worth less every day";
  }
}

TEST(BalanceTest, TheCommandLineRefusesAnIncompleteOrUnknownBalanceRun) {
  // In order: an unknown strategy, no months, no CSV, zero months, a strategy together with ticks,
  // and balance options without a strategy. Refused arguments give status 2, unlike the 1 of a run
  // that starts and fails.
  const std::vector<std::vector<std::string>> bad = {
      {"--pack", "x.dat", "--strategy", "lazy", "--months", "2", "--csv", "-"},
      {"--pack", "x.dat", "--strategy", "passive", "--csv", "-"},
      {"--pack", "x.dat", "--strategy", "passive", "--months", "2"},
      {"--pack", "x.dat", "--strategy", "passive", "--months", "0", "--csv", "-"},
      {"--pack", "x.dat", "--strategy", "passive", "--months", "2", "--csv", "-", "--ticks", "5"},
      {"--pack", "x.dat", "--months", "2", "--csv", "-", "--ticks", "5"},
  };
  for (const std::vector<std::string>& args : bad) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunNuvoplay(args, in, out, err), 2) << args[3] << " " << args.back();
    EXPECT_FALSE(err.str().empty());
  }
}

// The arguments are complete and the pack exists, so the missing folders in the relative CSV path
// are what makes the run fail.
TEST(BalanceTest, ACsvFileThatCannotBeWrittenIsReported) {
  WorkingFolder folder;
  std::istringstream in;
  std::ostringstream out, err;
  const std::vector<std::string> args = {"--pack",     std::string(NUVO_ASSET_SETS) + "/truecolour.dat",
                                         "--strategy", "passive",
                                         "--months",   "1",
                                         "--csv",      "no/such/folder/run.csv"};
  EXPECT_EQ(RunNuvoplay(args, in, out, err), 1);
  EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
}

}  // namespace
