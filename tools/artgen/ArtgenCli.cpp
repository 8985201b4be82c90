/*
 * Turns the command line into one of three jobs: icons, contact sheets or the whole asset tree. A
 * lone --help and a leading --icons are settled from the raw words; anything else goes through
 * Parse into one Options value. The sheet and tree jobs give the same RunGenerators call different
 * sinks, and the sink decides what becomes of the generated assets. Error texts are gathered and
 * printed at the end, where an empty list gives exit status 0.
 */
#include "tools/artgen/ArtgenCli.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "tools/artgen/DataFiles.h"
#include "tools/artgen/Generate.h"
#include "tools/artgen/Icons.h"
#include "tools/artgen/SheetWriter.h"
#include "tools/artgen/TreeWriter.h"

namespace artgen {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: artgen OUT_DIR [--8bit [--dither]] [--data DIR] [--threads N] [--timings]\n"
    "         write the whole asset tree below OUT_DIR (which must be empty or absent):\n"
    "         pictures as 24-bit BMP, or with --8bit as 8-bit BMP sharing one palette\n"
    "         (--dither: ordered dithering), animation offsets files and WAV sounds;\n"
    "         --data DIR adds the text data files found in DIR\n"
    "       artgen --sheet DIR [--threads N]\n"
    "         write PNG contact sheets of every picture and animation into DIR\n"
    "       artgen --icons DIR\n"
    "         write the game's icon into DIR: DIR/<n>x<n>/apps/nuvo.png in the desktop's\n"
    "         sizes and DIR/Nuvo.bmp, the window's icon\n"
    "       artgen --help\n";

struct Options {
  fs::path out;
  bool sheet = false;
  bool eightBit = false;
  bool dither = false;
  bool timings = false;
  std::optional<fs::path> data;
  // 0 means no choice was made: RunArtgen then takes the count from the hardware, so --threads 0
  // equals leaving the option out.
  int threads = 0;
};

int WrongUsage(std::ostream& err, const std::string& problem) {
  err << "artgen: " << problem << "\n" << kUsage;
  return 2;
}

// Parses args into options; an error text when they make no sense.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the word after the option and moves i onto it, so that the loop does not read it again
    // as an option or a folder.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (a == "--8bit") {
      options.eightBit = true;
    } else if (a == "--dither") {
      options.dither = true;
    } else if (a == "--timings") {
      options.timings = true;
    } else if (a == "--sheet") {
      options.sheet = true;
      const auto dir = value();
      if (!dir) return "--sheet needs a folder";
      // The sheet folder and the plain folder share one field, so both "--sheet A B" and "B
      // --sheet A" end in this error.
      if (!options.out.empty()) return "one output folder only";
      options.out = *dir;
    } else if (a == "--data") {
      const auto dir = value();
      if (!dir) return "--data needs a folder";
      options.data = *dir;
    } else if (a == "--threads") {
      const auto n = value();
      // At most three characters, all digits, so std::stoi can neither throw nor overflow: 999 is
      // the largest count, and "-2" or "4x" is refused.
      if (!n || n->empty() || n->find_first_not_of("0123456789") != std::string::npos || n->size() > 3)
        return "--threads needs a number";
      options.threads = std::stoi(*n);
    } else if (a.starts_with("-")) {
      // --help beside other words and --icons anywhere but first also end here, since RunArtgen
      // catches them in those places alone.
      return "unknown option " + a;
    } else {
      if (!options.out.empty()) return "one output folder only";
      options.out = a;
    }
  }
  // Combinations are checked after all words are read, so the order of options does not matter:
  // "--dither --8bit out" passes.
  if (options.out.empty()) return "no output folder";
  if (options.dither && !options.eightBit) return "--dither needs --8bit";
  if (options.sheet && (options.eightBit || options.data)) return "--sheet takes no --8bit or --data";
  return std::nullopt;
}

bool UsableOutput(const fs::path& dir, std::ostream& err) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return true;
  // is_empty is asked of directories only; a plain file, even one of zero bytes, is already
  // refused by the first test. The error_code overloads report failures without throwing.
  if (!fs::is_directory(dir, ec) || !fs::is_empty(dir, ec)) {
    err << "artgen: \"" << dir.string() << "\" exists and is not an empty folder\n";
    return false;
  }
  return true;
}

int ReportErrors(const std::vector<std::string>& errors, std::ostream& err) {
  for (const std::string& e : errors) err << "artgen: " << e << "\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace

int RunArtgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (!args.empty() && args[0] == "--icons") {
    if (args.size() != 2) return WrongUsage(err, "--icons needs one folder");
    return ReportErrors(WriteIcons(args[1]), err);
  }
  Options options;
  if (const auto problem = Parse(args, options)) return WrongUsage(err, *problem);
  // hardware_concurrency may return 0 when the count is unknown; std::max lifts that to one
  // thread.
  const int threads =
      options.threads > 0 ? options.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const auto start = std::chrono::steady_clock::now();
  std::ostream* timings = options.timings ? &out : nullptr;

  std::vector<std::string> errors;
  if (options.sheet) {
    SheetWriter sheets;
    RunGenerators(sheets, threads, timings);
    const auto files = sheets.WriteSheets(options.out, errors);
    out << files.size() << " contact sheets in \"" << options.out.string() << "\"\n";
    return ReportErrors(errors, err);
  }

  // Checked before any generating starts, so a wrong folder costs no waiting.
  if (!UsableOutput(options.out, err)) return 1;
  TreeWriter tree(options.out, options.eightBit ? ColourSet::k8Bit : ColourSet::kTrueColour, options.dither);
  RunGenerators(tree, threads, timings);
  // These texts are printed as notes and not put into errors, so a note by itself does not change
  // the exit status.
  if (options.data)
    for (const std::string& problem : AddDataFiles(tree, *options.data)) err << "artgen: note: " << problem << "\n";
  tree.Finish(threads);
  errors = tree.Errors();
  const auto seconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count() / 1000.0;
  out << tree.Written().size() << " files in \"" << options.out.string() << "\" (" << seconds << " s)\n";
  return ReportErrors(errors, err);
}

}  // namespace artgen
