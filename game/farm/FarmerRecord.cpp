// A farmer's saved record: the creature's blocks, then the farmer's own
// block of 196 bytes, field by field; a damaged record is refused.

#include "game/farm/Farmer.h"

namespace {

void WriteBar(RecordWriter &w, const SkillBar &bar) {
  for (const int32_t v : {bar.maximum, bar.value, bar.width, bar.height, bar.colour, bar.alpha}) w.I32(v);
}

// Pointers are used so the loop fills the bar itself, in the order WriteBar wrote it.
void ReadBar(RecordReader &r, SkillBar &bar) {
  for (int32_t *v : {&bar.maximum, &bar.value, &bar.width, &bar.height, &bar.colour, &bar.alpha}) *v = r.I32();
}

// A bar may be empty or full, but its maximum must equal the game's own, so a record cannot bring
// in a different level limit.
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
  farmer->ReadOwnBlock(r);
  // The reader is asked once, after the whole block, and the values are checked only if it is
  // still ok.
  if (!r.ok() || !farmer->OwnBlockValid()) return nullptr;
  // A saved highlight or selection is dropped, so a loaded farmer starts unselected.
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
  WriteOwnBlock(w);
}

// The range checks rely on the phase and job codes being consecutive: a new code must lie between
// these ends or move them.
bool Farmer::OwnBlockValid() const {
  const auto jobKnown = [](int32_t j) { return j >= kNoJob && j <= kPasturing; };
  if (phase < kIdle || phase > kCleaning || !jobKnown(job) || !jobKnown(assignedJob)) return false;
  for (const SkillBar &bar : skillBars) {
    if (!BarValid(bar, kTopSkillLevel)) return false;
  }
  return BarValid(trainingBar, kTopTraining);
}

// Four cow indices (16 bytes), eleven floats (44), five bars of 24 bytes (120), three codes (12)
// and the salary (4) make up the 196 bytes.
void Farmer::WriteOwnBlock(RecordWriter &w) const {
  for (const int32_t v : {cowToFetch, cowLed, cowToMilk, cowMilked}) w.I32(v);
  for (const float v : {milkCarried, milkCarriedValue, foodCarried, strawCarried, walkSpeed, milkCapacity,
                        strawCapacity, foodCapacity, milkingSpeed, cleaningSpeed, affinity}) {
    w.F32(v);
  }
  for (const SkillBar &bar : skillBars) WriteBar(w, bar);
  WriteBar(w, trainingBar);
  for (const int32_t v : {phase, job, assignedJob}) w.I32(v);
  w.F32(salary);
}

// Must read the same fields in the same order as WriteOwnBlock: values are stored without names,
// so two swapped floats would go unnoticed.
void Farmer::ReadOwnBlock(RecordReader &r) {
  for (int32_t *v : {&cowToFetch, &cowLed, &cowToMilk, &cowMilked}) *v = r.I32();
  for (float *v : {&milkCarried, &milkCarriedValue, &foodCarried, &strawCarried, &walkSpeed, &milkCapacity,
                   &strawCapacity, &foodCapacity, &milkingSpeed, &cleaningSpeed, &affinity}) {
    *v = r.F32();
  }
  for (SkillBar &bar : skillBars) ReadBar(r, bar);
  ReadBar(r, trainingBar);
  for (int32_t *v : {&phase, &job, &assignedJob}) *v = r.I32();
  salary = r.F32();
}
