#pragma once

// The farmer list of the farm: hires join it at its end, and a farmer who
// leaves it (dismissed or promoted) takes every reference to him along.

#include <cstdint>

struct Farm;
class Farmer;

// Brings the list in line with the directors' reach, farmers 1 to
// managedFarmers (3 per director; farmer 0 is the player's own and never
// works under them): a farmer in it without a job from them becomes a free
// managed farmer (job 1), one outside it gives up the job they gave him.
// Called whenever the list or the directors change, and on a loaded farm.
void FollowDirectors(Farm& farm);

// A new farmer (Farmer::Create) with the next list index at the world point,
// a free managed farmer while the directors have room for him. Null, with
// nothing made, when the list is full.
Farmer* AddFarmer(Farm& farm, float x, float y);

// Takes farmer index off the list: the cow he leads or milks goes its own
// way, the store he is loading in is free again, his job's counter goes
// down, and every later farmer moves down one place with the cows that
// follow him. Farmers moving into the directors' reach become free managed
// farmers. An index past the list changes nothing.
void RemoveFarmer(Farm& farm, int32_t index);

// The farmer at index is dismissed with a month's salary and leaves the
// list (RemoveFarmer). An index past the list changes nothing.
void DismissFarmer(Farm& farm, int32_t index);

// The management's "more on this job": the first free managed farmer (list
// order) takes the job (2 .. 8), at once if he is strolling or idle. False when
// no managed farmer is free or the job is none of the seven.
bool GiveJob(Farm& farm, int32_t job);

// The management's "fewer on this job": the first farmer (list order) on
// the job (2 .. 8) becomes a free managed farmer. False when nobody has the
// job or it is none of the seven.
bool TakeFromJob(Farm& farm, int32_t job);

// The farmer at index becomes a director: the office gains one (or is built
// with the first), the directors manage three farmers each, and he leaves
// the list. False, with nothing changed, when there is no such farmer or the
// office has all its directors.
bool PromoteFarmer(Farm& farm, int32_t index);
