/*
 * Holds the longer vector, bounds and smoothing calculations, all working on plain values without
 * shared state.
 */
#include "platform/core/math.h"

namespace engine {

float Vec2::Angle(Vec2 a, Vec2 b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
  return std::acos(std::clamp(Dot(a, b) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}

float Vec2::SignedAngle(Vec2 a, Vec2 b) { return Angle(a, b) * (Cross(a, b) >= 0 ? 1.f : -1.f); }

void Bounds::Encapsulate(Vec2 p) {
  // Both corners are computed before center changes, since min() and max() derive from center and
  // extents.
  Vec2 lo{std::min(min().x, p.x), std::min(min().y, p.y)};
  Vec2 hi{std::max(max().x, p.x), std::max(max().y, p.y)};
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(const Bounds& o) {
  Encapsulate(o.min());
  Encapsulate(o.max());
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling exp: at x = 1 it gives 1 / 2.715, about 0.368.
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the remaining distance caps the speed; the default infinite maxSpeed leaves it
  // untouched.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the real target from either side. The result then lands
  // exactly on it and velocity becomes 0.
  if ((original - current > 0) == (out > original)) {
    out = original;
    velocity = (out - original) / std::max(deltaTime, 1e-6f);
  }
  return out;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed)};
}

// Standard rotation matrix: (1, 0) turned by 90 degrees becomes (0, 1), up to rounding.
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
