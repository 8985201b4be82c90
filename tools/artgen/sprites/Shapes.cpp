// Ray exits of the unit shapes: sphere, frustum and convex polyhedron.
#include "tools/artgen/sprites/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artgen::sprites {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kTiny = 1e-9f;

bool SphereExit(const Vec3& o, const Vec3& d, Hit& hit) {
  const float a = Dot(d, d);
  const float b = Dot(o, d);
  const float c = Dot(o, o) - 1;
  const float disc = b * b - a * c;
  if (disc < 0) return false;
  hit.t = (-b + std::sqrt(disc)) / a;
  hit.normal = o + d * hit.t;
  return true;
}

// The frustum is the slab |z| <= 1 cut by the quadric x^2 + y^2 <= r(z)^2 with
// r(z) = alpha + beta z. Inside the slab r(z) stays between the two end radii,
// so only the cone's lower nappe matters and the solid is convex: the ray is
// inside on one interval, and its exit is either the end cap or the quadric's
// root where f(t) turns positive.
bool FrustumExit(float topRadius, const Vec3& o, const Vec3& d, Hit& hit) {
  float s0 = -kInfinity, s1 = kInfinity;
  if (std::fabs(d.z) < kTiny) {
    if (std::fabs(o.z) > 1) return false;
  } else {
    s0 = (-1 - o.z) / d.z;
    s1 = (1 - o.z) / d.z;
    if (s0 > s1) std::swap(s0, s1);
  }
  const float alpha = (1 + topRadius) * 0.5f;
  const float beta = (topRadius - 1) * 0.5f;
  const float r0 = alpha + beta * o.z;
  const float a = d.x * d.x + d.y * d.y - beta * beta * d.z * d.z;
  const float b = o.x * d.x + o.y * d.y - beta * d.z * r0;
  const float c = o.x * o.x + o.y * o.y - r0 * r0;

  if (s1 < kInfinity && (a * s1 + 2 * b) * s1 + c <= 0) {
    hit.t = s1;
    hit.normal = {0, 0, d.z > 0 ? 1.0f : -1.0f};
    return true;
  }
  float t;
  if (std::fabs(a) < kTiny) {
    if (b <= 0) return false;
    t = -c / (2 * b);
  } else {
    const float disc = b * b - a * c;
    if (disc < 0) return false;
    t = (-b + std::sqrt(disc)) / a;
  }
  if (t < s0 || t > s1) return false;
  const Vec3 p = o + d * t;
  hit.t = t;
  hit.normal = {p.x, p.y, -beta * (alpha + beta * p.z)};
  return true;
}

bool ConvexExit(const std::vector<Plane>& planes, const Vec3& o, const Vec3& d, Hit& hit) {
  float tEnter = -kInfinity, tExit = kInfinity;
  const Plane* exitPlane = nullptr;
  for (const Plane& plane : planes) {
    const float along = Dot(plane.normal, d);
    const float room = plane.distance - Dot(plane.normal, o);
    if (std::fabs(along) < kTiny) {
      if (room < 0) return false;
      continue;
    }
    const float t = room / along;
    if (along > 0) {
      if (t < tExit) {
        tExit = t;
        exitPlane = &plane;
      }
    } else {
      tEnter = std::max(tEnter, t);
    }
  }
  if (exitPlane == nullptr || tEnter > tExit) return false;
  hit.t = tExit;
  hit.normal = exitPlane->normal;
  return true;
}

std::vector<Plane> BoxSides() {
  return {{{1, 0, 0}, 1}, {{-1, 0, 0}, 1}, {{0, 1, 0}, 1}, {{0, -1, 0}, 1}, {{0, 0, 1}, 1}, {{0, 0, -1}, 1}};
}

}  // namespace

Shape Shape::Box() { return Convex(BoxSides()); }

Shape Shape::Gable() {
  return Convex({{{2, 0, 1}, 1}, {{-2, 0, 1}, 1}, {{0, 1, 0}, 1}, {{0, -1, 0}, 1}, {{0, 0, -1}, 1}});
}

Shape Shape::Hip(float ridge) {
  const float slope = 2 / (1 - ridge);
  return Convex(
      {{{2, 0, 1}, 1}, {{-2, 0, 1}, 1}, {{0, slope, 1}, slope - 1}, {{0, -slope, 1}, slope - 1}, {{0, 0, -1}, 1}});
}

Shape Shape::Ramp() {
  return Convex({{{1, 0, 1}, 0}, {{1, 0, 0}, 1}, {{-1, 0, 0}, 1}, {{0, 1, 0}, 1}, {{0, -1, 0}, 1}, {{0, 0, -1}, 1}});
}

bool FindExit(const Shape& shape, const Vec3& origin, const Vec3& direction, Hit& hit) {
  switch (shape.kind) {
    case Shape::Kind::kEllipsoid: return SphereExit(origin, direction, hit);
    case Shape::Kind::kFrustum: return FrustumExit(shape.topRadius, origin, direction, hit);
    case Shape::Kind::kConvex: return ConvexExit(shape.planes, origin, direction, hit);
  }
  return false;
}

}  // namespace artgen::sprites
