/*
 * Supplies the vector, matrix and affine arithmetic with which models are posed and then cast to
 * the screen. Matrices act on column vectors, so in any product the right-hand factor is applied
 * first, and nested transforms multiply from the outside in. An affine map pairs a matrix with an
 * offset, and its inverse takes world points back to a part's own space. Everything is a plain
 * value with no shared state, and angles are in radians.
 */
#pragma once

// Small 3D vector and affine-transform types for the sprite renderer.

#include <cmath>

namespace artgen::sprites {

constexpr float kPi = 3.14159265358979f;

inline float Radians(float degrees) { return degrees * kPi / 180.0f; }
// The part of v above the whole number below it, 0 <= f < 1 (also for negative v).
inline float Fraction(float v) { return v - std::floor(v); }

struct Vec3 {
  float x = 0, y = 0, z = 0;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
};

inline Vec3 operator*(float s, const Vec3& v) { return v * s; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& v) { return std::sqrt(Dot(v, v)); }
// A zero vector yields straight up instead of a division by zero, so callers always get a
// direction.
inline Vec3 Normalize(const Vec3& v) {
  const float len = Length(v);
  return len > 0 ? v / len : Vec3{0, 0, 1};
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
// Component-wise product (scaling by per-axis factors).
inline Vec3 Mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// 3 x 3 matrix, rows first; acts on column vectors.
struct Mat3 {
  // Indexed as m[row][column]. The identity default matters: Translate and the default rotation
  // arguments in Model use an empty initialiser to mean "no turn".
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Mat3 FromColumns(const Vec3& c0, const Vec3& c1, const Vec3& c2) {
    Mat3 r;
    const Vec3 cols[3] = {c0, c1, c2};
    for (int c = 0; c < 3; ++c) {
      r.m[0][c] = cols[c].x;
      r.m[1][c] = cols[c].y;
      r.m[2][c] = cols[c].z;
    }
    return r;
  }
  static Mat3 Scale(const Vec3& s) { return FromColumns({s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}); }
  // The columns are where the axes land: a positive angle turns y toward z here, z toward x in
  // RotateY and x toward y in RotateZ.
  static Mat3 RotateX(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return FromColumns({1, 0, 0}, {0, c, s}, {0, -s, c});
  }
  static Mat3 RotateY(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return FromColumns({c, 0, -s}, {0, 1, 0}, {s, 0, c});
  }
  static Mat3 RotateZ(float a) {
    const float c = std::cos(a), s = std::sin(a);
    return FromColumns({c, s, 0}, {-s, c, 0}, {0, 0, 1});
  }

  Vec3 operator*(const Vec3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Mat3 operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
  }
  Mat3 Transposed() const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
    return r;
  }
  float Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  }
  // Divides the transposed cofactors by the determinant, which must not be zero. There is no check
  // here; the renderer drops parts whose own matrix has a determinant within 1e-9 of zero before
  // it inverts.
  Mat3 Inverse() const {
    const float inv = 1.0f / Determinant();
    Mat3 r;
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    return r;
  }
};

// p -> linear * p + offset.
struct Affine {
  Mat3 linear;
  Vec3 offset;

  static Affine Translate(const Vec3& t) { return {Mat3{}, t}; }
  static Affine Linear(const Mat3& m) { return {m, {}}; }
  // A rotation or scaling about a pivot point.
  static Affine About(const Vec3& pivot, const Mat3& m) { return {m, pivot - m * pivot}; }

  Vec3 Apply(const Vec3& p) const { return linear * p + offset; }
  // The offset is left out because a direction has no position. Surface normals need the
  // transposed inverse matrix instead, as uneven scaling would otherwise tilt them off the
  // surface.
  Vec3 ApplyDirection(const Vec3& d) const { return linear * d; }
  // Applies o first, then this. Moving by 1 in x after doubling sends x = 1 to 3, while the
  // swapped order gives 4.
  Affine operator*(const Affine& o) const { return {linear * o.linear, linear * o.offset + offset}; }
  Affine Inverse() const {
    const Mat3 inv = linear.Inverse();
    // Solving q = linear * p + offset for p gives inv * q - inv * offset, hence the negated,
    // transformed offset.
    return {inv, -(inv * offset)};
  }
};

}  // namespace artgen::sprites
