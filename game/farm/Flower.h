#pragma once

// The flowers lying on the pasture: scenery built on the creature base, drawn
// before everything else and saved with the match.

#include <memory>

#include "game/engine/Animation.h"
#include "game/engine/RecordBytes.h"
#include "game/farm/Creature.h"

class Flower : public Creature {
 public:
  static constexpr size_t kRecordSize = kBlockASize + kBlockBSize;

  // Flower number index at the world point, showing the first flower picture
  // for an even index and the second for an odd one. A missing picture is
  // reported; the flower is made all the same and shows nothing.
  static std::unique_ptr<Flower> Create(int32_t index, float x, float y);
  // A flower from its saved record, its picture loaded from the saved index;
  // null when the record is cut short.
  static std::unique_ptr<Flower> Load(RecordReader& r);
  // The record alone, without the picture.
  static std::unique_ptr<Flower> Parse(RecordReader& r);
  // What Load adds to Parse: the picture of the saved index.
  void LoadAssets() { LoadPicture(); }
  // The saved record: the creature's two blocks.
  void Save(RecordWriter& w) const { Write(w); }

  // Once per simulation step: the anchor follows the position and the
  // flower is shown while it reaches into the map view. Flowers always show
  // their first frame.
  void Update();
  // Stands anew at the world point (the flowers move every new month).
  void Replant(WorldPoint at);

  Animation flowerPicture;

 private:
  Flower(float x, float y);
  void LoadPicture();
};

// A random point of the fenced pasture for a flower: a cell drawn inside the
// property's rectangle (x, then y) until one is pasture, its origin shifted
// by up to a cell in each axis (the y shift drawn first). The rectangle's
// first cell inside its edge when no pasture cell turns up.
WorldPoint RandomFreeSpot();
