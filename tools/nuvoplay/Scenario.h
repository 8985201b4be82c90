#pragma once

// The headless player's scenario: a text of one command a line (input
// events, runs of simulation steps, screenshots and summaries), read into
// steps the player carries out in order.

#include <charconv>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "game/match/GameAction.h"
#include "platform/Messages.h"

// A moment of the game clock. A farm day runs from 07:00 to 06:59 of the next
// morning and then the month turns, so the hours compare from 07:00 on.
struct ClockMoment {
  uint32_t year = 0;
  uint32_t month = 0;
  uint32_t hours = 7;
  uint32_t minutes = 0;

  // Whether the clock at (year, month, hours, minutes) has reached this moment.
  bool ReachedBy(uint32_t year, uint32_t month, uint32_t hours, uint32_t minutes) const;
};

struct ScenarioStep {
  enum class Kind {
    Input,         // message: one window message for the game
    HoldKey,       // key, held: keyboard state the game reads each step
    Joystick,      // cellX, cellY: a joystick attached with its stick there, chosen as the front end does
    Pointer,       // held: whether the system pointer is over the window
    RunTicks,      // count: simulation steps
    RunFrames,     // count: presented frames (play, end frames, front end alike)
    RunUntil,      // until: a moment of the game clock
    Screenshot,    // file: the last presented frame as a picture
    PrintSummary,  // one line of JSON on the output
    View,          // cellX, cellY: the map view centred on that cell
    Speed,         // count: clock seconds per step, as the speed buttons set it
    AddCow,        // key (breed), count (age), cellX, cellY: a cow joins the herd there
    Place,         // count: the place command its button sets; what it buys follows the pointer
    Order,     // count (farmer), word, cellX and cellY (a screen point, or key: a cow), action (the others): an order
    Cash,      // amount: the farm's cash from now on, to set up a scenario
    SetDate,   // until: the clock set to that moment, to set up a scenario
    Credits,   // the credits start rolling, as their button starts them
    Save,      // count (slot, 0 "Nuvo.sav"): the match saved there, as the options menu saves it
    Load,      // count (slot): loaded at the loop's next pass, once the options menu's question is answered
    FrontEnd,  // the steps that follow play the front end instead of pressing Esc through it
    Manure,    // amount: what the fertilizer depot holds from now on
    Ill,       // count (cow), key (disease), cellX (months ill): the cow falls ill
    Promote,   // count (farmer): he becomes a director, as his promotion button makes him
    Act,       // action: carried out as the game's buttons and pointer carry it out
  };
  Kind kind = Kind::Input;
  int line = 0;  // where it was written, for messages
  platform::Message message{platform::MessageType::MouseMove};
  int32_t key = 0;
  bool held = false;
  uint64_t count = 0;
  bool fromMatchStart = false;  // RunTicks: count the match's steps from its first, not from now
  int32_t cellX = 0, cellY = 0;
  std::string word;
  float amount = 0.0f;
  ClockMoment until;
  std::string file;
  GameAction action;
};

// The whole word as a number of the value's type; false for anything else.
template <typename Number>
bool ParseNumber(const std::string& word, Number& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The commands, for --help.
extern const char* const kScenarioHelp;

// Appends the steps of text to steps. False, with "line N: why" in error and
// nothing appended, at the first line that is not a command.
bool ParseScenario(std::istream& text, std::vector<ScenarioStep>& steps, std::string& error);
