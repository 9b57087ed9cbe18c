/*
 * Keeps the list of sounding voices and ages them by the engine's clock instead of asking the
 * mixer. Start adds a voice and hooks Update into the end of each frame; Update then drops ended
 * or orphaned voices and refreshes the gain of the rest. A voice without a channel stays in the
 * list like the others, so queries give the same answers with no device.
 */
#include "platform/audio/internal/audio_voices.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/internal/audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {
namespace {
struct Voice {
  VoiceDesc desc;
  // Tells whether the source still exists; desc.source is only compared as an identity.
  Ref<AudioSource> source;
  Mix_Chunk* chunk = nullptr;
  int channel = -1;
  double start = 0;
  double duration = 0;
};

struct State {
  std::vector<Voice> voices;
  bool installed = false;
};
State& S() {
  static State s;
  return s;
}

// Engine::Tick advances this clock by the unscaled delta, so voices age even when timeScale is 0.
double Now() { return Time::realtimeSinceStartup; }

bool Finished(const Voice& v) { return !v.desc.loop && Now() - v.start >= v.duration; }

float DistanceToListener(Vec3 p) { return Vec2::Distance(Vec2(p), Vec2(AudioListener::Position())); }

float GainOf(const Voice& v) {
  float gain = v.desc.volumeScale * AudioListener::volume;
  if (const AudioSource* s = v.source.Get()) {
    if (s->mute) return 0;
    float blend = Mathf::Clamp01(s->spatialBlend);
    float att = blend > 0 ? s->Attenuation(DistanceToListener(s->transform()->position())) : 1;
    // The blend fades between no attenuation and full: att 0.4 at blend 0.5 gives 0.7.
    gain *= s->volume * Mathf::LerpUnclamped(1, att, blend);
    if (s->outputAudioMixerGroup) gain *= s->outputAudioMixerGroup->Gain();
  } else {
    gain *= AudioSource::Rolloff(DistanceToListener(v.desc.position), AudioSource::kDefaultMinDistance,
                                 AudioSource::kDefaultMaxDistance);
  }
  return gain;
}

void StopVoice(Voice& v) { AudioDevice::Stop(v.channel, v.chunk); }

void Install() {
  // Engine::Reset keeps systems registered, so the flag outlives Clear and prevents a second hook.
  if (S().installed) return;
  S().installed = true;
  Engine::AddSystem(EnginePhase::FrameEnd, &AudioVoices::Update);
  Engine::OnReset().Add(&AudioVoices::Clear);
}
}  // namespace

void AudioVoices::Start(const VoiceDesc& desc) {
  if (!desc.clip) return;
  Install();
  Voice v;
  v.desc = desc;
  v.source = desc.source;
  float pitch = std::clamp(desc.pitch, 0.1f, 3.f);
  v.chunk = AudioDevice::Pitched(desc.clip->chunk(), pitch);
  v.start = Now();
  // A 3 second clip at pitch 1.5 lasts 2 seconds; the clamp matches the one in Pitched.
  v.duration = desc.clip->length() / pitch;
  v.channel = AudioDevice::Play(v.chunk, desc.loop);
  // Applied at once, since the channel may still carry the volume of its previous sound.
  AudioDevice::SetGain(v.channel, GainOf(v));
  S().voices.push_back(v);
}

void AudioVoices::Stop(const AudioSource* source, bool allVoices) {
  std::erase_if(S().voices, [&](Voice& v) {
    bool hit = v.desc.source == source && (allVoices || v.desc.main);
    if (hit) StopVoice(v);
    return hit;
  });
}

bool AudioVoices::IsPlaying(const AudioSource* source) {
  for (const Voice& v : S().voices)
    if (v.desc.source == source && !Finished(v)) return true;
  return false;
}

float AudioVoices::MainTime(const AudioSource* source) {
  for (const Voice& v : S().voices) {
    if (v.desc.source != source || !v.desc.main || Finished(v)) continue;
    double t = (Now() - v.start) * std::clamp(v.desc.pitch, 0.1f, 3.f);
    double len = v.desc.clip->length();
    // Wraps loops: 2.5 seconds at pitch 2 into a 2 second clip is t = 5, so 1.
    return static_cast<float>(len > 0 ? std::fmod(t, len) : 0);
  }
  return 0;
}

int AudioVoices::Count() { return static_cast<int>(S().voices.size()); }

void AudioVoices::Update() {
  std::erase_if(S().voices, [](Voice& v) {
    // A loop does not finish by itself, so a voice whose source was destroyed is stopped here.
    bool gone = v.desc.source && !v.source;
    if (gone) StopVoice(v);
    return gone || Finished(v);
  });
  for (Voice& v : S().voices) AudioDevice::SetGain(v.channel, GainOf(v));
}

void AudioVoices::Clear() {
  for (Voice& v : S().voices) StopVoice(v);
  S().voices.clear();
}

}  // namespace engine
