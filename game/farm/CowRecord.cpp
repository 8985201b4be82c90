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
  OwnFields(*cow, r);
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
  OwnFields(*this, w);
}

template <class Self, class Io>
void Cow::OwnFields(Self &c, Io &io) {
  io.I32(c.grazeTimer);
  io.I32(c.drinkTimer);
  io.U8(c.isMale);
  io.U8(c.calfIsMale);
  io.Pad(2);
  io.I32(c.breed);
  for (auto *v : {&c.stomach, &c.digested, &c.water, &c.udder, &c.milkValue}) io.F32(*v);
  io.I32(c.leader);
  io.U32(c.activity);
  io.I32(c.status);
  io.I32(c.monthsInStatus);
  io.I32(c.mother);
  io.U8(c.moodRising);
  io.Pad(3);
  io.U32(c.age);
  io.I32(c.lifespan);
  io.F32(c.value);
  io.I32(c.collapseTimer);
  io.I32(c.mooTimer);
  io.I32(c.disease);
  io.I32(c.monthsIll);
  io.F32(c.health);
  io.U8(c.diseaseKnown);
  io.Pad(3);
}
