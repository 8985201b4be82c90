#pragma once

// A change the player makes to the match, as a small record: its kind and
// up to three whole numbers and a world point. The interface turns presses
// into these, the headless player issues them directly, and a replay holds
// them with the step they were applied at.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/engine/RecordBytes.h"

// The kinds, as stored in replays: a kind keeps its number for ever, new
// kinds come at the end.
enum class ActionKind : uint16_t {
  kPlaceBuilding = 1,  // a: place command (building kinds), cell (b, c)
  kBuyCow,             // a: breed (0 bull, 1 Bruna, 2 Jersey, 3 Frisona), at (x, y)
  kHireFarmer,         // at (x, y)
  kSellCow,            // a: herd slot
  kSellBuilding,       // a: item index
  kWalk,               // a: farmer, b: cow to milk (-1: none), c: item index (-1: none), else to (x, y)
  kFetchCow,           // a: farmer, b: herd slot
  kOrder,              // a: farmer, b: FarmerOrderKind
  kGiveJob,            // a: job (2 .. 8)
  kTakeFromJob,        // a: job (2 .. 8)
  kLearnSkill,         // a: farmer, b: skill
  kPromote,            // a: farmer
  kDismissFarmer,      // a: farmer
  kFireDirector,
  kHireVet,
  kFireVet,
  kUpgradeHayBarn,
  kUpgradeDepot,
  kBuyLand,
  kBuyFodder,  // a: 1 good fodder, 0 economy
  kBuyStraw,
  kBuySpecialFodder,
  kFertilise,  // the depot's manure spread on the pasture
  kDisposeManure,
  kBuyMedicine,  // a: kind 0 .. 2
  kDiagnose,     // a: herd slot
  kSlower,
  kFaster,
  kPause,  // a: 1 pause, 0 resume
  kNewDay,
};
inline constexpr uint16_t kLastActionKind = static_cast<uint16_t>(ActionKind::kNewDay);

// The selected farmer's orders that pick their own place.
enum class FarmerOrderKind : int32_t {
  kGetFood,
  kDropFood,
  kGetStraw,
  kDropStraw,
  kGetMilk,
  kDropMilk,
  kClean,
  kDropCow,
};
inline constexpr int32_t kLastFarmerOrder = static_cast<int32_t>(FarmerOrderKind::kDropCow);

struct GameAction {
  ActionKind kind = ActionKind::kNewDay;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  float x = 0.0f;
  float y = 0.0f;

  bool operator==(const GameAction&) const = default;

  // Its bytes in a replay: kind (u16), a, b, c, x, y, little-endian.
  static constexpr size_t kBytes = 22;
  void Write(std::vector<uint8_t>& out) const;
  // Nothing for bytes cut short or an unknown kind.
  static std::optional<GameAction> Read(RecordReader& in);

  // The kind's name, for reports and scenarios ("buy-cow"), and the kind of
  // a name.
  std::string_view Name() const;
  static std::optional<ActionKind> KindNamed(std::string_view name);
};

// Why an action may not be done now: a text key of the table (what the
// player reads beside the greyed button), or none when it may.
struct ActionCheck {
  bool allowed = true;
  const char* reason = nullptr;

  static ActionCheck Yes() { return {}; }
  static ActionCheck No(const char* reason = nullptr) { return {false, reason}; }
};
