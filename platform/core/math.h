// Small value types and helpers for 2D game math: vectors, colours, rectangles, angles in degrees.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// A plain 2D value that starts at zero. Its operators work per component and check nothing, so
// dividing by 0 yields infinities or NaN.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares components exactly, without tolerance; values reached by different arithmetic may
  // differ in the last bits.
  constexpr bool operator==(const Vec2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths; compare with the squared limit, such as 25
  // for a radius of 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float m = Magnitude();
    // Vectors of length 1e-5 or less become zero instead of being divided by a tiny number, so
    // callers must expect a result without direction.
    return m > 1e-5f ? *this / m : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // The z part of the 3D cross product: positive when b lies counter-clockwise of a, as with right
  // and up, which give 1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vec2 MoveTowards(Vec2 a, Vec2 b, float maxDelta) {
    Vec2 d = b - a;
    float m = d.Magnitude();
    // Returns b itself once it is within reach, so repeated calls arrive exactly. From (0, 0) to
    // (3, 4) with maxDelta 1 the result is (0.6, 0.8). The zero test prevents 0 / 0 when maxDelta
    // is negative.
    return (m <= maxDelta || m == 0) ? b : a + d / m * maxDelta;
  }
  // Unsigned angle between two vectors, in degrees.
  static float Angle(Vec2 a, Vec2 b);
  // Positive when b is counter-clockwise of a: right to up gives 90, up to right gives -90.
  // Exactly opposite vectors with a zero cross product give 180.
  static float SignedAngle(Vec2 a, Vec2 b);
  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }
  static constexpr Vec2 up() { return {0, 1}; }
  static constexpr Vec2 right() { return {1, 0}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Both conversions are implicit, so either vector type can be passed for the other. A trip
  // through Vec2 drops z and comes back with 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr operator Vec2() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  // Includes z: (3, 4, 12) has length 13, while the same point as a Vec2 has length 5. Convert
  // first when depth should not count.
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return a + (b - a) * t;
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Defaults to opaque white, which leaves another colour unchanged when multiplied. Channels are
// not clamped to 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Blends alpha like the other channels and does not weight colour by it; t is held to 0..1.
  static constexpr Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  // From 0xRRGGBB or 0xRRGGBBAA written as text-friendly bytes.
  static constexpr Color FromRGBA8(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
    return {r8 / 255.f, g8 / 255.f, b8 / 255.f, a8 / 255.f};
  }
};

// Stored as its minimum corner plus a size, unlike Bounds, which stores a centre.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // The maximum edges are excluded, so a point on the border of two adjoining rectangles belongs
  // to just one. A zero or negative size contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned bounds with a centre and half extents.
struct Bounds {
  // The default is a single point at the origin, and Encapsulate keeps it: adding (2, 0) gives
  // centre (1, 0) and extents (1, 0). Start from the first real point to avoid that.
  Vec2 center, extents;
  constexpr Vec2 min() const { return center - extents; }
  constexpr Vec2 max() const { return center + extents; }
  constexpr Vec2 size() const { return extents * 2; }
  void Encapsulate(const Bounds& o);
  void Encapsulate(Vec2 p);
  // All edges are included, unlike Rect::Contains.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
           p.y <= center.y + extents.y;
  }
  // Boxes overlap when the centre distance on each axis is at most the sum of extents. Touching
  // counts: centres 3 apart with extents 1 and 2 intersect on that axis.
  constexpr bool Intersects(const Bounds& o) const {
    return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest positive float, not the rounding step near 1, so it is far too small to serve as a
// general tolerance.
inline constexpr float Epsilon = 1.401298e-45f;
// Expects a <= b. NaN fails both comparisons and passes through.
constexpr float Clamp(float v, float a, float b) { return v < a ? a : (v > b ? b : v); }
constexpr int Clamp(int v, int a, int b) { return v < a ? a : (v > b ? b : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for falling ranges: from 10 to 0, the value 7.5 gives 0.25. An empty range gives 0
// instead of dividing by zero.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.f : -1.f; }
inline bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude, with a tiny floor that lets 0 equal 0.
  // Near zero it is strict: 0.00001 does not match 0.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8);
}
// Floor, unlike a remainder, wraps negatives upwards: -30 with length 360 gives 330. The clamp
// absorbs rounding at the ends; length must be positive.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  // Folds the second half of the cycle back: with length 3, t = 4 gives 3 - 1 = 2.
  return length - std::abs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20 below.
  float d = Repeat(target - current, 360.f);
  return d > 180.f ? d - 360.f : d;
}
inline float MoveTowards(float c, float t, float d) { return std::abs(t - c) <= d ? t : c + Sign(t - c) * d; }
inline float MoveTowardsAngle(float c, float t, float d) {
  float delta = DeltaAngle(c, t);
  if (-d < delta && delta < d) return t;
  // The target is restated as c + delta to go the short way round. The result is not wrapped: 350
  // towards 10 by 15 gives 365.
  return MoveTowards(c, c + delta, d);
}
// Not wrapped either: halfway from 350 to 10 is 360.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// velocity is both input and output; the caller keeps it between calls for the same value, or the
// motion loses its momentum.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
// Goes down for negatives too: -0.5 becomes -1, where a bare cast would give 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

// Smooths each axis separately, so maxSpeed limits x and y individually and a diagonal move can be
// about 1.41 times faster.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = Mathf::Infinity);
// Rotates a vector counter-clockwise by degrees.
Vec2 Rotate(Vec2 v, float degrees);

}  // namespace engine
