#pragma once

// The front end's interpreter: the state of one run of the script and the
// steps of its frame loop and of its commands.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/engine/Animation.h"
#include "game/engine/Sound.h"
#include "game/engine/Surface.h"

class BMPSurf;

class FrontEndInterpreter {
 public:
  static constexpr size_t kMaxSounds = 32;
  static constexpr size_t kMaxAnimations = 64;
  static constexpr size_t kMaxTexts = 127;
  static constexpr size_t kMaxButtons = 64;

  // Button frames.
  static constexpr int32_t kLit = 0, kPressed = 1, kNormal = 2, kDisabled = 3;

  FrontEndInterpreter();
  int Run();

  std::deque<int32_t> keys;  // reported by the window, served once a frame
  std::string screen;        // the SCREEN= picture shown now

 private:
  enum class Outcome { kNext, kStop, kFail };

  struct PlacedAnimation {
    Animation animation;
    int32_t x = 0, y = 0;
  };
  struct Text {
    int32_t x = 0, y = 0;
    std::string text;
  };
  struct Button {
    Animation animation;
    int32_t label = -1;  // -1: disabled
    int32_t sound = -1;  // index into buttonSounds_, -1: none
    Rect rect;
    int32_t x = 0, y = 0;
    int32_t frame = kNormal;
  };

  void Start();
  // One pass of the frame loop; false once the run must return.
  bool Pass();
  void DrawFrame();
  bool ServeButtons();
  bool ServeKeys();
  void ServeButton(size_t index);
  void Finish();

  // Commands until PAUSE= or END=; false after a reported error.
  bool ExecuteCommands();
  Outcome Execute(const std::string& line);
  Outcome Screen(const std::string& line, std::string_view argument);
  Outcome Pause(const std::string& line, std::string_view argument);
  Outcome AddText(const std::string& line, std::string_view argument);
  Outcome AddAnimation(const std::string& line, std::string_view argument);
  Outcome AddButton(const std::string& line, std::string_view argument);
  Outcome StartSound(const std::string& line, std::string_view argument);
  Outcome PlayFilm(const std::string& line, std::string_view argument);
  Outcome Jump(const std::string& line, std::string_view argument);
  Outcome JumpIf(bool condition, const std::string& line, std::string_view argument);
  Outcome IfDone(const std::string& line, std::string_view argument);
  Outcome Slot(const std::string& line, std::string_view argument, bool save);
  Outcome End(const std::string& line, std::string_view argument);
  Outcome Escape(const std::string& line, std::string_view argument);
  Outcome Malformed(const std::string& line);
  // Continues at the first line carrying label; reported when none does.
  bool JumpTo(int32_t label, bool escape);
  void Activate(size_t index);

  void StopSounds(std::vector<SoundHandle>& sounds);
  void UnloadButtons();
  void ClearScreen();
  void FilmStep(const std::string& name);

  std::vector<std::string> lines_;
  size_t current_ = 0;
  uint32_t waitUntil_ = 0;
  bool waiting_ = false;
  bool ended_ = false;
  int32_t endValue_ = 0;
  int32_t result_ = 0;  // what Run returns after an error
  bool failed_ = false;
  bool loadScreen_ = false;
  BMPSurf* background_ = nullptr;
  BMPSurf* cursor_ = nullptr;
  std::vector<SoundHandle> sounds_;
  std::vector<PlacedAnimation> animations_;
  std::vector<Text> texts_;
  std::vector<Button> buttons_;
  std::vector<SoundHandle> buttonSounds_;
  int32_t highlighted_ = -1;
  int32_t pressed_ = -1;
  int32_t keyFocus_ = -1;     // the button the arrow keys lit
  int32_t escapeLabel_ = -1;  // where Esc leads on this screen; -1: the first button
  bool pointerOverButton_ = false;
  bool presented_ = false;
  uint32_t lastPresent_ = 0;
};
