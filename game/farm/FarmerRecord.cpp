// A farmer's saved record: the creature's blocks, then the farmer's own
// block of 196 bytes, field by field; a damaged record is refused.

#include "game/farm/Farmer.h"

namespace {

// One field list serves both directions: with a reader as Io it fills the bar, with a writer it
// stores it. The order of the list is the layout of the record, six 32-bit values or 24 bytes a
// bar.
template <class Bar, class Io>
void BarFields(Bar &bar, Io &io) {
  for (auto *v : {&bar.maximum, &bar.value, &bar.width, &bar.height, &bar.colour, &bar.alpha}) io.I32(*v);
}

// The maximum must match the game's constant exactly, so a record cannot raise a bar's limit.
bool BarValid(const SkillBar &bar, int32_t maximum) {
  return bar.maximum == maximum && bar.value >= 0 && bar.value <= bar.maximum;
}

}  // namespace

std::unique_ptr<Farmer> Farmer::Load(RecordReader &r) {
  std::unique_ptr<Farmer> farmer = Parse(r);
  if (farmer) farmer->LoadAssets();
  return farmer;
}

std::unique_ptr<Farmer> Farmer::Parse(RecordReader &r) {
  auto farmer = std::make_unique<Farmer>(0.0f, 0.0f);
  if (!farmer->Read(r)) return nullptr;
  OwnFields(*farmer, r);
  // The reader's state is tested first, so the ranges are checked only on a block that was read
  // whole. Refusing here also means Load never loads assets for a bad record.
  if (!r.ok() || !farmer->OwnBlockValid()) return nullptr;
  farmer->sprite.highlighted = 0;
  farmer->sprite.selected = 0;
  return farmer;
}

void Farmer::LoadAssets() {
  LoadPictures();
  LoadSounds();
  ShowSavedPicture();
}

void Farmer::Save(RecordWriter &w) const {
  Write(w);
  OwnFields(*this, w);
}

bool Farmer::OwnBlockValid() const {
  // The range tests rely on the job codes running without gaps from kNoJob to kPasturing.
  const auto jobKnown = [](int32_t j) { return j >= kNoJob && j <= kPasturing; };
  if (phase < kIdle || phase > kCleaning || !jobKnown(job) || !jobKnown(assignedJob)) return false;
  for (const SkillBar &bar : skillBars) {
    if (!BarValid(bar, kTopSkillLevel)) return false;
  }
  return BarValid(trainingBar, kTopTraining);
}

// Self is const when saving and plain when parsing, so Save and Parse cannot drift apart in order.
// The sizes add up to 196: 16 for the cow indices, 44 for the eleven floats, 96 for four skill
// bars, 24 for the training bar, 12 for phase and jobs, 4 for the salary.
template <class Self, class Io>
void Farmer::OwnFields(Self &f, Io &io) {
  for (auto *v : {&f.cowToFetch, &f.cowLed, &f.cowToMilk, &f.cowMilked}) io.I32(*v);
  for (auto *v : {&f.milkCarried, &f.milkCarriedValue, &f.foodCarried, &f.strawCarried, &f.walkSpeed, &f.milkCapacity,
                  &f.strawCapacity, &f.foodCapacity, &f.milkingSpeed, &f.cleaningSpeed, &f.affinity}) {
    io.F32(*v);
  }
  for (auto &bar : f.skillBars) BarFields(bar, io);
  BarFields(f.trainingBar, io);
  for (auto *v : {&f.phase, &f.job, &f.assignedJob}) io.I32(*v);
  io.F32(f.salary);
}
