/*
 * Turns nuvoplay's command line into one of four runs: a balance run, a replay, a recorded
 * scenario or a plain scenario. RunNuvoplay has ParseOptions fill a CliOptions and refuse
 * combinations that do not belong together, then picks the run by which optional fields are set.
 * Scenario runs first get their list of steps from ReadSteps, while a balance run goes through
 * RunBalance, which owns the CSV stream. Status 2 is returned for a command line or scenario that
 * cannot be used, before a game is started.
 */
#include "tools/nuvoplay/PlayerCli.h"

#include <fstream>
#include <istream>
#include <memory>
#include <optional>

#include "tools/nuvoplay/BalanceRun.h"
#include "tools/nuvoplay/Player.h"
#include "tools/nuvoplay/ReplayRun.h"
#include "game/shell/MatchReplay.h"

namespace {

// RunNuvoplay prints the scenario help straight after this text, hence the blank line at its end.
constexpr const char* kUsage =
    "usage: nuvoplay (--folder DIR | --pack FILE) [--scenario FILE|-] [--ticks N]\n"
    "                [--frames-every K] [--clock MS]\n"
    "       nuvoplay (--folder DIR | --pack FILE) --strategy NAME [--plan SETTINGS] --months N --csv FILE\n"
    "                [--clock MS]\n"
    "       nuvoplay (--folder DIR | --pack FILE) --replay FILE\n"
    "       nuvoplay (--folder DIR | --pack FILE) (--scenario FILE|- [--ticks N] | --strategy ...) --record FILE\n"
    "Plays the game headless: the same start-up, front end and match as the game, on a fake clock\n"
    "that runs as fast as the machine allows, then closes the window as a player would.\n"
    "  --folder DIR        the game folder to run in (as the game runs in its own folder)\n"
    "  --pack FILE         a pack alone (\"Nuvo.dat\" or an asset set's pack); the colour mode\n"
    "                      follows the pack: an 8-bit set plays full screen in 8-bit colour\n"
    "  --scenario FILE     the commands to carry out, '-' for standard input\n"
    "  --ticks N           after the scenario, run N simulation steps and print a summary\n"
    "  --frames-every K    draw one frame every K steps while running (default 1, as the game)\n"
    "  --clock MS          the fake clock's first value, which seeds the match (default 0)\n"
    "  --strategy NAME     a balance run instead of a scenario: passive, sensible, expert or greedy\n"
    "                      runs the farm at top speed, acting once a game hour, until bankruptcy\n"
    "                      or N months\n"
    "  --plan SETTINGS     changes the plan of sensible or expert: key=value,... with the keys\n"
    "                      breed herd reserve directors staffAt parlourAt machines cleanAt treat\n"
    "                      vetAt sellAge graze land goodFodder\n"
    "  --months N          the months of a balance run\n"
    "  --csv FILE          where a balance run writes one line per month ('-': standard output)\n"
    "  --replay FILE       plays a recorded match (\"Replays/*.rpl\") back, comparing its checkpoints;\n"
    "                      prints its summary, then {\"replay\":\"complete\"|\"cut\",\"ticks\":N,\n"
    "                      \"volumeSerial\":V,\"scaledScore\":S} or {\"replay\":\"differs\",\"step\":N};\n"
    "                      exit status 0 when the match followed it, 1 when it differed, 2 when the\n"
    "                      file is not a replay\n"
    "  --record FILE       records the match of the scenario or the balance run as a replay into FILE;\n"
    "                      a scenario's load ends it there (the loaded match is not recorded), unless\n"
    "                      it comes before the first step: then the loaded match is the one recorded\n"
    "Screenshots are written relative to the folder nuvoplay was started in. The exit status is 0\n"
    "when every step was carried out.\n\n";

// An option left out must be told from one given, as the checks in ParseOptions and the choice of
// run rest on it. Most fields are optionals for that; an empty plan and 0 months stand for "not
// given".
struct CliOptions {
  PlayOptions play;
  std::optional<std::string> scenario;
  // Set even for "--ticks 0", which still asks for a run of no steps and a summary.
  std::optional<uint64_t> ticks;
  std::optional<std::string> strategy;
  std::string plan;
  uint32_t months = 0;
  std::optional<std::string> csv;
  std::optional<std::string> replay;
  std::optional<std::string> record;
};

// False, after saying why, for a command line that is not one.
bool ParseOptions(const std::vector<std::string>& args, CliOptions& options, std::ostream& err) {
  // The folder is a plain path, so a flag records that it was given; the pack is an optional and
  // tells that itself.
  bool haveFolder = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    // Each option takes a value, so a last word with nothing after it is refused before its name
    // is looked at.
    if (i + 1 >= args.size()) {
      err << "nuvoplay: " << word << ": not an option with its value\n";
      return false;
    }
    // The next word is the value whatever it looks like: in "--csv --months 3" the CSV file is
    // "--months", and "3" is then refused as an option without a value.
    const std::string& value = args[++i];
    bool good = true;
    if (word == "--folder") {
      options.play.folder = value;
      haveFolder = true;
    } else if (word == "--pack") {
      options.play.pack = value;
    } else if (word == "--scenario") {
      options.scenario = value;
    } else if (word == "--ticks") {
      // emplace makes the optional hold a value before the text is parsed; a bad number ends the
      // parse below, so that value is not used.
      good = ParseNumber(value, options.ticks.emplace());
    } else if (word == "--frames-every") {
      good = ParseNumber(value, options.play.framesEvery) && options.play.framesEvery > 0;
    } else if (word == "--strategy") {
      options.strategy = value;
    } else if (word == "--plan") {
      options.plan = value;
    } else if (word == "--months") {
      good = ParseNumber(value, options.months) && options.months > 0;
    } else if (word == "--csv") {
      options.csv = value;
    } else if (word == "--replay") {
      options.replay = value;
    } else if (word == "--record") {
      options.record = value;
    } else if (word == "--clock") {
      good = ParseNumber(value, options.play.startClock);
    } else {
      err << "nuvoplay: " << word << ": unknown option\n";
      return false;
    }
    if (!good) {
      err << "nuvoplay: " << word << " " << value << ": not a number it takes\n";
      return false;
    }
  }
  // Equal means both or neither: true and true when both were given, false and false when none
  // was.
  if (haveFolder == options.play.pack.has_value()) {
    err << "nuvoplay: give either --folder or --pack\n";
    return false;
  }
  // PlayReplay makes its own steps from the replay's last record, so options that set steps or a
  // length clash with it.
  if (options.replay) {
    if (options.scenario || options.ticks || options.strategy || options.record) {
      err << "nuvoplay: a --replay run takes no --scenario, --ticks, --strategy or --record\n";
      return false;
    }
    return true;
  }
  if (options.strategy) {
    // 0 months can only mean that --months is missing, since the loop refuses a given 0. --record
    // is allowed here.
    if (options.scenario || options.ticks || !options.csv || options.months == 0) {
      err << "nuvoplay: a --strategy run takes --months and --csv, and no --scenario or --ticks\n";
      return false;
    }
    std::string error;
    // Built only to check the name and the plan, then dropped; RunBalance builds it again. A
    // mistake in either thus ends with status 2 before the CSV file is opened.
    if (!MakeStrategy(*options.strategy, options.plan, error)) {
      err << "nuvoplay: " << error << '\n';
      return false;
    }
    return true;
  }
  // Reached only without --strategy, so a setting of a balance run has nothing to act on.
  if (options.csv || options.months > 0 || !options.plan.empty()) {
    err << "nuvoplay: --plan, --months and --csv belong to a --strategy run\n";
    return false;
  }
  if (!options.scenario && !options.ticks) {
    err << "nuvoplay: give a --scenario, --ticks or both\n";
    return false;
  }
  return true;
}

// Puts the scenario's steps first and those of --ticks after them: with a scenario and "--ticks
// 100" the list ends in a run of 100 steps and a summary.
bool ReadSteps(const CliOptions& options, std::istream& in, std::vector<ScenarioStep>& steps, std::ostream& err) {
  std::string error;
  if (options.scenario) {
    std::ifstream file;
    // For "-" the file stays unopened and the commands come from in.
    if (*options.scenario != "-") {
      file.open(*options.scenario);
      if (!file) {
        err << "nuvoplay: " << *options.scenario << ": cannot be read\n";
        return false;
      }
    }
    if (!ParseScenario(*options.scenario == "-" ? in : file, steps, error)) {
      err << "nuvoplay: " << *options.scenario << ": " << error << '\n';
      return false;
    }
  }
  if (options.ticks) {
    ScenarioStep run;
    run.kind = ScenarioStep::Kind::RunTicks;
    run.count = *options.ticks;
    ScenarioStep summary;
    summary.kind = ScenarioStep::Kind::PrintSummary;
    steps.push_back(run);
    steps.push_back(summary);
  }
  return true;
}

// A balance run writing its CSV to the file or, for "-", to out.
int RunBalance(const CliOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  // ParseOptions has already built a strategy from the same name and plan, so the result is used
  // below without another check.
  std::unique_ptr<Strategy> strategy = MakeStrategy(*options.strategy, options.plan, error);
  std::ofstream file;
  if (*options.csv != "-") {
    // Opened before the match starts, so that a path that cannot be written fails at once and not
    // after months of play. Opening empties a file that exists.
    file.open(*options.csv);
    if (!file) {
      err << "nuvoplay: " << *options.csv << ": cannot be written\n";
      return 1;
    }
  }
  std::ostream& csv = *options.csv == "-" ? out : file;
  PlayOptions play = options.play;
  if (options.record) {
    // Made absolute before the run, because the game runs in its own or a scratch folder and a
    // relative path must mean the one nuvoplay was started in.
    const std::filesystem::path target = std::filesystem::absolute(*options.record);
    // Done in setUp because the game's globals are reset before it is called; a target set earlier
    // would be lost with them.
    play.setUp = [target] { matchReplay.RecordTo(target); };
  }
  const int status = PlayBalance(play, *strategy, options.months, csv, err);
  // Pushes out what is still buffered, so that a full disk shows in the stream's state. A failed
  // write gives 1 even when the match itself went well.
  csv.flush();
  if (!csv) {
    err << "nuvoplay: " << *options.csv << ": writing failed\n";
    return 1;
  }
  return status;
}

}  // namespace

int RunNuvoplay(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // Help is recognised only as the sole argument; beside others, "--help" is read as an option's
  // name and refused as unknown.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage << kScenarioHelp;
    return 0;
  }
  CliOptions options;
  if (!ParseOptions(args, options, err)) {
    err << kUsage;
    return 2;
  }
  // The order of these two does not matter, as ParseOptions refuses them together. RunBalance sees
  // to --record itself, so the test for it below concerns scenarios only.
  if (options.strategy) return RunBalance(options, out, err);
  if (options.replay) return PlayReplay(options.play, *options.replay, out, err);
  std::vector<ScenarioStep> steps;
  if (!ReadSteps(options, in, steps, err)) return 2;
  if (options.record) return RecordScenario(options.play, steps, *options.record, out, err);
  return PlayScenario(options.play, steps, out, err);
}
