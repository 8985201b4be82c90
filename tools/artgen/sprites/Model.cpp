// Building models part by part under a transform stack.
#include "tools/artgen/sprites/Model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen::sprites {

Mat3 AlongAxis(const Vec3& axis) {
  const Vec3 w = Normalize(axis);
  // Crossing with a nearly parallel vector would give an unstable result, so an axis within about
  // 26 degrees of vertical uses x as the helper.
  const Vec3 up = std::fabs(w.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Vec3 u = Normalize(Cross(up, w));
  return Mat3::FromColumns(u, Cross(w, u), w);
}

Vec3 MiddleJoint(const Vec3& root, Vec3& end, float upper, float lower, const Vec3& bendToward) {
  const Vec3 axis = Normalize(end - root);
  // Stopping just short of full stretch keeps a slight bend in the limb. The end must differ from
  // the root, since the reach is a divisor below.
  const float reach = std::min(Length(end - root), (upper + lower) * 0.999f);
  end = root + axis * reach;
  // The law of cosines gives the joint's distance along the axis, and Pythagoras its distance off
  // it: with both segments 5 and a reach of 6, they are 3 and 4.
  const float along = (upper * upper - lower * lower + reach * reach) / (2 * reach);
  const float out = std::sqrt(std::max(0.0f, upper * upper - along * along));
  // Only the part of the bend direction at right angles to the axis counts, which keeps the
  // segment lengths intact.
  const Vec3 pole = Normalize(bendToward - axis * Dot(bendToward, axis));
  return root + axis * along + pole * out;
}

void Model::Push(const Affine& transform) {
  // Saving the whole transform lets Pop restore it exactly without inverting. Each Pop needs an
  // earlier Push, as it does not check for an empty stack.
  stack_.push_back(current_);
  current_ = current_ * transform;
}

void Model::Pop() {
  current_ = stack_.back();
  stack_.pop_back();
}

// Groups do not nest: a second call starts a new group, and EndGroup leaves none open.
void Model::BeginGroup() { openGroup_ = nextGroup_++; }

void Model::EndGroup() { openGroup_ = -1; }

// The current transform is baked in here, so later pushes and pops do not move the part. Outside a
// group each part takes a fresh number. The returned reference lasts only until another part makes
// the vector reallocate.
Part& Model::Add(const Shape& shape, const Affine& unitToFrame, const Material& material) {
  const int group = openGroup_ >= 0 ? openGroup_ : nextGroup_++;
  parts_.push_back(Part{shape, current_ * unitToFrame, unitToFrame, material, group});
  return parts_.back();
}

Part& Model::Ellipsoid(const Vec3& centre, const Vec3& radii, const Material& material, const Mat3& rotation) {
  return Solid(Shape::Ellipsoid(), centre, radii, material, rotation);
}

Part& Model::Ball(const Vec3& centre, float radius, const Material& material) {
  return Ellipsoid(centre, {radius, radius, radius}, material);
}

Part& Model::Box(const Vec3& low, const Vec3& high, const Material& material) {
  return Solid(Shape::Box(), (low + high) * 0.5f, (high - low) * 0.5f, material);
}

Part& Model::OrientedBox(const Vec3& centre, const Vec3& halfSize, const Mat3& rotation, const Material& material) {
  return Solid(Shape::Box(), centre, halfSize, material, rotation);
}

Part& Model::Solid(const Shape& shape, const Vec3& centre, const Vec3& halfSize, const Material& material,
                   const Mat3& rotation) {
  return Add(shape, Affine{rotation * Mat3::Scale(halfSize), centre}, material);
}

Part& Model::Rod(const Vec3& a, const Vec3& b, float ra, float rb, const Material& material) {
  // The unit frustum is widest at its bottom, so the wider end goes there.
  Vec3 bottom = a, top = b;
  if (ra < rb) {
    std::swap(bottom, top);
    std::swap(ra, rb);
  }
  const Vec3 axis = top - bottom;
  const Mat3 basis = AlongAxis(axis);
  // Unit shapes span -1 to 1, hence half the length; the minimum keeps a zero-length rod from
  // collapsing the matrix.
  const Mat3 size = Mat3::Scale({ra, ra, std::max(Length(axis) * 0.5f, 1e-3f)});
  return Add(Shape::Frustum(rb / ra), Affine{basis * size, (bottom + top) * 0.5f}, material);
}

void Model::Limb(const Vec3& a, const Vec3& b, float ra, float rb, const Material& material) {
  // Inside a caller's group the limb joins it; closing it here would split the caller's later
  // parts off.
  const bool grouped = openGroup_ >= 0;
  if (!grouped) BeginGroup();
  Rod(a, b, ra, rb, material);
  Ball(a, ra, material);
  Ball(b, rb, material);
  if (!grouped) EndGroup();
}

}  // namespace artgen::sprites
