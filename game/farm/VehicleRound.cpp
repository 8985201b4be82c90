// The milk vehicle's morning round along the road, one simulation step at a
// time: in at 8:00, parked until 8:30, off again and unloading while away.

#include <cmath>

#include "game/accounts/Calendar.h"
#include "game/farm/Vehicle.h"

namespace {

// Along the road of the farm's layout, in world x.
constexpr float kBrakingFrom = 573.5f;
// Where braking from kBrakingFrom at kRoadSpeed ends.
constexpr float kStoppingPoint = 620.0f;
// Past this point on the way out it is out of sight.
constexpr float kOutOfSight = -20.0f;
// World units per clock second on the road.
constexpr float kRoadSpeed = 3.0f;
// Speed lost or gained per clock second when braking or pulling away.
constexpr float kSpeedChange = 0.1f;
// How close to full speed pulling away has to come.
constexpr float kFullSpeedMargin = 0.01f;
// Milk the dairy takes off its tank per clock second while it is away.
constexpr float kUnloadPerSecond = 0.1f;
constexpr uint32_t kArrivalHour = 8;
constexpr uint32_t kDepartureMinute = 30;

bool ClockAt(uint32_t hours, uint32_t minutes) {
  return calendar.hours == hours && calendar.minutes == minutes && calendar.seconds == 0;
}

}  // namespace

void Vehicle::Update(Farm& farm) {
  const auto s = static_cast<int32_t>(calendar.speed);
  switch (state) {
    case kAway: AwayStep(farm, s); break;
    case kArriving: ArrivingStep(s); break;
    case kBraking: BrakingStep(farm, s); break;
    case kParked: ParkedStep(farm); break;
    case kPullingAway: PullingAwayStep(s); break;
    case kDrivingOff: DrivingOffStep(s); break;
    default: break;
  }
  UpdateCell();
  SetPicture(kWalk, directionIndex);
  if (picture) picture->Step(s, state == kParked, false, true);
  PlaceOnScreen();
}

void Vehicle::AwayStep(const Farm& farm, int32_t s) {
  load = std::fmax(0.0f, load - kUnloadPerSecond * static_cast<float>(s));
  if (!ClockAt(kArrivalHour, 0)) return;
  SetKind(KindFor(farm.accounts.storedMilk));
  speed = kRoadSpeed;
  SetDirection(kArrivingDirection);
  if (farm.soundEffects) engineSound.Play(false);
  state = kArriving;
}

void Vehicle::ArrivingStep(int32_t s) {
  x += speed * static_cast<float>(s);
  if (x <= kBrakingFrom) return;
  x = kBrakingFrom;
  state = kBraking;
}

void Vehicle::BrakingStep(const Farm& farm, int32_t s) {
  for (int32_t i = 0; i < s; ++i) {
    x += speed;
    speed -= kSpeedChange;
    if (speed <= 0.0f) break;
  }
  if (speed > 0.0f) return;
  x = kStoppingPoint;
  if (farm.soundEffects) hornSound.Play(false);
  state = kParked;
}

void Vehicle::ParkedStep(const Farm& farm) {
  if (!ClockAt(kArrivalHour, kDepartureMinute)) return;
  speed = 0.0f;
  SetDirection(kLeavingDirection);
  if (farm.soundEffects) engineSound.Play(false);
  state = kPullingAway;
}

void Vehicle::PullingAwayStep(int32_t s) {
  // Full speed is checked every clock second: at a speed factor that does
  // not divide the thirty seconds of pulling away, speeding on past it would
  // never be caught again.
  for (int32_t i = 0; i < s; ++i) {
    speed -= kSpeedChange;
    x += speed;
    if (std::fabs(speed + kRoadSpeed) <= kFullSpeedMargin) {
      state = kDrivingOff;
      return;
    }
  }
}

void Vehicle::DrivingOffStep(int32_t s) {
  x += speed * static_cast<float>(s);
  if (x <= kOutOfSight) state = kAway;
}
