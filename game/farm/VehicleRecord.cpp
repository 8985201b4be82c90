// The milk vehicle's saved record: the creature's blocks, then its own block
// of 16 bytes, field by field.

#include "game/farm/Vehicle.h"

namespace {

bool KnownState(int32_t state) {
  switch (state) {
    case Vehicle::kParked:
    case Vehicle::kPullingAway:
    case Vehicle::kDrivingOff:
    case Vehicle::kArriving:
    case Vehicle::kBraking:
    case Vehicle::kAway: return true;
    default: return false;
  }
}

}  // namespace

std::unique_ptr<Vehicle> Vehicle::Load(RecordReader& r) {
  std::unique_ptr<Vehicle> vehicle = Parse(r);
  if (vehicle) vehicle->LoadAssets();
  return vehicle;
}

std::unique_ptr<Vehicle> Vehicle::Parse(RecordReader& r) {
  std::unique_ptr<Vehicle> vehicle(new Vehicle(0.0f, 0.0f));
  if (!vehicle->Read(r)) return nullptr;
  OwnFields(*vehicle, r);
  // The kind chooses pictures and sounds; a state off the round would leave
  // the vehicle standing for good.
  if (!r.ok() || !IsKnownKind(vehicle->kind) || !KnownState(vehicle->state)) return nullptr;
  return vehicle;
}

void Vehicle::LoadAssets() {
  LoadPictures();
  LoadSounds();
}

void Vehicle::Save(RecordWriter& w) const {
  Write(w);
  OwnFields(*this, w);
}

template <class Self, class Io>
void Vehicle::OwnFields(Self& v, Io& io) {
  io.I32(v.state);
  io.I32(v.kind);
  io.F32(v.capacity);
  io.F32(v.load);
}
