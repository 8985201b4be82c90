// Projection of the isometric camera and the game's picture directions.
#include "tools/artgen/sprites/IsoView.h"

#include <cmath>

namespace artgen::sprites {

// The two rows of the projection are orthogonal and both of length sqrt(2),
// so the projection is a true orthographic view scaled by sqrt(2).
ScreenPoint Project(const Vec3& w) { return {w.x - w.y, 0.5f * (w.x + w.y) - kHeightPixels * w.z}; }

Vec3 TowardViewer() { return Normalize({kHeightPixels, kHeightPixels, 1}); }

Vec3 OnViewPlane(float sx, float sy) {
  const Vec3 row1{1, -1, 0};
  const Vec3 row2{0.5f, 0.5f, -kHeightPixels};
  return (row1 * sx + row2 * sy) * 0.5f;
}

// Picture 4 (index 3) is the one the game uses for a heading straight along
// +x (the milk vehicle arriving), picture 8 for -x; the others follow at 45
// degree steps, each well inside the range of headings the game maps to it.
float PictureHeading(int directionIndex) { return Radians(45.0f * static_cast<float>(directionIndex - 3)); }

int DirectionIndexForHeading(float heading) {
  const int steps = static_cast<int>(heading / 6.2831855f * 256 + 90 + 16);
  return ((steps % 256 + 256) % 256) >> 5;
}

}  // namespace artgen::sprites
