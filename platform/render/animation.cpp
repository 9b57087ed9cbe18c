/*
 * Advances a clock by the frame time and samples the clip onto the transform until its length is
 * reached.
 */
#include "platform/core/game_object.h"
#include "platform/render/animation.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation);

void Animation::Start() {
  if (playAutomatically) Play();
}

void Animation::Play() {
  time_ = 0;
  playing_ = true;
  clip.Sample(transform(), 0);
}

void Animation::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime;
  float end = clip.length();
  // Clamped so the last sample lands on the end pose: 1.02 s into a 1 s clip samples 1.
  clip.Sample(transform(), std::min(time_, end));
  if (time_ >= end) playing_ = false;
}

}  // namespace engine
