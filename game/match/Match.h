#pragma once

// The match itself: its accounts and creature tables, the rules that change
// them and the simulation's step. It knows no screen: what the player must
// be told (the night's verdict, a lost match, new figures) goes to hooks the
// program around it overrides.

#include <cstdint>
#include <string>

#include "game/accounts/EntityTables.h"
#include "game/accounts/FarmAccounts.h"
#include "game/farm/Farm.h"
#include "game/farm/FarmEvents.h"
#include "game/farm/WorldCoords.h"
#include "game/match/GameAction.h"

class Match : public FarmAccounts, public EntityTables {
 public:
  // Bought cows come a year old.
  static constexpr uint32_t kBoughtCowAge = 12;

  Match() = default;
  Match(Match&&) = default;
  Match& operator=(Match&&) = default;
  virtual ~Match() = default;

  // A flower with the next table index at the world point.
  void AddFlower(float x, float y);
  // A cow with the next herd index at the world point (purchases, the first
  // herd, births); nothing when the herd is full.
  void AddCow(int32_t breed, uint32_t age, int32_t pregnancyStage, bool isMale, int32_t mother, float x, float y);
  // A market purchase: a cow of the breed (0: a bull) at the world point,
  // paid at its price. False, with nothing paid, when the herd is full.
  bool BuyCow(int32_t breed, WorldPoint at);
  // Takes a cow off the herd list with every reference following.
  void RemoveCow(int32_t index);
  // A market sale: the cow leaves the herd and its market value is paid in.
  void SellCow(int32_t index);
  // A farmer with the next list index at the world point; nothing when ten
  // work here already.
  void AddFarmer(float x, float y);
  // Takes a farmer off the list with every reference following.
  void RemoveFarmer(int32_t index);
  // The match as its creatures see it.
  Farm FarmView();
  // Whether a cow or a farmer stands on the cell, which keeps buildings off it.
  bool CreatureStandsOn(CellPos cell) const;

  // The simulation's part of a step: the clock, the milk the vehicle
  // collects, the night, every creature and every building.
  void Step();
  // The farm's counts and values from the herd, the staff and the items;
  // every step ends with it.
  void Revalue();
  // Closes the day at 06:59:00, or sooner when the player asks for a new
  // day: the next month's ageing, grass, salaries, prize, tax or fine, the
  // score, and bankruptcy, which ends the match.
  void EndOfDay();
  // One unit of medicine kind 0, 1 or 2 into the cupboards that have room;
  // the part that found room is paid.
  void BuyMedicine(int32_t kind);
  // 06:59:00, when the night ends the day.
  bool IsEndOfDay() const;
  // The clock stands still, or runs again.
  virtual void SetPaused(bool on) { paused = on; }

  bool paused = false;
  bool matchOver = false;
  // Simulation steps since the match started; the headless player and the
  // tests measure play by them. Not saved.
  uint64_t ticksRun = 0;
  // Milk the vehicle has bought this match, for the summaries of headless
  // runs. Not saved.
  float milkSold = 0.0f;
  // What the last night's end of day did besides the salaries, and the money
  // it took, for the reports of headless runs. Not saved.
  enum class NightVerdict { kNone, kPrize, kTax, kLowMilkFine, kHighMilkFine };
  NightVerdict lastNight = NightVerdict::kNone;
  float lastNightCharge = 0.0f;
  // Times manure was spread on the pasture this match.
  int32_t fertilizerSpread = 0;
  // What the farm noted in this step.
  FarmEvents farmEvents;
  // At night, once every cow lies or is dead, the player may end the day.
  bool newDayOffered = false;

  // What the screen shows of the match: the money or the goods changed, the
  // clock's speed changed, the night's verdict, the match lost, and whether a
  // moo is heard.
  virtual void MoneyChanged() {}
  virtual void SpeedChanged() {}
  virtual void TellNight(std::u16string /*message*/) {}
  virtual void Lost() {}
  virtual bool SoundOn() const { return false; }
  // An action is about to be applied: a replay notes it.
  virtual void ActionApplied(const GameAction& /*action*/) {}

 private:
  // At night: the day ends at 06:59:00; before that the new day is offered
  // once every cow lies or is dead.
  void ServeNight();
  // Every creature's step: the lists from the last entry to the first.
  void UpdateEntities();
  void CountStaff();
  void CountCow(const Cow& cow);
  void CountItems();
  // The month's step of every cow, the dead ones taken off the herd; a night
  // on a bed rests the cow by moodGain and wears the straw.
  void AgeTheHerd(float moodGain, float strawWear);
  void GrowGrass();
  void PaySalaries();
  // The prize, else the January tax, else a fine for too little or too much
  // milk.
  void PrizeTaxOrFine();
  // Bankruptcy ends the match; else the day counts and the score may grow.
  void CloseTheDay();
};

// The running match, for the actions; the program sets it once.
Match& CurrentMatch();
void SetCurrentMatch(Match* match);
