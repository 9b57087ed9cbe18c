// Clip-list assets: PlayAudioEffect picks a random clip; PlayAudioEffectVelocity picks one from the band
// of an impact speed. Loaded from JSON; {"type": "PlayAudioEffectVelocity", ...} makes the velocity kind.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/serial/resource.h"

namespace game {

using ClipList = std::vector<std::shared_ptr<AudioClip>>;

class PlayAudioEffect : public Resource {
 public:
  ClipList AudioClips;

  // A uniformly random clip of AudioClips, or nullptr when the list is empty.
  std::shared_ptr<AudioClip> GetRandomClip() const;
  // A uniformly random element, or nullptr for an empty list.
  static std::shared_ptr<AudioClip> RandomOf(const ClipList& clips);

  template <class V> void Visit(V& v) { v("AudioClips", AudioClips); }
};

class PlayAudioEffectVelocity : public PlayAudioEffect {
 public:
  ClipList LightImpact, MediumImpact, HighImpact;

  // Light for 20 < v ≤ 40, medium for 40 < v < 50, high for v > 50; nothing otherwise (also at 50).
  std::shared_ptr<AudioClip> GetRandomClip(float velocity) const;

  template <class V> void Visit(V& v) {
    PlayAudioEffect::Visit(v);
    v("LightImpact", LightImpact);
    v("MediumImpact", MediumImpact);
    v("HighImpact", HighImpact);
  }
};

}  // namespace game
