/*
 * Runs a scenario text through the player in memory and turns what it prints into fields that
 * tests can look up by name. The Play variants differ in the options they fill in and all end in
 * PlayWith, which parses the steps, plays them and reads each output line as one summary. A
 * summary's field cannot hold a whole list, so NumberList searches the raw output kept in Played
 * instead.
 */
#include "tools/nuvoplay/tests/PlayKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tools/nuvoplay/Player.h"

Summary ParseSummary(const std::string& line) {
  Summary fields;
  // A value is either a quoted string or whatever runs up to the next comma or brace, so a list
  // such as [1,2] is cut to "[1". The expression is static because building it is slow and it
  // never changes.
  static const std::regex field("\"([A-Za-z]+)\":(\"[^\"]*\"|[^,}]+)");
  for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it) {
    std::string value = (*it)[2];
    if (value.front() == '"') value = value.substr(1, value.size() - 2);
    fields[(*it)[1]] = value;
  }
  return fields;
}

std::string AssetSet(const char* name) { return std::string(NUVO_ASSET_SETS) + "/" + name + ".dat"; }

Played PlayWith(PlayOptions options, const std::string& scenario) {
  std::istringstream text(scenario);
  std::vector<ScenarioStep> steps;
  std::string error;
  // A fatal ASSERT needs a function returning void, so a scenario that does not parse is recorded
  // here and the run goes on.
  EXPECT_TRUE(ParseScenario(text, steps, error)) << error;
  std::ostringstream out, err;
  Played played;
  played.status = PlayScenario(options, steps, out, err);
  played.out = out.str();
  played.err = err.str();
  std::istringstream lines(played.out);
  for (std::string line; std::getline(lines, line);) played.summaries.push_back(ParseSummary(line));
  return played;
}


Played Play(const std::string& scenario, const char* set) {
  PlayOptions options;
  options.pack = AssetSet(set);
  return PlayWith(options, scenario);
}

Played PlayWithoutSound(const std::string& scenario) {
  PlayOptions options;
  options.pack = AssetSet("truecolour");
  options.soundCard = false;
  return PlayWith(options, scenario);
}

Played PlayInFolder(const std::filesystem::path& folder, const std::string& scenario, const char* set) {
  std::error_code error;
  std::filesystem::create_symlink(AssetSet(set), folder / "Nuvo.dat", error);
  EXPECT_FALSE(error) << error.message();
  PlayOptions options;
  options.folder = folder;
  return PlayWith(options, scenario);
}

std::vector<int> NumberList(const Played& played, size_t summary, const std::string& name) {
  std::istringstream lines(played.out);
  std::string line;
  for (size_t i = 0; i <= summary; ++i) std::getline(lines, line);
  std::smatch list;
  std::vector<int> numbers;
  if (!std::regex_search(line, list, std::regex("\"" + name + "\":\\[([0-9,]*)\\]"))) return numbers;
  std::istringstream text(list[1].str());
  for (std::string n; std::getline(text, n, ',');) numbers.push_back(std::stoi(n));
  return numbers;
}

std::string ParamsValue(const std::string& key) {
  std::ifstream file(std::string(NUVO_DATA_DIR) + "/Params.txt");
  for (std::string line; std::getline(file, line);) {
    // The value ends before the line break: "KEY=12\r" has the break at 6, and 6 - 3 - 1 leaves
    // the two characters "12". Without a break the length is huge and substr takes the rest.
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1, line.find_first_of("\r\n") - key.size() - 1);
  }
  return "";
}
