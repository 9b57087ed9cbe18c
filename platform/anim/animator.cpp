/*
 * Plays keyed clips on a hierarchy of transforms. Play selects a state, resolves each track's path
 * to a transform and applies the first pose; Update then advances time_ by scaled time and calls
 * Apply, which samples the tracks. targets_ runs parallel to the current state's tracks, so the
 * two must stay in the same order. Apply also ends a non-looping state by clearing playing_.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

float AnimatorTrack::length() const {
  float last = TransformCurves::length();
  for (const SpriteKey& k : sprites) last = std::max(last, k.time);
  return last;
}

float AnimatorState::length() const {
  float last = 0;
  for (const AnimatorTrack& t : tracks) last = std::max(last, t.length());
  return last;
}

const AnimatorState* Animator::Current() const {
  // current_ is -1 before the first Play, and the upper check covers a states list that has since
  // become shorter.
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? &states[current_] : nullptr;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  const AnimatorState* s = Current();
  return s ? s->name : none;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = Current();
  if (!s) return 0;
  float length = s->length();
  // A state without length counts as complete, which also avoids dividing by zero.
  return length > 0 ? time_ / length : 1.f;
}

void Animator::Start() {
  // A state chosen through Play before Start is kept.
  if (!defaultState.empty() && current_ < 0) Play(defaultState);
}

bool Animator::Play(std::string_view name, float normalizedTime) {
  auto it = std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
  if (it == states.end()) {
    Log::Warning("Animator on ", gameObject()->name, ": no state \"", name, "\"");
    return false;
  }
  int index = static_cast<int>(it - states.begin());
  // Only a state still playing is left alone; one that has finished starts again from the
  // beginning. The negated test treats NaN like an omitted time.
  if (index == current_ && playing_ && !(normalizedTime >= 0)) return true;
  // Replaying the same state reuses the resolved transforms, which saves the path lookups.
  if (index != current_ || targets_.size() != it->tracks.size()) {
    targets_.clear();
    for (const AnimatorTrack& track : it->tracks) {
      Transform* t = transform()->Find(track.path);
      if (!t)
        Log::Warning("Animator on ", gameObject()->name, ": state \"", name, "\" names no child \"", track.path, "\"");
      // A missing child is stored as an empty entry, so later tracks keep their index.
      targets_.emplace_back(t);
    }
  }
  current_ = index;
  // 0.5 of a 2-second state starts at 1 second; values above 1 are cut to the end.
  time_ = normalizedTime >= 0 ? std::min(normalizedTime, 1.f) * it->length() : 0;
  playing_ = true;
  // Comes after playing_ is set, because Apply may clear it at once, as when a non-looping state
  // is started at 1.
  Apply();
  return true;
}

void Animator::Update() {
  const AnimatorState* s = Current();
  if (!s || !playing_) return;
  float rate = speed * s->speed;
  if (!(rate > 0)) return;  // also NaN
  time_ += Time::deltaTime * rate;
  Apply();
}

// Samples the current state at time_: a looping state wraps, any other ends on its last key.
void Animator::Apply() {
  const AnimatorState* s = Current();
  if (!s) return;
  float length = s->length();
  float t = time_;
  if (s->loop) {
    // Time 5 in a 2-second loop becomes 1. The wrapped value is stored back, so time_ does not
    // keep growing.
    t = length > 0 ? std::fmod(time_, length) : 0;
    time_ = t;
  } else if (time_ >= length) {
    // Clamped to the exact end, so the last pose is applied and normalizedTime gives 1 for a clip
    // with length.
    t = time_ = length;
    playing_ = false;
  }
  size_t n = std::min(targets_.size(), s->tracks.size());
  for (size_t i = 0; i < n; ++i) {
    Transform* target = targets_[i].Get();
    if (!target) continue;
    const AnimatorTrack& track = s->tracks[i];
    track.Sample(target, t);
    if (track.sprites.empty()) continue;
    auto* renderer = target->gameObject()->GetComponent<SpriteRenderer>();
    if (!renderer) continue;
    // The first sprite also covers the time before its key. With keys at 0, 0.5 and 1, time 0.7
    // shows the one at 0.5; the scan keeps the last match, so it relies on time order.
    const SpriteKey* shown = &track.sprites.front();
    for (const SpriteKey& k : track.sprites)
      if (k.time <= t) shown = &k;
    renderer->sprite = shown->sprite;
  }
}

}  // namespace engine
