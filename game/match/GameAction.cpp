/*
 * Turns an action into its 22 replay bytes and back, and its kind into a fixed name and back.
 * Write and Read must take the fields in the same order, since nothing in the bytes marks them.
 */
#include "game/match/GameAction.h"

#include <array>

namespace {

// Indexed by the kind's number, so slot 0 is filler and "buy-cow" sits at 2. A new kind needs its
// name added at the end.
constexpr std::array<std::string_view, kLastActionKind + 1> kNames{
    "",
    "place-building",
    "buy-cow",
    "hire-farmer",
    "sell-cow",
    "sell-building",
    "walk",
    "fetch-cow",
    "order",
    "give-job",
    "take-from-job",
    "learn-skill",
    "promote",
    "dismiss-farmer",
    "fire-director",
    "hire-vet",
    "fire-vet",
    "upgrade-hay-barn",
    "upgrade-depot",
    "buy-land",
    "buy-fodder",
    "buy-straw",
    "buy-special-fodder",
    "spread-manure",
    "dispose-manure",
    "buy-medicine",
    "diagnose",
    "slower",
    "faster",
    "pause",
    "new-day",
};

}  // namespace

void GameAction::Write(std::vector<uint8_t>& out) const {
  RecordWriter writer(out);
  const uint16_t code = static_cast<uint16_t>(kind);
  writer.U8(static_cast<uint8_t>(code & 0xFF));
  writer.U8(static_cast<uint8_t>(code >> 8));
  writer.I32(a);
  writer.I32(b);
  writer.I32(c);
  writer.F32(x);
  writer.F32(y);
}

std::optional<GameAction> GameAction::Read(RecordReader& in) {
  const uint16_t low = in.U8();
  const uint16_t code = static_cast<uint16_t>(low | (in.U8() << 8));
  GameAction action;
  action.a = in.I32();
  action.b = in.I32();
  action.c = in.I32();
  action.x = in.F32();
  action.y = in.F32();
  // Codes past the last kind must be refused before the cast, because Name indexes kNames with the
  // kind unchecked.
  if (!in.ok() || code == 0 || code > kLastActionKind) return std::nullopt;
  action.kind = static_cast<ActionKind>(code);
  return action;
}

std::string_view GameAction::Name() const { return kNames[static_cast<uint16_t>(kind)]; }

std::optional<ActionKind> GameAction::KindNamed(std::string_view name) {
  // Starts at 1 so that an empty name finds no kind.
  for (uint16_t code = 1; code <= kLastActionKind; ++code) {
    if (kNames[code] == name) return static_cast<ActionKind>(code);
  }
  return std::nullopt;
}
