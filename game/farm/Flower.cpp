// Flowers: made, saved, loaded and kept on the screen.

#include "game/farm/Flower.h"

#include <algorithm>
#include <cstdio>

#include "game/engine/Random.h"
#include "game/farm/PastureCell.h"
#include "game/farm/World.h"

namespace {

// Flowers are flat: they lie under every cow, farmer and building.
constexpr uint8_t kOnTheGround = 1;

// A shift of -32 .. +32 world units: a fresh draw times 2^-25, less a cell.
float Jitter() {
  // A draw of 0 gives -32, and a draw of 2^30 gives 32 - 32 = 0.
  const float shift = static_cast<float>(Random()) * (1.0f / 33554432.0f) - kWorldUnitsPerCell;
  return std::min(shift, static_cast<float>(kWorldUnitsPerCell));
}

}  // namespace

Flower::Flower(float startX, float startY) : Creature(startX, startY) {
  sprite.ground = kOnTheGround;
  sprite.scale = kFullScale;
}

std::unique_ptr<Flower> Flower::Create(int32_t index, float x, float y) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<Flower> flower(new Flower(x, y));
  // The index must be set before LoadPicture, which picks the folder from it.
  flower->listIndex = index;
  flower->LoadPicture();
  return flower;
}

std::unique_ptr<Flower> Flower::Load(RecordReader& r) {
  std::unique_ptr<Flower> flower = Parse(r);
  if (flower) flower->LoadAssets();
  return flower;
}

std::unique_ptr<Flower> Flower::Parse(RecordReader& r) {
  std::unique_ptr<Flower> flower(new Flower(0.0f, 0.0f));
  if (!flower->Read(r)) return nullptr;
  flower->sprite.highlighted = 0;
  flower->sprite.selected = 0;
  return flower;
}

void Flower::LoadPicture() {
  char folder[32];
  // The lowest bit of the index chooses the folder: index 4 gives Fiore1, index 5 gives Fiore2.
  // The same index therefore finds the same picture again after loading.
  std::snprintf(folder, sizeof folder, "Fiori\\Fiore%i", (listIndex & 1) + 1);
  flowerPicture.LoadAnimation(folder, "Fiore_", true);
  sprite.animation = &flowerPicture;
}

void Flower::Update() { PlaceOnScreen(); }

void Flower::Replant(WorldPoint at) {
  // Target and waypoint move along with the position, so neither is left pointing at the old
  // place. UpdateCell follows once the new coordinates are set.
  x = targetX = waypointX = at.x;
  y = targetY = waypointY = at.y;
  UpdateCell();
}

WorldPoint RandomFreeSpot() {
  const CellPos c = RandomPastureCell(false);
  const WorldPoint origin = CellToWorld(c);
  // The two draws are separate statements to fix their order. Written inside the braces below, x
  // would be drawn first and the same random sequence would give other spots.
  const float dy = Jitter();
  const float dx = Jitter();
  return WorldPoint{origin.x + dx, origin.y + dy};
}
