#pragma once

// What a strategy may do on the farm, each as a menu command will do it:
// purchases paid from cash at the parameters' prices, placed where the
// placement rules allow; hiring, promoting and giving jobs.

#include <cstdint>

#include "game/farm/WorldItem.h"

// Whether cash stays at least reserve after paying price.
bool Affords(float price, float reserve);

// How many items of the kind stand on the farm.
int32_t ItemCount(BuildingType type);
// Buys the kind on the first cell of its ground where it may stand (troughs
// and beds in the stall, unless the nursery is asked for). False, with
// nothing paid, when no cell will do.
bool BuyItem(BuildingType type, bool inNursery = false);
// The price of the kind.
float ItemPrice(BuildingType type);
// The least food (troughs) or straw (beds) held by an item of the kind; the
// most the kind can hold when the farm has none.
float LowestStock(BuildingType type);

// Buys a cow of the breed (1 Bruna, 2 Jersey, 3 Frisona) on the pasture.
bool BuyCow(int32_t breed);
float CowPrice(int32_t breed);
// Cows old enough to give milk (bulls aside).
int32_t AdultCows();
// Living cows that give milk now: pregnant or mothers.
int32_t CowsInMilk();
// Living animals that stand neither in the stall nor in the nursery, calves
// that follow their mothers aside.
int32_t CowsOutside();

// Hires a farmer onto the pasture.
bool HireFarmer();
// Makes a director as the game does: a farmer hired, trained in every skill
// at the training centre (bought first when the farm has none) and promoted.
// False, with nothing bought, when cash cannot pay all of it.
bool HireDirector();
int32_t Directors();
// The managed farmers on the job (2 .. 8) and those without one.
int32_t OnJob(int32_t job);
int32_t FreeManagedFarmers();
// Makes sure a managed farmer is free for a job: one already free, else one
// hired, under a new director when the directors manage no more and fewer
// than maxDirectors run the office. False when neither can be had.
bool FreeFarmerReady(int32_t maxDirectors);
// Gives the job to a free managed farmer.
bool GiveJob(int32_t job);
// Takes a managed farmer off the job: he is free for another.
bool TakeFromJob(int32_t job);

// Medicine of kind 0 .. 2 in the cupboards.
float MedicineStock(int32_t kind);
