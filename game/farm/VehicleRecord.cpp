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
    case Vehicle::kAway:
      return true;
    default:
      return false;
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
  vehicle->ReadOwnBlock(r);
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
  WriteOwnBlock(w);
}

void Vehicle::WriteOwnBlock(RecordWriter& w) const {
  w.I32(state);
  w.I32(kind);
  w.F32(capacity);
  w.F32(load);
}

void Vehicle::ReadOwnBlock(RecordReader& r) {
  state = r.I32();
  kind = r.I32();
  capacity = r.F32();
  load = r.F32();
}
