#pragma once

// A 3D model for one sprite frame: solid parts with their placement and
// material, built with a transform stack so that limbs and heads can be
// posed as groups.

#include <functional>
#include <vector>

#include "tools/artgen/sprites/Geometry.h"
#include "tools/artgen/sprites/Shapes.h"

namespace artgen::sprites {

// A colour with components 0..1.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb Bytes(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
inline Rgb Mix(const Rgb& a, const Rgb& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scaled(const Rgb& c, float s) { return {c.r * s, c.g * s, c.b * s}; }

// Surface colour at a point: `unit` is the point in the part's unit space,
// `frame` the same point in the coordinates the part was described in (so a
// pattern sticks to a body part however it is posed or turned).
using Pattern = std::function<Rgb(const Vec3& unit, const Vec3& frame)>;

struct Material {
  Rgb colour;
  float shine = 0;  // strength of the sun's highlight: 0 matt .. 1 polished metal
  Pattern pattern;  // replaces colour when set

  Material() = default;
  Material(Rgb c, float s = 0, Pattern p = {}) : colour(c), shine(s), pattern(std::move(p)) {}
  Rgb At(const Vec3& unit, const Vec3& frame) const { return pattern ? pattern(unit, frame) : colour; }
};

struct Part {
  Shape shape;
  Affine unitToModel;  // unit space -> model space
  Affine unitToFrame;  // unit space -> the builder's coordinates at the time
  Material material;
  int group = 0;  // parts of one group draw no contour lines between them
};

class Model {
 public:
  // Everything added until the matching Pop is placed by `transform` on top
  // of the transforms already pushed.
  void Push(const Affine& transform);
  void Pop();

  // Parts added between these two form one group (one mass without inner
  // contour lines, like a body made of several ellipsoids).
  void BeginGroup();
  void EndGroup();

  Part& Add(const Shape& shape, const Affine& unitToFrame, const Material& material);

  Part& Ellipsoid(const Vec3& centre, const Vec3& radii, const Material& material, const Mat3& rotation = {});
  Part& Ball(const Vec3& centre, float radius, const Material& material);
  // Axis-aligned box between two corners.
  Part& Box(const Vec3& low, const Vec3& high, const Material& material);
  Part& OrientedBox(const Vec3& centre, const Vec3& halfSize, const Mat3& rotation, const Material& material);
  // A shape of the Shape family stretched over the box centre +- halfSize.
  Part& Solid(const Shape& shape, const Vec3& centre, const Vec3& halfSize, const Material& material,
              const Mat3& rotation = {});
  // Round rod from a (radius ra) to b (radius rb): a cylinder, a tapering
  // frustum or, with one radius 0, a cone.
  Part& Rod(const Vec3& a, const Vec3& b, float ra, float rb, const Material& material);
  // Rod with a ball at each end, for limbs that bend at joints.
  void Limb(const Vec3& a, const Vec3& b, float ra, float rb, const Material& material);

  const std::vector<Part>& Parts() const { return parts_; }

 private:
  Affine current_;
  std::vector<Affine> stack_;
  std::vector<Part> parts_;
  int nextGroup_ = 0;
  int openGroup_ = -1;
};

// A column basis whose third column points along `axis`.
Mat3 AlongAxis(const Vec3& axis);

// Two-bone reach: the middle joint (elbow, knee) of a limb of the given
// segment lengths from `root` toward `target`, bending toward `bendToward`.
// `end` becomes where the limb's end really gets to (the target, or as far
// toward it as the limb reaches).
Vec3 MiddleJoint(const Vec3& root, Vec3& end, float upper, float lower, const Vec3& bendToward);

}  // namespace artgen::sprites
