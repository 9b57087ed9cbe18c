// SFXManager: the scene's sound-effect service: interface clicks and one-shots, positional clips at a
// point, and the user's volume levels applied to the mixer "SoundSettings/Master".
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"

namespace game {

class SFXManager : public Behaviour {
 public:
  // The last sound service that woke, or nullptr.
  static SFXManager* Current();
  // Sets a mixer parameter from a volume level 0..3; any other value leaves it unchanged.
  static void ApplyLevel(AudioMixer& mixer, const char* parameter, float level);

  std::shared_ptr<AudioClip> ButtonClickClip, ItemSpawnClip, MenuSwipingClip, groupElementsSound, coinsCollectSound;
  // Non-positional one-shots, and the positional source moved to each point.
  Ref<AudioSource> source;
  Ref<AudioSource> Source3d;

  void ButtonClick() { CustomClip(ButtonClickClip); }
  void ItemSpawn() { CustomClip(ItemSpawnClip); }
  void MenuSwiping() { CustomClip(MenuSwipingClip); }
  void GroupElement() { CustomClip(groupElementsSound); }
  void CoinsCollectSound() { CustomClip(coinsCollectSound); }
  void CustomClip(const std::shared_ptr<AudioClip>& clip);
  // Plays the clip at the point at the "GameplaySound" level × volumeMultiplier.
  void CustomClip3D(const std::shared_ptr<AudioClip>& clip, Vec2 pos, float volumeMultiplier);
  // As CustomClip3D, at most once per 0.2 s of real time (requests in between are dropped).
  void CustomClipDelay(const std::shared_ptr<AudioClip>& clip, Vec2 pos, float volumeMultiplier);
  // Applies the stored "GameplaySound", "Music" and "SystemSound" levels to the mixer.
  void UpdateSound();

  std::shared_ptr<AudioMixer> mixer() const { return audioMixer; }

  void Awake() override;

  template <class V> void Visit(V& v) {
    v("ButtonClickClip", ButtonClickClip);
    v("ItemSpawnClip", ItemSpawnClip);
    v("MenuSwipingClip", MenuSwipingClip);
    v("groupElementsSound", groupElementsSound);
    v("coinsCollectSound", coinsCollectSound);
    v("source", source);
    v("Source3d", Source3d);
  }

 private:
  Routine DelayedClip(std::shared_ptr<AudioClip> clip, Vec2 pos, float volumeMultiplier);
  static Ref<SFXManager> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
  bool canPlaySound = true;
  std::shared_ptr<AudioMixer> audioMixer;
};

}  // namespace game
