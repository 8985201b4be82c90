#pragma once

// What happened on the farm, in the player's words: deaths for the message
// panel, counted while it waits to be closed; births, illnesses, falls and
// refused orders as short notice lines; and the first hint of a new match.
// Every text comes from the text table.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/farm/FarmEvents.h"

// The deaths the message panel tells, gathered until the player closes it,
// so that several of them read as one line ("Sono morte 3 mucche.").
class DeathTally {
 public:
  void Add(const FarmEvent& death);
  bool Empty() const { return count_ == 0; }
  // Who died, or how many, then what of.
  std::u16string Text() const;

 private:
  int32_t count_ = 0;
  bool anyMale_ = false;
  FarmEvent first_;  // the one who died, while only one has
  std::array<bool, kDeathCauses> causes_{};
};

// The notice lines of one step's events other than deaths: births,
// illnesses that show and falls, each kind on one line, then one line for
// each refused order.
std::vector<std::u16string> NoticeTexts(const std::vector<FarmEvent>& events);

// What the herd needs, told when a new match starts; empty when the text
// table holds none of it.
std::u16string FirstHint();
