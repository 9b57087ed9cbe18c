// AudioSource: plays clips from an object. Play/Stop drive one main voice; PlayOneShot layers extra
// voices. Sources routed to a mixer group take its volume. Playback state follows the clip length in
// real time, so isPlaying is right even when the game runs silent (no audio device).
#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct VoiceDesc;

class AudioSource final : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
  float volume = 1;
  // Playback speed; 0.1..3 (changes apply from the next Play).
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  // 0: heard at full volume anywhere; 1: attenuated by distance from the listener.
  float spatialBlend = 0;
  // Full volume within minDistance, silent beyond maxDistance, linear in between (world units).
  float minDistance = kDefaultMinDistance;
  float maxDistance = kDefaultMaxDistance;

  // Restarts the clip on the main voice.
  void Play();
  void Stop();
  // Plays a clip over whatever plays, at volume × volumeScale; Stop does not end it.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  bool isPlaying() const;
  // Seconds into the main voice's clip.
  float time() const;

  // Plays a clip once at a world position, fully spatial; needs no object.
  static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume = 1);

  // The distance factor (0..1) at a distance from the listener.
  float Attenuation(float distance) const { return Rolloff(distance, minDistance, maxDistance); }
  static float Rolloff(float distance, float minDistance, float maxDistance);
  static constexpr float kDefaultMinDistance = 1, kDefaultMaxDistance = 500;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("clip", clip);
    v("outputAudioMixerGroup", outputAudioMixerGroup);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("spatialBlend", spatialBlend);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
  }

 private:
  VoiceDesc Voice(const std::shared_ptr<AudioClip>& c, bool main);
};

}  // namespace engine
