/*
 * Runs the asset viewer from its command line, either in a window or headless to one image file.
 * RunNuvoview parses the options, then a ViewerSession opens the assets, builds the catalog and
 * sets up backend, display and sound, in that order, because the catalog's first bitmap decides
 * the colour mode. A ViewerScreen then shows the entries: RunWindow drives it by messages and
 * elapsed time, RenderHeadless by a given number of ticks. The engine state is global, so the
 * session's destructor undoes the setup however the run ends.
 */
#include "tools/nuvoview/Nuvoview.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "game/engine/Asset.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/Cp1252.h"
#include "game/engine/Display.h"
#include "game/engine/PackFile.h"
#include "game/engine/PictureTable.h"
#include "game/engine/ShowError.h"
#include "game/engine/Sound.h"
#include "game/engine/TextDraw.h"
#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"
#include "tools/nuvoview/AssetCatalog.h"
#include "tools/imagefile/ImageFile.h"
#include "tools/nuvoview/ViewerScreen.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: nuvoview [--folder DIR | --pack FILE] [--frame NAME]\n"
    "       nuvoview [--folder DIR | --pack FILE] --headless --frame NAME [--ticks N] --out FILE.bmp|FILE.png\n"
    "The window opens on the entry --frame names, if given. NAME is an entry's name as the list shows it,\n"
    "or a file of it (\"Anim\\Mouse\\Default\\Default_.ofs\", \"/\" between folders will do).\n"
    "Without --folder or --pack the assets are taken as the game takes them: \"Nuvo.dat\" in the\n"
    "current folder when it opens as a pack, else the loose files below the current folder.\n";

// About 16.67 ms, sixty ticks to the second.
constexpr float kTickMilliseconds = 1000.0f / 60.0f;
// A day of game time: far more than any animation needs to come round.
constexpr int64_t kMaxTicks = 60 * 60 * 60 * 24;

struct Options {
  std::optional<std::string> folder;
  std::optional<std::string> pack;
  bool headless = false;
  std::optional<std::string> frame;
  int64_t ticks = 0;
  std::optional<std::string> outFile;
};

// False (after saying why on err) for a command line that is not one.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::ostream& err) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--headless") {
      options.headless = true;
      continue;
    }
    // The text options share one path through this pointer. It stays null for --ticks, which is
    // parsed as a number further down, and for unknown words.
    std::optional<std::string>* target = word == "--folder"  ? &options.folder
                                         : word == "--pack"  ? &options.pack
                                         : word == "--frame" ? &options.frame
                                         : word == "--out"   ? &options.outFile
                                                             : nullptr;
    if (!target && word != "--ticks") {
      err << "nuvoview: unknown option " << word << '\n';
      return false;
    }
    if (i + 1 == args.size()) {
      err << "nuvoview: " << word << " needs a value\n";
      return false;
    }
    const std::string& value = args[++i];
    if (target) {
      *target = value;
      continue;
    }
    // The whole word must be used up: "12x" stops at the x and is refused, and a number too large
    // for the type sets code.
    const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), options.ticks);
    if (code != std::errc() || end != value.data() + value.size() || options.ticks < 0 || options.ticks > kMaxTicks) {
      err << "nuvoview: --ticks takes a whole number from 0 to " << kMaxTicks << '\n';
      return false;
    }
  }
  if (options.folder && options.pack) {
    err << "nuvoview: give --folder or --pack, not both\n";
    return false;
  }
  // --headless and --out must come together or not at all, and a headless run also needs --frame.
  // RenderHeadless relies on this when it reads both values unchecked.
  if (options.headless != options.outFile.has_value() || (options.headless && !options.frame)) {
    err << "nuvoview: --headless goes with --frame and --out\n";
    return false;
  }
  return true;
}

// The first bitmap of the set: its bit count decides the colour mode, as the
// game's pictures are all of one kind; empty when the set has none.
std::string FirstBitmap(const std::vector<CatalogEntry>& catalog, int& bits) {
  for (const CatalogEntry& entry : catalog) {
    std::string name;
    if (entry.kind == AssetKind::Picture) {
      name = entry.name;
    } else if (entry.kind == AssetKind::Animation) {
      // An animation is judged by its frame 01, for a set in its lowest direction; the 0 for a
      // plain animation is ignored by AnimationBase.
      name = AnimationBase(entry, entry.directions.empty() ? 0 : entry.directions.front()) + "01";
    } else {
      continue;
    }
    const auto bytes = LoadAsset((name + ".bmp").c_str());
    constexpr size_t kBitCountAt = 28;
    if (!bytes || bytes->size() < kBitCountAt + 2) continue;
    // The count is stored low byte first: bytes 24 and 0 give 24. Braces are not needed, as the
    // shift binds tighter than the bitwise or.
    bits = (*bytes)[kBitCountAt] | (*bytes)[kBitCountAt + 1] << 8;
    return name;
  }
  return {};
}

// What a run sets up in the engine and the platform, given back in reverse
// order at its end, so that the process is left as it was found.
class ViewerSession {
 public:
  // The folder is noted before OpenAssets may change it; startError_ remembers whether that
  // worked.
  ViewerSession() { startFolder_ = fs::current_path(startError_); }
  ~ViewerSession() {
    // The sink goes first because it holds references to the caller's variables. Display, sound
    // and pictures are let go while the viewer's backend is still installed.
    SetErrorSink(nullptr);
    pictureTable.FreeAll();
    DeleteGameFont();
    ResetGameSound();
    display.Shutdown();
    // A run that failed before OpenScreen installed a backend must not close a window or replace
    // the backend it found.
    if (backendInstalled_) {
      platform::CurrentBackend().CloseWindow();
      platform::InstallBackend(std::move(previousBackend_));
    }
    SetGamePack(nullptr);
    if (!startError_) {
      std::error_code ignored;
      fs::current_path(startFolder_, ignored);
    }
  }
  ViewerSession(const ViewerSession&) = delete;
  ViewerSession& operator=(const ViewerSession&) = delete;

  // Fills catalog and source from the pack, the folder or the default place, in that order of
  // preference. On failure error holds the reason and the caller must not go on to OpenScreen.
  bool OpenAssets(const Options& options, std::string& error) {
    std::vector<std::string> names;
    if (options.pack) {
      auto pack = std::make_unique<PackFile>();
      if (!pack->Open(options.pack->c_str())) {
        error = "cannot open the pack " + *options.pack + ": " + pack->OpenError();
        return false;
      }
      names = PackAssetNames(*pack);
      SetGamePack(std::move(pack));
      source = *options.pack;
    } else if (options.folder) {
      std::error_code code;
      // The names are collected before the current folder changes; a relative path such as
      // "assets" would afterwards be looked up inside itself.
      if (!LooseAssetNames(*options.folder, names, error)) return false;
      fs::current_path(*options.folder, code);
      if (code) {
        error = "cannot enter the folder " + *options.folder + ": " + code.message();
        return false;
      }
      SetGamePack(nullptr);
      source = *options.folder;
    } else if (OpenGamePack()) {
      names = PackAssetNames(*GamePack());
      source = "Nuvo.dat";
    } else {
      if (!LooseAssetNames(".", names, error)) return false;
      std::error_code ignored;
      source = fs::current_path(ignored).string();
    }
    catalog = BuildCatalog(names);
    return true;
  }

  // The display in the colour mode of the set's pictures, behind a window or
  // the headless backend.
  bool OpenScreen(bool headless, WindowBackendMaker makeWindow, std::string& error) {
    std::unique_ptr<platform::Backend> backend;
    if (headless) {
      auto made = std::make_unique<platform::HeadlessBackend>();
      // Ownership moves to the platform below, so this plain pointer is good only until the
      // destructor puts the previous backend back.
      headlessBackend = made.get();
      backend = std::move(made);
    } else {
      if (makeWindow) backend = makeWindow();
      if (!backend) {
        error = "no display to open a window on (--headless renders without one)";
        return false;
      }
    }
    previousBackend_ = platform::InstallBackend(std::move(backend));
    // Set before the window is opened, so that a failure there still restores the previous
    // backend.
    backendInstalled_ = true;
    if (!platform::CurrentBackend().OpenWindow("nuvoview", Display::kWidth, Display::kHeight, false)) {
      error = "cannot open the window";
      return false;
    }
    int bits = 24;
    const std::string firstBitmap = FirstBitmap(catalog, bits);
    display.Reset();
    // Anything other than 8 bits is shown at 24, as is a set in which no bitmap was found.
    display.bitsPerPixel = bits == 8 ? 8 : 24;
    if (!display.Init()) {
      error = "the display cannot show the game's pictures";
      return false;
    }
    if (display.bitsPerPixel == 8) {
      BMPSurf first;  // the first 8-bit picture gives the palette all of them share
      first.Load(firstBitmap.c_str());
      display.ApplyPalette();
    }
    if (!headless) GameSound().Create();
    return true;
  }

  std::vector<CatalogEntry> catalog;
  std::string source;
  platform::HeadlessBackend* headlessBackend = nullptr;

 private:
  fs::path startFolder_;
  std::error_code startError_;
  std::unique_ptr<platform::Backend> previousBackend_;
  bool backendInstalled_ = false;
};

// Advances the screen in fixed ticks however long a pass takes: after 40 ms it ticks twice and
// carries about 6.67 ms over to the next pass. The loop ends only when the screen turns a message
// down by returning false.
int RunWindow(ViewerScreen& screen, int32_t first) {
  platform::Backend& backend = platform::CurrentBackend();
  screen.Select(first);
  uint32_t last = backend.Ticks();
  float accumulator = 0.0f;
  bool changed = true;
  for (;;) {
    platform::Message message{};
    // One message is taken per pass. It marks the screen as changed, so the pass skips the sleep
    // and waiting messages follow without delay.
    if (backend.PollMessage(message)) {
      if (!screen.HandleMessage(message)) return 0;
      changed = true;
    }
    const uint32_t now = backend.Ticks();
    // With last at 4294967290 and now at 10, the difference still comes out as 16.
    accumulator += static_cast<float>(now - last);  // unsigned: survives the wrap
    last = now;
    for (; accumulator >= kTickMilliseconds; accumulator -= kTickMilliseconds) {
      screen.Tick();
      changed = true;
    }
    if (changed) {
      screen.Render();
      display.Present();
      changed = false;
    } else {
      // Nothing to draw: give up the processor briefly instead of spinning until the next tick is
      // due.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

// Needs a session opened headless, since headlessBackend is null otherwise. Ticks are counted, not
// timed, so the picture does not depend on the machine's speed.
int RenderHeadless(ViewerScreen& screen, int32_t index, const ViewerSession& session, const Options& options,
                   std::ostream& out, std::ostream& err) {
  if (!screen.Select(index)) {
    err << "nuvoview: " << *options.frame << " cannot be shown whole; nothing written\n";
    return 1;
  }
  for (int64_t tick = 0; tick < options.ticks; ++tick) screen.Tick();
  // Drawn once after all the ticks; with --ticks 0 this is the entry as it was selected.
  screen.Render();
  display.Present();
  const platform::HeadlessBackend& backend = *session.headlessBackend;
  const FrameImage image{backend.FrameWidth(), backend.FrameHeight(), backend.LastFrame().data()};
  std::string error;
  if (!WriteImageFile(*options.outFile, image, error)) {
    err << "nuvoview: " << error << '\n';
    return 1;
  }
  out << *options.outFile << ": " << screen.Catalog()[static_cast<size_t>(index)].name << " after " << options.ticks
      << " ticks\n";
  return 0;
}

}  // namespace

// Returns 0 on success or for the help text, 2 for a bad command line and 1 when the assets, the
// screen, the named entry or the output fails.
int RunNuvoview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                WindowBackendMaker makeWindow) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  Options options;
  if (!ParseOptions(args, options, err)) {
    err << kUsage;
    return 2;
  }
  // The output file is named from where the command was given.
  if (options.outFile) {
    // Must happen before OpenAssets, which makes the --folder directory the current one and would
    // shift a relative path.
    std::error_code ignored;
    const fs::path absolute = fs::absolute(*options.outFile, ignored);
    if (!absolute.empty()) *options.outFile = absolute.string();
  }

  // Declared before the session, whose end takes the error sink away.
  ViewerScreen* shownOn = nullptr;
  // Declared before the screen, so the screen is destroyed first and the session then frees the
  // pictures and the display.
  ViewerSession session;
  // Installed ahead of OpenAssets so that errors during setup reach err as well; the screen gets
  // them only while shownOn is set.
  SetErrorSink([&err, &shownOn](const ErrorReport& report) {
    const std::string text = std::string(report.caption) + ": " + report.text;
    err << "nuvoview: " << Cp1252ToUtf8(text) << '\n';
    if (shownOn) shownOn->Report(text);
  });
  std::string error;
  if (!session.OpenAssets(options, error) || !session.OpenScreen(options.headless, makeWindow, error)) {
    err << "nuvoview: " << error << '\n';
    return 1;
  }
  if (!CreateGameFont()) err << "nuvoview: no font found; the texts are left out\n";

  ViewerScreen screen(session.catalog, session.source);
  // Without --frame the viewer starts at entry 0; a name that matches nothing gives -1 and ends
  // the run.
  const int32_t first = options.frame ? FindCatalogEntry(screen.Catalog(), *options.frame) : 0;
  if (first < 0) {
    err << "nuvoview: no picture, animation or sound named " << *options.frame << " in " << session.source << '\n';
    return 1;
  }
  shownOn = &screen;
  const int status =
      options.headless ? RenderHeadless(screen, first, session, options, out, err) : RunWindow(screen, first);
  // Cleared before the screen goes out of scope, as the sink stays installed until the session
  // ends.
  shownOn = nullptr;
  return status;
}
