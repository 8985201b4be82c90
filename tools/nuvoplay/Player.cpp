#include "tools/nuvoplay/Player.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <system_error>

#include "game/accounts/Calendar.h"
#include "game/engine/Display.h"
#include "game/engine/InputDevices.h"
#include "game/engine/MapView.h"
#include "game/farm/Cow.h"
#include "game/farm/Farmer.h"
#include "game/farm/FarmerList.h"
#include "game/farm/World.h"
#include "game/farm/WorldCoords.h"
#include "game/shell/Game.h"
#include "game/match/GameActions.h"
#include "game/shell/GameState.h"
#include "game/shell/Startup.h"
#include "platform/GameFolders.h"
#include "platform/HeadlessBackend.h"
#include "tools/imagefile/ImageFile.h"
#include "tools/nuvoplay/Summary.h"

namespace fs = std::filesystem;

namespace {

using Kind = ScenarioStep::Kind;

constexpr int32_t kMatchMode = 1;  // Game::mode while a match is played

// How long, on the fake clock, a run of simulation steps waits for a match
// while the front end shows: a match asked for starts well within it, and a
// screen waiting for the player would hold the run for ever.
constexpr uint32_t kFrontEndWaitMs = 60 * 1000;

// A folder of the run's own: the settings file, and the working folder of a
// run from a pack. Removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "nuvoplay-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The process's working folder and one environment variable, for the length
// of a run.
class RunSurroundings {
 public:
  RunSurroundings(const fs::path& folder, const fs::path& configHome) : folder_(fs::current_path()) {
    if (const char* value = getenv("XDG_CONFIG_HOME")) configHome_ = value;
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    fs::current_path(folder, error_);
    // Run in the installed data folder, the game writes where it would installed.
    if (!error_ && !platform::ChooseWriteFolder(fs::current_path())) {
      error_ = std::make_error_code(std::errc::permission_denied);
    }
  }
  ~RunSurroundings() {
    std::error_code ignored;
    fs::current_path(folder_, ignored);
    platform::ChooseWriteFolder(folder_, {});  // back to writing beside the data
    if (configHome_) {
      setenv("XDG_CONFIG_HOME", configHome_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  RunSurroundings(const RunSurroundings&) = delete;
  RunSurroundings& operator=(const RunSurroundings&) = delete;
  const std::error_code& Error() const { return error_; }

 private:
  fs::path folder_;
  std::optional<std::string> configHome_;
  std::error_code error_;
};

// Carries out the steps whenever the game waits: injects input, lets the
// fake clock run for the steps asked for, writes screenshots and summaries.
// When the steps are done it closes the window and lets the end frames run.
class ScenarioDriver {
 public:
  ScenarioDriver(platform::HeadlessBackend& backend, const std::vector<ScenarioStep>& steps, const PlayOptions& options,
                 const fs::path& outputFolder, std::ostream& out, std::ostream& err)
      : backend_(backend),
        steps_(steps),
        framesEvery_(std::max<uint32_t>(options.framesEvery, 1)),
        duringMatch_(options.duringMatch),
        outputFolder_(outputFolder),
        out_(out),
        err_(err) {}

  void OnIdle(uint32_t timeoutMs) {
    if (backend_.PendingMessages() > 0) return;  // the loop takes them first
    if (duringMatch_ && game.mode == kMatchMode) duringMatch_();
    // The front end is played only by the steps a "frontend" step leads;
    // otherwise, and once the steps are done, SkipFrontEnd takes it to the
    // match.
    const bool stepsLeft = !done_ && (running_ || next_ < steps_.size());
    if (game.mode != kMatchMode && !(drivingFrontEnd_ && stepsLeft)) {
      if (!stepsLeft || running_ || steps_[next_].kind != Kind::FrontEnd) {
        SkipFrontEnd(timeoutMs);
        return;
      }
    }
    while (!done_) {
      if (running_) {
        if (!RunGoesOn()) {
          running_ = false;
          continue;
        }
        Advance(timeoutMs);
        return;
      }
      if (next_ == steps_.size()) break;
      if (!Start(steps_[next_++])) return;  // input waits for the loop
    }
    if (game.mode != kMatchMode) {
      SkipFrontEnd(timeoutMs);  // the window is closed in the match
    } else {
      Close(timeoutMs);
    }
  }

  bool Failed() const { return failed_; }
  // The line of the first step the game ended before; 0 when none is left.
  int LineLeft() const {
    if (running_) return current_->line;
    return next_ < steps_.size() ? steps_[next_].line : 0;
  }

 private:
  // Begins a step; false when the game must take input before the next one.
  bool Start(const ScenarioStep& step) {
    current_ = &step;
    // A set-up changes the match behind the window's back.
    game.FrameChanged();
    switch (step.kind) {
      case Kind::Input: backend_.Inject(step.message); return false;
      case Kind::HoldKey: backend_.HoldKey(step.key, step.held); break;
      case Kind::Joystick:
        backend_.AttachJoystick({step.cellX, step.cellY, {}});
        inputDevices.OpenJoystick();
        break;
      case Kind::Pointer: backend_.SetPointerInWindow(step.held); break;
      case Kind::RunTicks:
        target_ = (step.fromMatchStart ? 0 : game.ticksRun) + step.count;
        running_ = true;
        runStartedAt_ = backend_.Ticks();
        break;
      case Kind::RunFrames:
        target_ = static_cast<uint64_t>(backend_.PresentCount()) + step.count;
        running_ = true;
        break;
      case Kind::RunUntil:
        running_ = true;
        runStartedAt_ = backend_.Ticks();
        break;
      case Kind::Screenshot: Screenshot(step.file); break;
      case Kind::PrintSummary: out_ << SummaryLine(backend_) << '\n'; break;
      case Kind::View: {
        const MapPoint anchor = CreatureAnchor(CellToWorld(CellPos{step.cellX, step.cellY}));
        mapView.CentreOn(anchor.x, anchor.y);
        break;
      }
      case Kind::AddCow: {
        const WorldPoint at = CellToWorld(CellPos{step.cellX, step.cellY});
        game.AddCow(step.key, static_cast<uint32_t>(step.count), 0, step.key == 0, -1, at.x, at.y);
        break;
      }
      case Kind::SetDate:
        calendar.year = step.until.year;
        calendar.month = step.until.month;
        calendar.hours = step.until.hours;
        calendar.minutes = step.until.minutes;
        calendar.seconds = 0;
        calendar.RebuildText();
        break;
      case Kind::Cash:
        game.cash = step.amount;
        game.RefreshMoneyTexts();
        break;
      case Kind::Order: GiveOrder(step); break;
      case Kind::Manure: SetManure(step.amount); break;
      case Kind::Ill:
        if (Cow* cow = game.FarmView().CowAt(static_cast<int32_t>(step.count))) {
          cow->disease = step.key;
          cow->monthsIll = step.cellX;
        }
        break;
      case Kind::Promote: {
        // A set-up: trained or not, he becomes a director.
        Farm farm = game.FarmView();
        PromoteFarmer(farm, static_cast<int32_t>(step.count));
        break;
      }
      case Kind::Place: game.StartPlacing(static_cast<int32_t>(step.count)); break;
      case Kind::Act: ExecuteAction(step.action); break;
      case Kind::Credits: game.StartCredits(); break;
      case Kind::Save:
        // The game tells a failed save and plays on; so does the scenario.
        if (!game.SaveGame(static_cast<int32_t>(step.count))) Report("the match was not saved (the reason is above)");
        break;
      case Kind::Load:
        game.loadSlot = static_cast<int32_t>(step.count);
        game.loadRequest = true;
        return false;  // the loop serves it before the next step
      case Kind::FrontEnd: drivingFrontEnd_ = true; break;
      case Kind::Speed:
        calendar.speed =
            static_cast<uint32_t>(std::max<uint64_t>(1, std::min<uint64_t>(step.count, calendar.topSpeed)));
        game.RefreshSpeedText();
        break;
    }
    return true;
  }

  // Whether the run of the current step needs more simulation steps.
  bool RunGoesOn() {
    if (!display.windowed && !game.appActive) return Fail("the full-screen window is inactive: nothing runs");
    if (current_->kind == Kind::RunFrames) return static_cast<uint64_t>(backend_.PresentCount()) < target_;
    if (game.mode != kMatchMode && backend_.Ticks() - runStartedAt_ > kFrontEndWaitMs) {
      return Fail(
          "the front end shows and no match starts: simulation steps run only in a match "
          "('frames' lets the front end run)");
    }
    if (game.matchOver) return false;  // the match ended; later steps see what follows
    if (current_->kind == Kind::RunTicks) return game.ticksRun < target_;
    const ClockMoment& until = current_->until;
    if (until.ReachedBy(calendar.year, calendar.month, calendar.hours, calendar.minutes)) return false;
    if (game.paused) return Fail("the game is paused: its clock will not reach the date");
    return true;
  }

  // Moves the fake clock so that the next pass of the loop runs up to
  // framesEvery steps: timeoutMs brings the first one due, each further
  // step's time follows it. Never more than the run still needs.
  void Advance(uint32_t timeoutMs) {
    uint64_t steps = current_->kind == Kind::RunFrames ? 1 : framesEvery_;
    if (current_->kind == Kind::RunTicks) steps = std::min<uint64_t>(steps, target_ - game.ticksRun);
    const double further = std::floor(static_cast<double>(steps - 1) * Game::kTickMilliseconds);
    backend_.AdvanceTicks(timeoutMs + static_cast<uint32_t>(further));
  }

  // The depot's manure, booked in the farm's stock; nothing without a depot.
  static void SetManure(float amount) {
    Building* depot = AsBuilding(world.items.depot);
    if (!depot) return;
    game.stockFertilizer += amount - depot->manure;
    depot->manure = amount;
  }

  // An order from the farm menu to a farmer, as its button or the click on
  // the map gives it; one the farm has not is skipped, as the menu would not
  // offer it. A refused order is told, as its button tells it.
  static void GiveOrder(const ScenarioStep& step) {
    const auto farmer = static_cast<int32_t>(step.count);
    const std::string& what = step.word;
    if (what == "move") {
      if (const Farmer* walker = game.FarmView().FarmerAt(farmer)) {
        ExecuteAction(game.WalkAction(*walker, step.cellX, step.cellY));
      }
      return;
    }
    if (what == "getcow") {
      ExecuteAction(GameAction{ActionKind::kFetchCow, farmer, step.key});
      return;
    }
    // The parser made the other orders their action.
    ExecuteAction(step.action);
  }

  void Screenshot(const std::string& name) {
    const std::vector<uint32_t>& frame = backend_.LastFrame();
    if (frame.empty()) {
      Fail("no frame has been presented yet: run a step first");
      return;
    }
    const fs::path file = outputFolder_ / name;
    std::string error;
    if (!WriteImageFile(file, FrameImage{backend_.FrameWidth(), backend_.FrameHeight(), frame.data()}, error)) {
      Fail(error);
    }
  }

  // Down and Return in every frame of the front end: Return cuts each pause
  // short, and on a screen of buttons Down lights the first one and Return
  // presses it, up to the match. Both keys are served in the same frame, so
  // the match starts on the clock it always did.
  void SkipFrontEnd(uint32_t timeoutMs) {
    for (const int32_t key : {platform::vk::kDown, platform::vk::kReturn}) {
      backend_.Inject(platform::Message{platform::MessageType::KeyDown, key});
    }
    backend_.AdvanceTicks(timeoutMs);
  }

  // The player closes the window once; the end frames then run on the clock.
  void Close(uint32_t timeoutMs) {
    done_ = true;
    if (!closed_) {
      closed_ = true;
      backend_.Inject(platform::Message{platform::MessageType::Close});
      return;
    }
    backend_.AdvanceTicks(std::max<uint32_t>(timeoutMs, 1));
  }

  // A fault of the current step that the later steps can live with.
  void Report(const std::string& why) {
    err_ << "nuvoplay: line " << current_->line << ": " << why << '\n';
    failed_ = true;
  }

  // A fault that ends the scenario: no later step is carried out.
  bool Fail(const std::string& why) {
    Report(why);
    running_ = false;
    next_ = steps_.size();
    return false;
  }

  platform::HeadlessBackend& backend_;
  const std::vector<ScenarioStep>& steps_;
  const uint32_t framesEvery_;
  const std::function<void()> duringMatch_;
  const fs::path outputFolder_;
  std::ostream& out_;
  std::ostream& err_;
  size_t next_ = 0;
  const ScenarioStep* current_ = nullptr;
  uint64_t target_ = 0;
  uint32_t runStartedAt_ = 0;  // the fake clock when the current run began
  bool running_ = false;
  bool done_ = false;
  bool closed_ = false;
  bool failed_ = false;
  bool drivingFrontEnd_ = false;
};

// The game as the program runs it, from start-up to shutdown.
bool RunGame(platform::HeadlessBackend& backend, const PlayOptions& options, std::ostream& err) {
  ResetGameState();
  if (options.setUp) options.setUp();
  const bool started = InitGame();
  if (started) {
    game.Run();
  } else {
    err << "nuvoplay: the game did not start (the reason is above)\n";
  }
  ShutdownGame();
  backend.CloseWindow();
  ResetGameState();
  return started;
}

}  // namespace

int PlayScenario(const PlayOptions& options, const std::vector<ScenarioStep>& steps, std::ostream& out,
                 std::ostream& err) {
  const fs::path outputFolder = fs::current_path();
  ScratchFolder scratch;
  if (scratch.Path().empty()) {
    err << "nuvoplay: cannot make a scratch folder\n";
    return 1;
  }
  std::error_code error;
  if (options.pack) {
    fs::create_symlink(fs::absolute(*options.pack), scratch.Path() / "Nuvo.dat", error);
    if (error) {
      err << "nuvoplay: " << options.pack->string() << ": " << error.message() << '\n';
      return 1;
    }
  }
  RunSurroundings surroundings(options.pack ? scratch.Path() : options.folder, scratch.Path());
  if (surroundings.Error()) {
    err << "nuvoplay: " << options.folder.string() << ": " << surroundings.Error().message() << '\n';
    return 1;
  }

  auto owned = std::make_unique<platform::HeadlessBackend>();
  platform::HeadlessBackend& backend = *owned;
  backend.SetTicks(options.startClock);
  if (!options.soundCard) backend.RemoveSoundCard();
  ScenarioDriver driver(backend, steps, options, outputFolder, out, err);
  backend.SetIdleHandler([&driver](uint32_t timeoutMs) { driver.OnIdle(timeoutMs); });
  // A window that opens gets the focus.
  platform::Message activate{platform::MessageType::Activate};
  activate.active = true;
  backend.Inject(activate);

  std::unique_ptr<platform::Backend> previous = platform::InstallBackend(std::move(owned));
  const bool started = RunGame(backend, options, err);
  platform::InstallBackend(std::move(previous));
  if (started && !driver.Failed() && driver.LineLeft() != 0) {
    err << "nuvoplay: line " << driver.LineLeft() << ": the game ended before this step\n";
    return 1;
  }
  return started && !driver.Failed() ? 0 : 1;
}
