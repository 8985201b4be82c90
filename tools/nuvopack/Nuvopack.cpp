/*
 * Turns the words of a command line into one operation on a pack file and an exit status.
 * RunNuvopack checks the number of words and hands over to the function for the command; reading
 * commands first go through OpenPack, which rejects a pack with any damaged entry, so the code
 * after it can rely on whole entries. Building gathers the sources and then writes them, while
 * extracting plans every target before it writes the first. Results go to out and problems to err,
 * and a function that returns kFailed has already reported why.
 */
#include "tools/nuvopack/Nuvopack.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "game/engine/PackFile.h"
#include "tools/nuvopack/PackExtract.h"
#include "tools/nuvopack/PackWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
// Kept apart from kFailed so that a script can tell a mistyped command from a pack or file that
// failed.
constexpr int kWrongUsage = 2;

constexpr const char* kUsage =
    "usage: nuvopack build DIR OUT.dat\n"
    "         pack every file below DIR into OUT.dat; names are paths relative to DIR with \\\n"
    "       nuvopack list PACK\n"
    "         print each entry's name and size, tab-separated\n"
    "       nuvopack extract PACK [NAME...] [-C DIR]\n"
    "         write every entry, or the named ones, below DIR (default: the current folder);\n"
    "         each \\ in a name becomes a folder\n"
    "       nuvopack verify PACK\n"
    "         check the directory, its order and that every entry lies inside the file\n"
    "       nuvopack --help\n";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Returns the status so that callers can report and leave in one statement.
int WrongUsage(std::ostream& err, const std::string& problem) {
  err << "nuvopack: " << problem << "\n" << kUsage;
  return kWrongUsage;
}

// The game still serves the good entries of a pack cut short; the tool wants
// every entry whole.
bool OpenPack(PackFile& pack, const std::string& path, std::ostream& err) {
  // An empty problem means all is well so far: a failed Open skips the loop, and the first damaged
  // entry ends it, so one reason is reported.
  std::string problem;
  if (!pack.Open(path.c_str())) problem = pack.OpenError();
  for (int32_t i = 0; problem.empty() && i < pack.Count(); ++i) {
    if (pack.Entry(i).damaged) problem = "entry " + Quoted(pack.Entry(i).name) + " reaches past the end of the file";
  }
  if (problem.empty()) return true;
  err << "nuvopack: " << Quoted(path) << ": not a usable pack: " << problem << "\n";
  return false;
}

int Build(const std::string& dir, const std::string& out, std::ostream& log, std::ostream& err) {
  std::vector<PackSource> sources;
  std::string error;
  // The output path is also passed as the file to skip, so rebuilding a pack that lies inside DIR
  // does not pack the old one into the new. If collecting fails, WritePack is not called and an
  // existing output file stays as it was.
  if (!CollectPackSources(dir, out, sources, error) || !WritePack(sources, out, error)) {
    err << "nuvopack: " << error << "\n";
    return kFailed;
  }
  // Summed in 64 bits; the figure covers the entries' contents, not the directory in front of
  // them.
  uint64_t bytes = 0;
  for (const PackSource& source : sources) bytes += source.size;
  log << Quoted(out) << ": " << sources.size() << " entries, " << bytes << " bytes of data\n";
  return kDone;
}

int List(const std::string& path, std::ostream& out, std::ostream& err) {
  PackFile pack;
  // A damaged pack is refused before the first line is printed, so out never gets a partial
  // listing.
  if (!OpenPack(pack, path, err)) return kFailed;
  for (int32_t i = 0; i < pack.Count(); ++i) out << pack.Entry(i).name << '\t' << pack.Entry(i).size << '\n';
  return kDone;
}

// Opening already checks the directory against the file; reading every entry
// through proves the bytes can actually be had.
int Verify(const std::string& path, std::ostream& out, std::ostream& err) {
  PackFile pack;
  if (!OpenPack(pack, path, err)) return kFailed;
  std::vector<char> chunk(1 << 16);
  uint64_t bytes = 0;
  for (int32_t i = 0; i < pack.Count(); ++i) {
    const PackEntry& entry = pack.Entry(i);
    // Counts what Read really delivers, in chunks of up to 65536 bytes until it returns 0. An
    // entry of 100000 bytes that yields only 65536 fails the comparison below.
    uint64_t got = 0;
    if (pack.Seek(entry.name)) {
      while (size_t n = pack.Read(chunk.data(), chunk.size())) got += n;
    }
    if (got != entry.size) {
      err << "nuvopack: " << Quoted(path) << ": entry " << Quoted(entry.name) << " cannot be read whole\n";
      return kFailed;
    }
    bytes += got;
  }
  out << Quoted(path) << ": good, " << pack.Count() << " entries, " << bytes << " bytes of data\n";
  return kDone;
}

// The entries to extract, by index: all of them, or the named ones (looked up
// as the game does, with / accepted for \). Empty, with the reasons on err,
// when a name is not in the pack.
std::vector<int32_t> ChooseEntries(PackFile& pack, const std::vector<std::string>& names, std::ostream& err, bool& ok) {
  // ok is only ever cleared here, so the caller must set it to true first. After an unknown name
  // the list still holds the names that were found; go by ok, not by whether the list is empty.
  std::vector<int32_t> chosen;
  if (names.empty()) {
    for (int32_t i = 0; i < pack.Count(); ++i) chosen.push_back(i);
    return chosen;
  }
  // Takes a copy, because the slashes are replaced in it. The loop goes on after a miss so that
  // one run reports every unknown name.
  for (std::string name : names) {
    std::replace(name.begin(), name.end(), '/', '\\');
    if (!pack.Seek(name)) {
      err << "nuvopack: no entry " << Quoted(name) << " in the pack\n";
      // Compared by index, so an entry asked for twice, say as a/b and a\b, is extracted once and
      // does not collide with itself in Extract.
      ok = false;
    } else if (std::find(chosen.begin(), chosen.end(), pack.CurrentIndex()) == chosen.end()) {
      chosen.push_back(pack.CurrentIndex());
    }
  }
  return chosen;
}

// Every target is checked before anything is written, so a refused name
// leaves DIR untouched.
int Extract(const std::string& path, const std::vector<std::string>& names, const fs::path& dir, std::ostream& err) {
  PackFile pack;
  if (!OpenPack(pack, path, err)) return kFailed;
  bool ok = true;
  const std::vector<int32_t> chosen = ChooseEntries(pack, names, err, ok);

  // Finds two entries that map to one path, where the second would overwrite the first. emplace
  // keeps the earlier entry, so the message can name both.
  std::map<fs::path, std::string> targets;  // target -> entry name
  std::vector<std::pair<int32_t, fs::path>> plan;
  for (const int32_t index : chosen) {
    const std::string& name = pack.Entry(index).name;
    const auto target = ExtractPathOf(name, dir);
    if (!target) {
      err << "nuvopack: entry " << Quoted(name) << " refused: it would be written outside " << Quoted(dir.string())
          << "\n";
      ok = false;
    } else if (const auto [it, added] = targets.emplace(*target, name); !added) {
      err << "nuvopack: entries " << Quoted(it->second) << " and " << Quoted(name) << " would both be written to "
          << Quoted(target->string()) << "\n";
      ok = false;
    } else {
      plan.emplace_back(index, *target);
    }
  }
  // Covers unknown names as well as refused and colliding targets; all have been reported by now.
  if (!ok) return kFailed;

  // Stops at the first failure; entries written before it stay on disk.
  for (const auto& [index, target] : plan) {
    std::string error;
    if (!ExtractEntry(pack, index, target, error)) {
      err << "nuvopack: " << error << "\n";
      return kFailed;
    }
  }
  return kDone;
}

int ExtractCommand(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() < 2) return WrongUsage(err, "extract needs a PACK");
  std::vector<std::string> names;
  fs::path dir = ".";
  // Words 0 and 1 are the command and the pack. -C may stand before, between or after the names,
  // and the last one wins. With "extract p.dat a.txt -C out", word 2 becomes a name, then word 3
  // makes the loop step to word 4 and take it as the folder.
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "-C") {
      if (++i == args.size()) return WrongUsage(err, "-C needs a folder");
      dir = args[i];
    } else {
      names.push_back(args[i]);
    }
  }
  // With no names given, the empty list stands for every entry.
  return Extract(args[1], names, dir, err);
}

}  // namespace

int RunNuvopack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return WrongUsage(err, "no command given");
  const std::string& command = args[0];
  // Help that was asked for goes to out with status 0; the same text after a mistake goes to err
  // with status 2.
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return kDone;
  }
  if (command == "build") {
    if (args.size() != 3) return WrongUsage(err, "build takes DIR and OUT");
    return Build(args[1], args[2], out, err);
  }
  if (command == "list") {
    if (args.size() != 2) return WrongUsage(err, "list takes one PACK");
    return List(args[1], out, err);
  }
  if (command == "verify") {
    if (args.size() != 2) return WrongUsage(err, "verify takes one PACK");
    return Verify(args[1], out, err);
  }
  if (command == "extract") return ExtractCommand(args, err);
  return WrongUsage(err, "unknown command " + Quoted(command));
}
