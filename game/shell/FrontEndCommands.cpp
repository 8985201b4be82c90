// The front-end script's commands, one line at a time.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "game/engine/Asset.h"
#include "game/engine/BMPSurf.h"
#include "game/engine/Display.h"
#include "game/engine/InputDevices.h"
#include "game/engine/LoosePath.h"
#include "game/engine/PackFile.h"
#include "game/engine/PictureTable.h"
#include "game/engine/ShowError.h"
#include "game/shell/FrontEndInterpreter.h"
#include "game/shell/FrontEndScript.h"
#include "game/shell/FrontEndSlots.h"
#include "game/shell/Game.h"
#include "game/shell/SaveSlots.h"
#include "platform/Backend.h"

namespace script = FrontEndScript;

namespace {

// A script that jumps this many times the lines it has within one frame,
// without a pause, would never draw again.
constexpr size_t kCommandsPerLine = 4;
// The longest pause a script can ask for, in milliseconds: about 24 days.
constexpr double kLongestPause = 2147483647.0;

}  // namespace

// Runs lines until a PAUSE= or END= asks for a frame (true) or an error ends the run (false). A
// jump does not stop the loop, so the lines at its label run in the same frame.
bool FrontEndInterpreter::ExecuteCommands() {
  // A script of 10 lines may run 4 * 10 + 4 = 44 commands in one frame; reaching for a 45th is
  // reported as an error.
  const size_t limit = kCommandsPerLine * lines_.size() + kCommandsPerLine;
  for (size_t executed = 0;; ++executed) {
    if (current_ >= lines_.size()) {
      result_ = ShowError(kErrorGeneral, "Lo script finisce senza END= (riga %zu)", lines_.size());
      failed_ = true;
      return false;
    }
    if (executed == limit) {
      result_ = ShowError(kErrorGeneral, "Lo script prosegue senza pause (riga %zu)", current_ + 1);
      failed_ = true;
      return false;
    }
    // Stepped past the line before it runs, so that a jump can overwrite current_ and a pause
    // resumes at the line after it.
    const size_t line = current_++;
    const Outcome outcome = Execute(lines_[line]);
    if (outcome == Outcome::kFail) failed_ = true;
    if (outcome != Outcome::kNext) return outcome == Outcome::kStop;
  }
}

FrontEndInterpreter::Outcome FrontEndInterpreter::Execute(const std::string& line) {
  const std::string_view command = script::CommandOf(line);
  const std::string_view argument = script::ArgumentOf(line);
  if (command == "SCREEN=") return Screen(line, argument);
  if (command == "PAUSE=") return Pause(line, argument);
  if (command == "END=") return End(line, argument);
  if (command == "TEXT=") return AddText(line, argument);
  if (command == "ANIM=") return AddAnimation(line, argument);
  if (command == "BUTTON=") return AddButton(line, argument);
  if (command == "SOUND=") return StartSound(line, argument);
  if (command == "PLAYFILM=") return PlayFilm(line, argument);
  if (command == "GOTO=") return Jump(line, argument);
  if (command == "IFUSINGJOY=") return JumpIf(inputDevices.JoystickOpen(), line, argument);
  if (command == "IFJOYNOTPRESENT=") {
    // Testing for a joystick opens it, so the keyboard is opened again when it was in use; the
    // question must not change the player's device.
    const bool keyboardChosen = inputDevices.keyJoyFlag == 0;
    const bool present = inputDevices.OpenJoystick();
    if (keyboardChosen) inputDevices.OpenKeyboard();
    return JumpIf(!present, line, argument);
  }
  if (command == "IFDONE=") return IfDone(line, argument);
  if (command == "LOADGAME=") {
    // The saved game, when there is one, is loaded as the match starts;
    // without one the script goes on at the label.
    game.loadAtMatchStart = game.saveExists;
    game.loadSlot = SaveSlots::kQuick;
    return JumpIf(!game.saveExists, line, argument);
  }
  if (command == "ESC=") return Escape(line, argument);
  if (command == "SAVE=") return Slot(line, argument, true);
  if (command == "LOAD=") return Slot(line, argument, false);
  if (command == "SOUNDRESET=") {
    StopSounds(sounds_);
  } else if (command == "RESETLEVELS=") {
    game.completedLevelCount = 0;
  } else if (command == "LOADSCREEN=" || command == "SAVESCREEN=") {
    // Set by LOADSCREEN= and kept until the next SCREEN=; a SAVESCREEN= does not clear it.
    // AddButton reads it, so LOADSCREEN= must stand before the BUTTON= lines it is to affect.
    loadScreen_ = loadScreen_ || command == "LOADSCREEN=";
    // The icons are drawn into the background picture itself, so this must follow SCREEN=, which
    // loads a new one. Slot texts beyond kMaxTexts are dropped silently, whereas a TEXT= line too
    // many is an error.
    for (FrontEndSlots::SlotLine& slotLine : FrontEndSlots::DrawSlotIcons(*background_)) {
      if (texts_.size() < kMaxTexts) texts_.push_back({slotLine.x, slotLine.y, std::move(slotLine.text)});
    }
  } else if (command == "RECORD=") {
    display.ApplyPalette();
  } else if (command == "USEKEYBOARD=") {
    inputDevices.OpenKeyboard();
  } else if (command == "USEJOYSTICK=") {
    if (!inputDevices.OpenJoystick()) inputDevices.OpenKeyboard();
  }
  return Outcome::kNext;  // LABEL= lines and unknown commands do nothing
}

// current_ has already moved past the line, so it equals the line's number counted from 1: for the
// third line, index 2, it is 3. The failure makes ExecuteCommands end the run.
FrontEndInterpreter::Outcome FrontEndInterpreter::Malformed(const std::string& line) {
  result_ = ShowError(kErrorInvalidCommand, "Comando %s errato (riga %zu)", line.c_str(), current_);
  return Outcome::kFail;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::Screen(const std::string& line, std::string_view argument) {
  const std::optional<script::NamedLabel> parsed = script::ParseNamedLabel(argument);
  if (!parsed) return Malformed(line);
  ClearScreen();
  const std::string path = "Intro\\" + parsed->name;
  if (!background_->LoadNamed(path.c_str())) {
    ShowError(kErrorFileNotFound, "%s", path.c_str());
    // A missing picture is reported but does not end the script; the screen goes on with a newly
    // allocated background of the display's size.
    background_->Allocate(Display::kWidth, Display::kHeight);
  }
  screen = parsed->name;
  return Outcome::kNext;
}

// Sounds started by SOUND= play on across screens; only the button sounds stop here. They go
// together with the buttons, whose sound fields are indices into buttonSounds_.
void FrontEndInterpreter::ClearScreen() {
  loadScreen_ = false;
  StopSounds(buttonSounds_);
  for (PlacedAnimation& placed : animations_) placed.animation.Unload();
  animations_.clear();
  UnloadButtons();
  for (int32_t slot = 2; slot < pictureTable.count; ++slot) pictureTable.slots[slot].reset();
  pictureTable.count = 2;
  // The first three are indices into buttons_, which is empty now, and the Esc label belongs to
  // the old screen; -1 means none for all four.
  highlighted_ = pressed_ = keyFocus_ = escapeLabel_ = -1;
  texts_.clear();
}

FrontEndInterpreter::Outcome FrontEndInterpreter::Pause(const std::string& line, std::string_view argument) {
  const std::optional<double> seconds = script::Decimal(argument);
  if (!seconds) return Malformed(line);
  // The cursor shows only where there is something to click, so the BUTTON= lines must come before
  // the PAUSE= that displays them.
  game.showCursor = !buttons_.empty();
  // A negative pause is none; a huge one is cut to what the clock can count.
  const double milliseconds = std::min(std::max(std::trunc(*seconds * 1000.0), 0.0), kLongestPause);
  // A pause of 1.5 seconds ends 1500 ms from now. The sum may wrap round; Pass compares by signed
  // difference.
  waitUntil_ = platform::CurrentBackend().Ticks() + static_cast<uint32_t>(milliseconds);
  waiting_ = true;
  display.ApplyPalette();
  return Outcome::kStop;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::End(const std::string& line, std::string_view argument) {
  const std::optional<int32_t> value = script::Integer(argument);
  if (!value) return Malformed(line);
  endValue_ = *value;
  ended_ = true;
  --current_;  // END= keeps its line
  return Outcome::kStop;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::AddText(const std::string& line, std::string_view argument) {
  std::optional<script::Placed> placed = script::ParsePlaced(argument);
  if (!placed || texts_.size() == kMaxTexts) return Malformed(line);
  texts_.push_back({placed->x, placed->y, std::move(placed->text)});
  return Outcome::kNext;
}

// The name gives both folder and file prefix: "Fire" loads from "Intro\Fire" with the prefix
// "Fire_". An animation that does not load is left out and takes no place in the limit, and the
// script goes on.
FrontEndInterpreter::Outcome FrontEndInterpreter::AddAnimation(const std::string& line, std::string_view argument) {
  const std::optional<script::Placed> placed = script::ParsePlaced(argument);
  if (!placed || animations_.size() == kMaxAnimations) return Malformed(line);
  PlacedAnimation added{{}, placed->x, placed->y};
  const std::string folder = "Intro\\" + placed->text, prefix = placed->text + "_";
  if (added.animation.LoadAnimation(folder.c_str(), prefix.c_str(), false)) animations_.push_back(added);
  return Outcome::kNext;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::AddButton(const std::string& line, std::string_view argument) {
  const std::optional<script::ButtonLine> parsed = script::ParseButton(argument);
  if (!parsed || buttons_.size() == kMaxButtons) return Malformed(line);
  Button button;
  button.x = parsed->x;
  button.y = parsed->y;
  button.label = parsed->label;
  const std::string folder = "Intro\\" + parsed->animation, prefix = parsed->animation + "_";
  // Without a normal frame the button gets no clickable area from its picture, but it is still
  // added, so the positions of later buttons, which the load screen maps to slots, do not shift.
  if (button.animation.LoadAnimation(folder.c_str(), prefix.c_str(), false) && button.animation.frameCount > kNormal) {
    const Animation::Frame& normal = button.animation.frames[kNormal];
    // The area follows the normal frame, whatever frame is shown later: a button at x 100 whose
    // frame has offset 5 and width 40 reaches from 105 to 145.
    button.rect.left = parsed->x + normal.x;
    button.rect.top = parsed->y + normal.y;
    button.rect.right = button.rect.left + normal.width;
    button.rect.bottom = button.rect.top + normal.height;
  }
  // On the load screen the ten buttons after the first stand for the
  // numbered slots, and the next one for "Nuvo.sav".
  const auto index = static_cast<int32_t>(buttons_.size());
  // Buttons 1 to 10 map to slots 1 to 10 and button 11 to kQuick. For other positions the value is
  // no slot, and the range test below must come before slotSummaries is read.
  const int32_t slot = index == SaveSlots::kSlots + 1 ? SaveSlots::kQuick : index;
  if (loadScreen_ && index >= 1 && index <= SaveSlots::kSlots + 1 &&
      game.slotSummaries[slot].state != SaveSlots::Summary::State::kSaved) {
    // A label of -1 disables the button: the arrow keys skip it and the pointer neither lights nor
    // presses it.
    button.label = -1;
  }
  if (!parsed->sound.empty()) {
    SoundHandle sound;
    const std::string name = "Intro\\" + parsed->sound;
    sound.LoadSound(name.c_str());
    // The index is taken before the push, so it is that of the new entry. The handle is stored
    // whether or not the sound loaded, which keeps the index valid.
    button.sound = static_cast<int32_t>(buttonSounds_.size());
    buttonSounds_.push_back(sound);
  }
  buttons_.push_back(button);
  return Outcome::kNext;
}

// The sound starts at once and plays on until SOUNDRESET=, PLAYFILM= or the end of the run. Its
// name is used as written, without the "Intro\" that button sounds get. One that does not load is
// skipped.
FrontEndInterpreter::Outcome FrontEndInterpreter::StartSound(const std::string& line, std::string_view argument) {
  const std::optional<std::string> name = script::ParseQuoted(argument);
  if (!name || sounds_.size() == kMaxSounds) return Malformed(line);
  SoundHandle sound;
  if (sound.LoadSound(name->c_str()) && sound.Sound()) {
    sound.Play(false);
    sounds_.push_back(sound);
  }
  return Outcome::kNext;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::PlayFilm(const std::string& line, std::string_view argument) {
  const std::optional<script::NamedLabel> parsed = script::ParseNamedLabel(argument);
  if (!parsed) return Malformed(line);
  // Both lists are stopped and emptied before FilmStep, which frees the sounds and remakes the
  // device they play on.
  StopSounds(sounds_);
  StopSounds(buttonSounds_);
  UnloadButtons();
  FilmStep(parsed->name);
  // SCREEN= does not load the cursor again, so this picture stays for the rest of the run or until
  // another film.
  cursor_->LoadNamed("Intro\\Cursor");
  background_->Allocate(Display::kWidth, Display::kHeight);
  return Outcome::kNext;
}

// The film is made available as a file of its own, and the sound device is
// made anew around it; no film is shown.
void FrontEndInterpreter::FilmStep(const std::string& name) {
  const std::string path = "FILM\\" + name + ".avi";
  const bool packed = GamePack() != nullptr;
  if (packed) {
    const std::optional<std::vector<uint8_t>> film = LoadAsset(path.c_str());
    if (!film) {
      ShowError(kErrorFileNotFound, "%s", path.c_str());
      // A film that is missing is reported and the script goes on; the sound device is then left
      // as it was.
      return;
    }
    std::ofstream copy("tmp.avi", std::ios::binary | std::ios::trunc);
    if (!copy.write(reinterpret_cast<const char*>(film->data()), static_cast<std::streamsize>(film->size()))) {
      ShowError(kErrorGeneral, "I/O error");
      return;
    }
  } else if (!ResolveLoosePath(path)) {
    ShowError(kErrorFileNotFound, "%s", path.c_str());
    return;
  }
  SoundDevice& device = GameSound();
  // The order matters: the sounds are freed while their device still exists, and loaded again only
  // once the new one has been created.
  device.FreeSounds();
  device.Release();
  device.Create();
  device.ReloadMissing();
  std::error_code ignored;
  if (packed) std::filesystem::remove("tmp.avi", ignored);
}

FrontEndInterpreter::Outcome FrontEndInterpreter::Jump(const std::string& line, std::string_view argument) {
  return JumpIf(true, line, argument);
}

FrontEndInterpreter::Outcome FrontEndInterpreter::JumpIf(bool condition, const std::string& line,
                                                         std::string_view argument) {
  const std::optional<int32_t> label = script::Integer(argument);
  // The label is read even when the condition is false, so a malformed line is reported whichever
  // way the test goes.
  if (!label) return Malformed(line);
  if (!condition) return Outcome::kNext;
  if (!JumpTo(*label, false)) return Outcome::kFail;
  waiting_ = false;
  return Outcome::kNext;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::IfDone(const std::string& line, std::string_view argument) {
  const std::optional<script::LevelsJump> parsed = script::ParseLevelsJump(argument);
  if (!parsed) return Malformed(line);
  // Only the first completedLevelCount entries count; RESETLEVELS= sets that number to 0 and
  // leaves the old entries in place.
  const auto done = game.completedLevels.begin(), end = done + game.completedLevelCount;
  // One completed level from the list is enough, and the first found jumps. With none completed
  // the script goes on at the next line.
  for (const int32_t level : parsed->levels) {
    if (std::find(done, end, level) == end) continue;
    if (!JumpTo(parsed->label, false)) return Outcome::kFail;
    waiting_ = false;
    break;
  }
  return Outcome::kNext;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::Escape(const std::string& line, std::string_view argument) {
  const std::optional<int32_t> label = script::Integer(argument);
  // Negative labels are refused because -1 in escapeLabel_ means that the screen has no ESC= line.
  // Whether the label exists is only found out when Esc is pressed.
  if (!label || *label < 0) return Malformed(line);
  escapeLabel_ = *label;
  return Outcome::kNext;
}

FrontEndInterpreter::Outcome FrontEndInterpreter::Slot(const std::string& line, std::string_view argument, bool save) {
  const std::optional<int32_t> slot = script::Integer(argument);
  if (!slot || *slot < 1 || *slot > SaveSlots::kSlots) return Malformed(line);
  if (save) {
    FrontEndSlots::WriteSlotMarker(*slot);
  } else {
    FrontEndSlots::ChooseSlot(*slot);
  }
  return Outcome::kNext;
}

// Moves the script position and nothing else; ending the pause is left to the caller. When the
// label is missing current_ stays put and failed_ is set, which ends the run from commands, keys
// and buttons alike.
bool FrontEndInterpreter::JumpTo(int32_t label, bool escape) {
  const std::optional<size_t> target =
      script::FindLabel(lines_, label, escape ? script::Search::kEscape : script::Search::kNormal);
  if (!target) {
    result_ = ShowError(kErrorGeneral, "Label not found %i", label);
    failed_ = true;
    return false;
  }
  current_ = *target;
  return true;
}

void FrontEndInterpreter::StopSounds(std::vector<SoundHandle>& sounds) {
  platform::AudioOutput* output = GameSound().Output();
  for (const SoundHandle& sound : sounds) {
    const LoadedSound* loaded = sound.Sound();
    // There may be no output, or a sound without a buffer; such entries are passed over, and the
    // list is emptied all the same.
    if (output && loaded && loaded->buffer != platform::kNoAudioBuffer) output->Stop(loaded->buffer);
  }
  sounds.clear();
}

// Leaves buttonSounds_ and the button indices alone. The callers stop the button sounds first, and
// ClearScreen also resets the indices.
void FrontEndInterpreter::UnloadButtons() {
  for (Button& button : buttons_) button.animation.Unload();
  buttons_.clear();
}
