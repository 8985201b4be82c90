#pragma once

// The solid primitives of the sprite renderer, each in its own unit space,
// and the ray test that finds where a ray leaves them.

#include <vector>

#include "tools/artgen/sprites/Geometry.h"

namespace artgen::sprites {

// A half-space normal . p <= distance.
struct Plane {
  Vec3 normal;
  float distance = 1;
};

// Unit shapes, all inside the cube [-1, 1]^3:
// - ellipsoid: the unit sphere;
// - frustum: the solid of revolution about z from z = -1 (radius 1) to z = 1
//   (radius topRadius): a cylinder at 1, a cone at 0;
// - convex: the intersection of half-spaces (boxes, wedges, roofs).
struct Shape {
  enum class Kind { kEllipsoid, kFrustum, kConvex };
  Kind kind = Kind::kEllipsoid;
  float topRadius = 1;
  std::vector<Plane> planes;

  static Shape Ellipsoid() { return {}; }
  static Shape Frustum(float topRadius) { return {Kind::kFrustum, topRadius, {}}; }
  static Shape Box();
  // A ridge along y: the cross-section is a triangle with its base at z = -1
  // (x from -1 to 1) and its apex at z = 1, x = 0.
  static Shape Gable();
  // A gable whose two ends also slope: the ridge runs from y = -ridge to
  // y = ridge (0 gives a pyramid).
  static Shape Hip(float ridge);
  // A wedge: the top face slopes from z = 1 at x = -1 down to z = -1 at x = 1.
  static Shape Ramp();
  static Shape Convex(std::vector<Plane> planes) { return {Kind::kConvex, 1, std::move(planes)}; }
};

struct Hit {
  float t = 0;
  Vec3 normal;  // outward, in unit space, not normalised
};

// The ray origin + t * direction, as t grows, leaves the shape at the largest
// t for which it is still inside; that exit point is what a viewer looking
// back along the ray sees. Returns false when the ray misses.
bool FindExit(const Shape& shape, const Vec3& origin, const Vec3& direction, Hit& hit);

}  // namespace artgen::sprites
