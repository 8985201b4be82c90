/*
 * Turns the text of a scenario into the list of steps that the player carries out later; nothing
 * is run here. ParseScenario goes line by line: Words drops the comment and splits the rest,
 * ParseInput tries it as window input, and ParseOther tries it as one of the other commands. Input
 * becomes one step per message, while another command becomes a single step whose general fields
 * take a meaning that depends on its kind. Ranges that need no running match are checked here, so
 * a bad line is reported with its number before the game starts. ClockMoment::ReachedBy serves the
 * commands that wait for a date, counting a day from 07:00.
 */
#include "tools/nuvoplay/Scenario.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <tuple>
#include <utility>

#include "game/shell/SaveSlots.h"

namespace {

using platform::Message;
using platform::MessageType;
using Kind = ScenarioStep::Kind;

// The farm day starts at 07:00: hours before that belong to the night at its
// end.
uint32_t HoursIntoDay(uint32_t hours) { return (hours + 24 - 7) % 24; }

struct KeyName {
  const char* name;
  int32_t key;
};
// Names are compared as written, so only lower case matches. All are longer than one character and
// cannot hide a letter or digit key.
constexpr KeyName kKeyNames[] = {
    {"esc", platform::vk::kEscape},    {"shift", platform::vk::kShift}, {"space", platform::vk::kSpace},
    {"return", platform::vk::kReturn}, {"left", platform::vk::kLeft},   {"up", platform::vk::kUp},
    {"right", platform::vk::kRight},   {"down", platform::vk::kDown},
};

// A key by name, by its letter or digit, or by its virtual-key number.
bool ParseKey(const std::string& word, int32_t& key) {
  for (const KeyName& named : kKeyNames) {
    if (word == named.name) {
      key = named.key;
      return true;
    }
  }
  // A single digit is the key with that digit, not a key number: "5" gives 53, the code of '5',
  // while "13" goes on to the number below and gives 13. The cast is needed because isalnum is
  // undefined for negative char values.
  if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
    // Virtual-key codes of letters and digits are their upper-case ASCII codes, so "a" and "A"
    // both give 65.
    key = std::toupper(static_cast<unsigned char>(word[0]));
    return true;
  }
  return ParseNumber(word, key) && key > 0 && key < 256;
}

// "YYYY-MM" and an optional "HH:MM".
bool ParseMoment(const std::vector<std::string>& words, ClockMoment& moment) {
  // The command itself is words[0], so two words are a month alone and three a month with a time.
  if (words.size() != 2 && words.size() != 3) return false;
  // 07:00, the start of the farm day, stands when no time is given.
  unsigned year = 0, month = 0, hours = 7, minutes = 0;
  char tail = 0;
  // The %c catches anything left over: "1990-03" converts two fields and passes, "1990-03x"
  // converts three and "1990" one, and both are refused. The widths work with it: in "1990-123"
  // the month takes 12 and the 3 lands in tail.
  if (std::sscanf(words[1].c_str(), "%4u-%2u%c", &year, &month, &tail) != 2) return false;
  if (words.size() == 3 && std::sscanf(words[2].c_str(), "%2u:%2u%c", &hours, &minutes, &tail) != 2) return false;
  if (month < 1 || month > 12 || hours > 23 || minutes > 59) return false;
  // Written only after all checks, so a refused moment leaves the caller's value as it was.
  moment = {year, month, hours, minutes};
  return true;
}

// An input command: the messages a player's hand would make.
bool ParseInput(const std::vector<std::string>& words, std::vector<Message>& messages) {
  // Needs at least one word; ParseScenario skips empty lines before calling.
  const std::string& command = words[0];
  int32_t x = 0, y = 0;
  // x and y count only when this is true. With a missing or bad number no pointer branch is taken,
  // and the line ends up refused as a whole.
  const bool hasPoint = words.size() == 3 && ParseNumber(words[1], x) && ParseNumber(words[2], y);
  const auto at = [&](MessageType type) { return Message{type, 0, x, y}; };
  if (hasPoint && command == "move") {
    messages = {at(MessageType::MouseMove)};
  } else if (hasPoint && command == "press") {
    messages = {at(MessageType::LeftDown)};
  } else if (hasPoint && command == "release") {
    messages = {at(MessageType::LeftUp)};
  } else if (hasPoint && command == "rightpress") {
    messages = {at(MessageType::RightDown)};
  } else if (hasPoint && command == "click") {
    // The move comes first so that the pointer is already at the point when the button goes down.
    // The three messages become three steps, each handled in its own pass of the game's loop.
    messages = {at(MessageType::MouseMove), at(MessageType::LeftDown), at(MessageType::LeftUp)};
  } else if (words.size() == 2 && (command == "key" || command == "keydown" || command == "keyup")) {
    int32_t key = 0;
    // ParseScenario then tries ParseOther, which does not know the key commands either, so a bad
    // key name is reported as a line that is not a command.
    if (!ParseKey(words[1], key)) return false;
    const Message down{MessageType::KeyDown, key}, up{MessageType::KeyUp, key};
    messages =
        command == "key" ? std::vector<Message>{down, up} : std::vector<Message>{command == "keydown" ? down : up};
  } else if (words.size() == 1 && (command == "activate" || command == "deactivate")) {
    // Gaining and losing the focus share one message type; the active flag tells them apart.
    Message activate{MessageType::Activate};
    activate.active = command == "activate";
    messages = {activate};
  } else if (words.size() == 1 && command == "close") {
    messages = {Message{MessageType::Close}};
  } else if (words.size() == 1 && command == "maximise") {
    messages = {Message{MessageType::Maximise}};
  } else {
    return false;
  }
  return true;
}

// The orders that take no argument, between blanks.
// The farmer's orders that pick their own place, by their scenario word.
constexpr std::pair<std::string_view, FarmerOrderKind> kPlainOrders[] = {
    {"getfood", FarmerOrderKind::kGetFood},   {"dropfood", FarmerOrderKind::kDropFood},
    {"getstraw", FarmerOrderKind::kGetStraw}, {"dropstraw", FarmerOrderKind::kDropStraw},
    {"getmilk", FarmerOrderKind::kGetMilk},   {"dropmilk", FarmerOrderKind::kDropMilk},
    {"clean", FarmerOrderKind::kClean},       {"dropcow", FarmerOrderKind::kDropCow},
};

// Fills the step while still checking, so after false it may be half written; ParseScenario throws
// it away then. Fields such as count, key, cellX and cellY are shared between kinds, and whoever
// carries out a step must read them by its kind.
bool ParseOther(const std::vector<std::string>& words, ScenarioStep& step) {
  const std::string& command = words[0];
  if ((command == "hold" || command == "unhold") && words.size() == 2) {
    step.kind = Kind::HoldKey;
    step.held = command == "hold";
    return ParseKey(words[1], step.key);
  }
  if (command == "joystick" && words.size() == 3) {
    step.kind = Kind::Joystick;
    // The cell fields carry the stick's position here; both ends of the range are allowed.
    const auto onStick = [](int32_t axis) { return axis >= -10000 && axis <= 10000; };
    return ParseNumber(words[1], step.cellX) && ParseNumber(words[2], step.cellY) && onStick(step.cellX) &&
           onStick(step.cellY);
  }
  if (command == "pointer" && words.size() == 2 && (words[1] == "in" || words[1] == "out")) {
    step.kind = Kind::Pointer;
    // held means that the pointer is over the window.
    step.held = words[1] == "in";
    return true;
  }
  if ((command == "ticks" || command == "frames") && words.size() == 2) {
    step.kind = command == "ticks" ? Kind::RunTicks : Kind::RunFrames;
    return ParseNumber(words[1], step.count);
  }
  if (command == "until") {
    step.kind = Kind::RunUntil;
    // ParseMoment checks the number of words itself, which is why the command is matched without
    // it.
    return ParseMoment(words, step.until);
  }
  if (command == "screenshot" && words.size() == 2) {
    step.kind = Kind::Screenshot;
    step.file = words[1];
    return true;
  }
  if (command == "summary" && words.size() == 1) {
    step.kind = Kind::PrintSummary;
    return true;
  }
  if (command == "view" && words.size() == 3) {
    step.kind = Kind::View;
    return ParseNumber(words[1], step.cellX) && ParseNumber(words[2], step.cellY);
  }
  if (command == "cow" && words.size() == 5) {
    step.kind = Kind::AddCow;
    // key is the breed and count the age in months: "cow 2 24 10 12" is a Jersey of 24 months on
    // cell (10, 12).
    return ParseNumber(words[1], step.key) && step.key >= 0 && step.key <= 3 && ParseNumber(words[2], step.count) &&
           step.count <= 300 && ParseNumber(words[3], step.cellX) && ParseNumber(words[4], step.cellY);
  }
  // count is the farmer. The orders "move" and "getcow" keep their operands in the step's own
  // fields and are told by word; the others are turned into a game action at once.
  if (command == "order" && words.size() >= 3) {
    step.kind = Kind::Order;
    step.word = words[2];
    if (!ParseNumber(words[1], step.count)) return false;
    if (step.word == "move") {
      return words.size() == 5 && ParseNumber(words[3], step.cellX) && ParseNumber(words[4], step.cellY);
    }
    // key is the cow's herd index.
    if (step.word == "getcow") return words.size() == 4 && ParseNumber(words[3], step.key);
    for (const auto& [word, order] : kPlainOrders) {
      if (word != step.word) continue;
      // "order 1 clean" becomes an order action with farmer 1 as its first operand and the order's
      // kind as its second.
      step.action = GameAction{ActionKind::kOrder, static_cast<int32_t>(step.count), static_cast<int32_t>(order)};
      // The name has matched, so extra words make the line wrong and no other order needs trying.
      return words.size() == 3;
    }
    return false;
  }
  if (command == "date") {
    step.kind = Kind::SetDate;
    return ParseMoment(words, step.until);
  }
  if (command == "cash" && words.size() == 2) {
    step.kind = Kind::Cash;
    return ParseNumber(words[1], step.amount);
  }
  if (command == "manure" && words.size() == 2) {
    step.kind = Kind::Manure;
    return ParseNumber(words[1], step.amount) && step.amount >= 0.0f;
  }
  if (command == "ill" && words.size() == 4) {
    step.kind = Kind::Ill;
    // count is the cow, key the disease and cellX the months ill: "ill 4 2 6" means cow 4, disease
    // 2, for 6 months.
    return ParseNumber(words[1], step.count) && ParseNumber(words[2], step.key) && step.key >= 1 && step.key <= 3 &&
           ParseNumber(words[3], step.cellX) && step.cellX >= 0;
  }
  if (command == "promote" && words.size() == 2) {
    step.kind = Kind::Promote;
    return ParseNumber(words[1], step.count);
  }
  if ((command == "save" || command == "load") && words.size() <= 2) {
    step.kind = command == "save" ? Kind::Save : Kind::Load;
    // 0 stands for Nuvo.sav, the save outside the numbered slots, so "save" and "save 0" mean the
    // same.
    step.count = 0;
    return words.size() == 1 || (ParseNumber(words[1], step.count) && step.count <= SaveSlots::kSlots);
  }
  if (command == "place" && words.size() == 2) {
    step.kind = Kind::Place;
    // The upper end must follow the list of place commands in kScenarioHelp, which runs from 1 to
    // 20.
    return ParseNumber(words[1], step.count) && step.count >= 1 && step.count <= 20;
  }
  // Commands that are a bare word with no operand; another of that sort needs only a row here and
  // its help line.
  const struct {
    const char* word;
    Kind kind;
  } plain[] = {{"credits", Kind::Credits}, {"frontend", Kind::FrontEnd}};
  for (const auto& p : plain) {
    if (command == p.word && words.size() == 1) {
      step.kind = p.kind;
      return true;
    }
  }
  // Two words are the command and the action's name; up to five operands may follow.
  if (command == "act" && words.size() >= 2 && words.size() <= 7) {
    step.kind = Kind::Act;
    const std::optional<ActionKind> kind = GameAction::KindNamed(words[1]);
    if (!kind) return false;
    step.action.kind = *kind;
    // Operands go by position: the first three are whole numbers, the last two a point with
    // fractions. "act buy-cow 2 0 0 150 80.5" sets a to 2, b and c to 0, x to 150 and y to 80.5,
    // so a point can be given only after all three whole numbers. Operands left out keep the
    // action's defaults.
    int32_t* const whole[] = {&step.action.a, &step.action.b, &step.action.c};
    float* const point[] = {&step.action.x, &step.action.y};
    for (size_t i = 2; i < words.size(); ++i) {
      // Words 2 to 4 map to a, b and c, words 5 and 6 to x and y; the limit of seven words above
      // keeps both indexes within their arrays.
      const bool good = i < 5 ? ParseNumber(words[i], *whole[i - 2]) : ParseNumber(words[i], *point[i - 5]);
      if (!good) return false;
    }
    return true;
  }
  if (command == "speed" && words.size() == 2) {
    step.kind = Kind::Speed;
    // Only the lower end is checked here; the top speed belongs to the match.
    return ParseNumber(words[1], step.count) && step.count >= 1;
  }
  // Also reached by a known command with the wrong number of words.
  return false;
}

// Without a '#', find gives npos and substr keeps the whole line. The cut is made even inside a
// word, and blanks always split, so a screenshot's name can hold neither. A carriage return counts
// as a blank, so files with Windows line ends read the same.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

}  // namespace

// Describes what ParseInput and ParseOther accept, so a new command or a changed range has to be
// written in both places.
const char* const kScenarioHelp =
    "A scenario is a text of one command a line; '#' starts a comment.\n"
    "  frontend              the steps that follow play the front end's screens; without it the\n"
    "                        player presses Down and Return through the front end until the\n"
    "                        match starts\n"
    "  move X Y | press X Y | release X Y | click X Y | rightpress X Y\n"
    "                        pointer events in client pixels (800 x 600); click moves, presses, releases\n"
    "  key K | keydown K | keyup K\n"
    "                        a key pressed and let go, or one half of it; K is a letter or digit,\n"
    "                        esc, shift, space, return, left, up, right, down, or a virtual-key number\n"
    "  hold K | unhold K     a key held down (what the map's scrolling reads each step)\n"
    "  joystick X Y          a joystick is attached with its stick at X, Y (-10000 .. 10000 each) and\n"
    "                        chosen as the front end's joystick button chooses it\n"
    "  activate | deactivate | close | maximise\n"
    "                        the window gains or loses the focus, is closed, or is maximised (full screen)\n"
    "  pointer in | pointer out\n"
    "                        whether the system pointer lies over the window\n"
    "  ticks N               runs N simulation steps (ends early when the match ends); a front end\n"
    "                        that starts no match within a minute of the clock fails it, as 'until'\n"
    "  frames N              lets the game present N frames: play, the end frames, the front end\n"
    "  until YYYY-MM [HH:MM] runs until the game clock reaches that month (at 07:00 unless given)\n"
    "  screenshot FILE       writes the last presented frame (.png or .bmp)\n"
    "  summary               prints one line of JSON: the clock, money, milk, herd, score, frame hash\n"
    "  view X Y              centres the map view on map cell (X, Y)\n"
    "  speed N               N clock seconds per step (at most the match's top speed)\n"
    "  cow B AGE X Y         a cow of breed B (0 bull, 1 Bruna, 2 Jersey, 3 Frisona) and AGE months\n"
    "                        joins the herd on map cell (X, Y), as a birth would: nothing is paid\n"
    "  place N               what the next click on the map does, as its button sets it: 1 the\n"
    "                        selected farmer walks there, 2 he fetches the cow clicked; 3 .. 15 a\n"
    "                        building or piece of equipment, 16 Bruna, 17 Jersey, 18 Frisona, 19 bull,\n"
    "                        20 a hired farmer: its preview follows the pointer until the click drops it\n"
    "  credits               starts the credits rolling up the side panel, as their button does\n"
    "  act NAME [A [B [C [X [Y]]]]]\n"
    "                        a game action, checked and applied as a button or a click applies it:\n"
    "                        place-building (A place command, cell B, C), buy-cow (A breed, world\n"
    "                        point X, Y), hire-farmer (X, Y), sell-cow (A cow), sell-building (A item),\n"
    "                        walk (A farmer, B cow to milk or -1, C item or -1, X, Y), fetch-cow (A\n"
    "                        farmer, B cow), order (A farmer, B 0 getfood .. 7 dropcow), give-job and\n"
    "                        take-from-job (A job 2 .. 8), learn-skill (A farmer, B skill), promote,\n"
    "                        dismiss-farmer (A farmer), fire-director, hire-vet, fire-vet,\n"
    "                        upgrade-hay-barn, upgrade-depot, buy-land, buy-fodder (A 1 good),\n"
    "                        buy-straw, buy-special-fodder, spread-manure, dispose-manure,\n"
    "                        buy-medicine (A kind 0 .. 2), diagnose (A cow), slower, faster,\n"
    "                        pause (A 1, 0 resume), new-day\n"
    "  save [N]              saves the match to Nuvo.sav (or slot N, 1 .. 10: SavedGames/N.sav) in the\n"
    "                        game's folder, as the options menu does;\n"
    "                        a failed save is told and the steps go on (the run then ends with status 1)\n"
    "  load [N]              loads Nuvo.sav (or slot N) at the next pass of the game's loop, as the\n"
    "                        options menu does once its question is answered\n"
    "  cash N                sets the farm's cash to N (a scenario's starting point)\n"
    "  date YYYY-MM [HH:MM]  sets the game clock to that moment (07:00 unless given)\n"
    "  manure N              the fertilizer depot holds N units of manure (a scenario's starting point)\n"
    "  ill C D M             cow C (herd index) has had disease D (1 .. 3) for M months\n"
    "  promote F             farmer F becomes a director, as his promotion button makes him\n"
    "  order F WHAT          farmer F's order: move X Y (a screen point), getfood, dropfood, getstraw,\n"
    "                        dropstraw, getmilk, dropmilk, clean, getcow N (herd index), dropcow\n"
    "Input is handled one message per pass of the game's loop, before any further step runs.\n";

// Compares year and month first, then the time within the farm day: 23:00 counts as hour 16 and
// 02:00 as hour 19, so 02:00 comes after 23:00. At or past the moment is enough, since a clock
// that moves by several seconds a step may jump over the exact minute.
bool ClockMoment::ReachedBy(uint32_t clockYear, uint32_t clockMonth, uint32_t clockHours, uint32_t clockMinutes) const {
  return std::make_tuple(clockYear, clockMonth, HoursIntoDay(clockHours), clockMinutes) >=
         std::make_tuple(year, month, HoursIntoDay(hours), minutes);
}

// All or nothing: steps and their order are kept as they were when a line is refused, and error
// then names that line. A text without commands is accepted and adds no steps.
bool ParseScenario(std::istream& text, std::vector<ScenarioStep>& steps, std::string& error) {
  std::vector<ScenarioStep> parsed;
  int number = 0;
  for (std::string line; std::getline(text, line);) {
    // Counted before empty lines are skipped, so that the number matches what an editor shows.
    ++number;
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    std::vector<Message> messages;
    ScenarioStep step;
    step.line = number;
    // Input is tried first; ParseOther sees only lines that are not input, with a step that holds
    // nothing but its line number.
    if (ParseInput(words, messages)) {
      for (const Message& message : messages) {
        // The same step is copied once per message, so the three steps of a click all carry its
        // line number.
        step.message = message;
        parsed.push_back(step);
      }
    } else if (ParseOther(words, step)) {
      parsed.push_back(step);
    } else {
      error = "line " + std::to_string(number) + ": not a command: " + line;
      return false;
    }
  }
  // Appended after whatever the caller already had, and only once the whole text has been read.
  steps.insert(steps.end(), parsed.begin(), parsed.end());
  return true;
}
