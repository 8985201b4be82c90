#pragma once

// Scenarios played headless on the generated asset sets, and what their
// summary lines say.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/nuvoplay/Player.h"

using Summary = std::map<std::string, std::string>;

struct Played {
  int status = 0;
  std::vector<Summary> summaries;
  std::string out, err;
};

// The fields of one summary line, values as written (strings unquoted).
Summary ParseSummary(const std::string& line);

// The pack of a generated asset set ("truecolour", "8bit").
std::string AssetSet(const char* name);

// Plays the scenario on the asset set; a scenario that does not parse is a
// test failure.
Played Play(const std::string& scenario, const char* set = "truecolour");
// The same with the options given.
Played PlayWith(PlayOptions options, const std::string& scenario);

// Plays the scenario on a machine without a sound card.
Played PlayWithoutSound(const std::string& scenario);

// Plays the scenario in a game folder of the test's own (its files stay for
// the test to look at), on the asset set's pack linked in as "Nuvo.dat".
Played PlayInFolder(const std::filesystem::path& folder, const std::string& scenario, const char* set = "truecolour");

// A list of numbers of a summary line ("activities", "cowZones", ...).
std::vector<int> NumberList(const Played& played, size_t summary, const std::string& name);

// A value of the shipped Params.txt, as the match must take it.
std::string ParamsValue(const std::string& key);
