#include "platform/core/game_object.h"
#include "platform/render/animation.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

namespace {
float LastKey(const AnimationCurve& c) { return c.length() ? c.keys().back().time : 0.f; }
}  // namespace

float AnimationClip::length() const {
  return std::max({LastKey(positionX), LastKey(positionY), LastKey(rotation), LastKey(scaleX), LastKey(scaleY)});
}

void Animation::Start() {
  if (playAutomatically) Play();
}

void Animation::Play() {
  time_ = 0;
  playing_ = true;
  Sample(0);
}

void Animation::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime;
  float end = clip.length();
  Sample(std::min(time_, end));
  if (time_ >= end) playing_ = false;
}

void Animation::Sample(float t) {
  Transform* tr = transform();
  Vec3 p = tr->localPosition();
  if (clip.positionX.length()) p.x = clip.positionX.Evaluate(t);
  if (clip.positionY.length()) p.y = clip.positionY.Evaluate(t);
  tr->SetLocalPosition(p);
  if (clip.rotation.length()) tr->SetLocalRotation(clip.rotation.Evaluate(t));
  Vec3 s = tr->localScale();
  if (clip.scaleX.length()) s.x = clip.scaleX.Evaluate(t);
  if (clip.scaleY.length()) s.y = clip.scaleY.Evaluate(t);
  tr->SetLocalScale(s);
}

}  // namespace engine
