// A bovine's saved record: the creature's blocks, then the cow's own block
// of 96 bytes, field by field.

#include "game/farm/Cow.h"

std::unique_ptr<Cow> Cow::Load(RecordReader &r) {
  std::unique_ptr<Cow> cow = Parse(r);
  if (cow) cow->LoadAssets();
  return cow;
}

std::unique_ptr<Cow> Cow::Parse(RecordReader &r) {
  std::unique_ptr<Cow> cow(new Cow(0.0f, 0.0f));
  if (!cow->Read(r)) return nullptr;
  cow->ReadOwnBlock(r);
  // The breed chooses the pictures and the milk's value.
  if (!r.ok() || cow->breed < 0 || cow->breed >= kBreeds) return nullptr;
  cow->sprite.highlighted = 0;
  cow->sprite.selected = 0;
  cow->milkValue = MilkValueOf(cow->breed);
  // Games saved while a dead cow could still be led away or let go hold
  // dead cows that walk: they lie down for good.
  if (cow->IsDead()) cow->activity = kDead;
  return cow;
}

void Cow::LoadAssets() {
  LoadPictures();
  // A cow saved while mooing starts its moo picture over.
  ShowActivityPicture();
}

void Cow::Save(RecordWriter &w) const {
  Write(w);
  WriteOwnBlock(w);
}

void Cow::WriteOwnBlock(RecordWriter &w) const {
  w.I32(grazeTimer);
  w.I32(drinkTimer);
  w.U8(isMale);
  w.U8(calfIsMale);
  w.Zeros(2);
  w.I32(breed);
  for (const float v : {stomach, digested, water, udder, milkValue}) w.F32(v);
  w.I32(leader);
  w.U32(activity);
  w.I32(status);
  w.I32(monthsInStatus);
  w.I32(mother);
  w.U8(moodRising);
  w.Zeros(3);
  w.U32(age);
  w.I32(lifespan);
  w.F32(value);
  w.I32(collapseTimer);
  w.I32(mooTimer);
  w.I32(disease);
  w.I32(monthsIll);
  w.F32(health);
  w.U8(diseaseKnown);
  w.Zeros(3);
}

void Cow::ReadOwnBlock(RecordReader &r) {
  grazeTimer = r.I32();
  drinkTimer = r.I32();
  isMale = r.U8();
  calfIsMale = r.U8();
  r.Skip(2);
  breed = r.I32();
  for (float *v : {&stomach, &digested, &water, &udder, &milkValue}) *v = r.F32();
  leader = r.I32();
  activity = r.U32();
  status = r.I32();
  monthsInStatus = r.I32();
  mother = r.I32();
  moodRising = r.U8();
  r.Skip(3);
  age = r.U32();
  lifespan = r.I32();
  value = r.F32();
  collapseTimer = r.I32();
  mooTimer = r.I32();
  disease = r.I32();
  monthsIll = r.I32();
  health = r.F32();
  diseaseKnown = r.U8();
  r.Skip(3);
}
