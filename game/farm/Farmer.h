#pragma once

// A hired worker of the farm, built on the creature base: the cows he walks
// to, leads and milks, and how gently he handles them.

#include <cstdint>

#include "game/farm/Creature.h"

class Farmer : public Creature {
 public:
  using Creature::Creature;

  // Lets go of the cow he leads when it can no longer walk (it fell or
  // died): he keeps no hold on it and chooses his next step.
  void DropLedCow() {
    cowLed = -1;
    phase = 0;
  }

  // Herd indices, -1 for none.
  int32_t cowToFetch = -1;  // walked to, to be led
  int32_t cowLed = -1;
  int32_t cowToMilk = -1;  // walked to, to be milked
  int32_t cowMilked = -1;
  // Divides the mood a cow he leads loses.
  float affinity = 1.0f;
  int32_t phase = 0;  // 0 idle: chooses his next step
};
