/*
 * Samples up to five curves into a transform's local pose, reading the current position and scale
 * first so that z and the channels without keys keep their values.
 */
#include "platform/tween/transform_curves.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace engine {
namespace {
// Keys are in time order, so the last one is the latest; a curve without keys counts as 0.
float LastKey(const AnimationCurve& c) { return c.length() ? c.keys().back().time : 0.f; }
}  // namespace

float TransformCurves::length() const {
  return std::max({LastKey(positionX), LastKey(positionY), LastKey(rotation), LastKey(scaleX), LastKey(scaleY)});
}

void TransformCurves::Sample(Transform* tr, float t) const {
  Vec3 p = tr->localPosition();
  if (positionX.length()) p.x = positionX.Evaluate(t);
  if (positionY.length()) p.y = positionY.Evaluate(t);
  tr->SetLocalPosition(p);
  if (rotation.length()) tr->SetLocalRotation(rotation.Evaluate(t));
  Vec3 s = tr->localScale();
  if (scaleX.length()) s.x = scaleX.Evaluate(t);
  if (scaleY.length()) s.y = scaleY.Evaluate(t);
  tr->SetLocalScale(s);
}

}  // namespace engine
