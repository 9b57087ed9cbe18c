/*
 * Evaluates a value over time from keyframes. The constructor, AddKey and Visit leave the keys in
 * time order, and Evaluate depends on that: it brings the time into the keyed range by the wrap
 * modes, finds the two neighbouring keys by binary search and blends them with their tangents.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at one time would divide by zero. From (0, 0) to (2, 10) the slope is 5, and time 1
  // evaluates to 5.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  // Taken before the insert, which invalidates the iterator. A key at an existing time goes after
  // the ones already there.
  auto index = it - keys_.begin();
  keys_.insert(it, key);
  return static_cast<int>(index);
}

void AnimationCurve::SortKeys() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
  float start = keys_.front().time, end = keys_.back().time, span = end - start;
  if (span <= 0) return keys_.front().value;
  auto wrap = [&](WrapMode mode) {
    switch (mode) {
      case WrapMode::Loop: time = start + Mathf::Repeat(time - start, span); break;
      case WrapMode::PingPong: time = start + Mathf::PingPong(time - start, span); break;
      case WrapMode::Clamp: time = Mathf::Clamp(time, start, end); break;
    }
  };
  // Strict comparisons keep time == end out of the wrap, so a loop still reaches its last key's
  // value.
  if (time < start) wrap(preWrapMode);
  else if (time > end) wrap(postWrapMode);

  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  if (next == keys_.end()) return keys_.back().value;
  if (next == keys_.begin()) return keys_.front().value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float dt = b.time - a.time;
  // An infinite tangent on either side holds a's value up to b's time.
  if (dt <= 0 || !std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt below.
  float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * dt * b.inTangent;
}

}  // namespace engine
