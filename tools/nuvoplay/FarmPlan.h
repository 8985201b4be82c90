#pragma once

// The numbers a planned farm is run by: what it breeds and buys, and when.
// The sensible and the expert strategies are two plans; a balance search
// tries others, written as "key=value,key=value".

#include <cstdint>
#include <string>
#include <string_view>

struct FarmPlan {
  int32_t breed = 3;       // heifers bought: 1 Bruna, 2 Jersey, 3 Frisona
  int32_t herd = 12;       // animals kept, calves included
  float reserve = 12.0f;   // thousands of euro kept in cash: nothing is bought below it
  int32_t directors = 1;   // directors trained and promoted as the jobs need them (0: the own farmer alone)
  int32_t staffAt = 5;     // cows in milk from which managed farmers are hired
  int32_t parlourAt = 0;   // cows in milk from which the parlour gets its machines (0: never)
  int32_t machines = 1;    // milking machines in the parlour
  int32_t cleanAt = 6;     // cows in milk from which a cleaner is kept
  int32_t treat = 0;       // 1: a cow whose illness shows is diagnosed and cured in the nursery, not sold
  int32_t vetAt = 0;       // cows in milk from which a veterinarian knows the diseases (0: never)
  int32_t sellAge = 0;     // a cow this old or older is sold (0: kept until she dies)
  int32_t graze = 0;       // 1: the herd grazes on the pasture by day and sleeps in the stall
  int32_t land = 0;        // columns of land bought once the herd has grown past half its size
  int32_t goodFodder = 0;  // 1: the barn is filled with good fodder
};

// The plan of the strategy of that name, if it has one.
bool PlanOf(std::string_view strategy, FarmPlan& plan);

// Sets the plan's fields from "key=value,..." (the keys are the field names
// above). False, with the reason in error, for a key or value it does not know.
bool ParsePlan(std::string_view text, FarmPlan& plan, std::string& error);

// The plan as ParsePlan reads it.
std::string PlanText(const FarmPlan& plan);
