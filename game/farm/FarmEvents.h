#pragma once

// What happened on the farm that the player should hear of: the creatures
// note it as it happens (a death, a birth, an illness that shows, a fall)
// and so do the player's orders that could not be carried out; the match
// takes the notes once a step and puts them into words.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Why an order of the player's farmer cannot be carried out. The numbers
// are the indexes of the reasons' texts (ORDER_REFUSED(%i)=).
enum class OrderRefusal : uint8_t {
  kNone = 0,
  kNoHayBarn = 1,
  kHayBarnEmpty = 2,
  kTroughsFull = 3,
  kNoStrawStack = 4,
  kBedsFull = 5,
  kNothingToMilk = 6,
  kFreezersFull = 7,
  kNoDepot = 8,
  kDepotFull = 9,
  kNothingToClean = 10,
  kOutOfReach = 11,  // what needs him lies where he cannot walk
  kNoCowThere = 12,  // the click for the cow to fetch hit none
  kCowDead = 13,
  kCowLed = 14,
  kCowBeingMilked = 15,
  kCowFetchedByAnother = 16,
};
constexpr int32_t kOrderRefusals = 16;

// What an order came to: carried out, or refused and why.
struct OrderOutcome {
  OrderOutcome() = default;
  OrderOutcome(OrderRefusal why) : refusal(why) {}
  explicit operator bool() const { return refusal == OrderRefusal::kNone; }

  OrderRefusal refusal = OrderRefusal::kNone;
};

// What a bovine died of. The numbers are the indexes of the causes' names
// (DEATH_CAUSE_NAME(%i)=).
enum class DeathCause : uint8_t {
  kUnhappy = 1,  // its mood ran out
  kIllness = 2,  // its health ran out
  kOldAge = 3,
  kNoMilk = 4,  // a calf that lost its mother and found no other
};
constexpr int32_t kDeathCauses = 4;

struct FarmEvent {
  enum class Kind : uint8_t { kDeath, kBirth, kIllnessShows, kCollapse, kOrderRefused };

  Kind kind = Kind::kDeath;
  // The animal's name as the herd list shows it, and its sex.
  std::u16string name{};
  bool male = false;
  DeathCause cause = DeathCause::kUnhappy;  // of a death
  // The disease (1 .. 3) of an illness that shows, when it is known; else 0.
  int32_t knownDisease = 0;
  OrderRefusal refusal = OrderRefusal::kNone;  // of a refused order
};

class FarmEvents {
 public:
  void Record(FarmEvent event) { events_.push_back(std::move(event)); }
  // A refused order is noted with its reason; one carried out is not.
  void RecordRefusal(OrderOutcome outcome) {
    if (outcome) return;
    FarmEvent event;
    event.kind = FarmEvent::Kind::kOrderRefused;
    event.refusal = outcome.refusal;
    events_.push_back(std::move(event));
  }

  // Everything noted since the last call, oldest first.
  std::vector<FarmEvent> Take() { return std::exchange(events_, {}); }
  const std::vector<FarmEvent>& Pending() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<FarmEvent> events_;
};
