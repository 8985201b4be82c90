#pragma once

// The player's changes to the match as actions: each has a check (may it be
// done now, and if not, why) and an apply. The interface issues them while
// a step serves the buttons and the pointer; they are applied once the
// buttons are served, before the match moves on: the one point of a step
// where the match changes by the player's hand. Nothing the step does before
// that point changes the match, so the headless player's actions, executed
// between two steps, are applied as if at that point of the second.

#include <cstdint>
#include <vector>

#include "game/match/GameAction.h"

// Whether the action may be done now; when not, the reason's text key, if
// the player has one to read.
ActionCheck CheckAction(const GameAction& action);

// Checks the action and, when it may be done, applies it and notes it in the
// match's replay. True when it found something to do (a purchase paid, an
// order carried out); false, with nothing changed, when the check refuses.
bool ExecuteAction(const GameAction& action);

// Queues the action for the step's point of actions.
void IssueAction(const GameAction& action);

// The step's point of actions: every queued action executed in the order
// issued, then a replay's actions of the step.
void ApplyIssuedActions();

// The queue, for the loop's resets and the tests.
const std::vector<GameAction>& IssuedActions();
void ForgetIssuedActions();
