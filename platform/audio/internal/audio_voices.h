// Voices: the sounds playing now, each on a mixer channel (or none when silent), timed by the clip length.
#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace engine {

class AudioSource;

struct VoiceDesc {
  std::shared_ptr<AudioClip> clip;
  AudioSource* source = nullptr;  // nullptr: a clip at a point
  bool main = false;              // the source's Play voice
  bool loop = false;
  float pitch = 1;
  float volumeScale = 1;
  Vec3 position;  // for a clip at a point
};

class AudioVoices {
 public:
  static void Start(const VoiceDesc& desc);
  // Stops the source's main voice, or all its voices.
  static void Stop(const AudioSource* source, bool allVoices);
  static bool IsPlaying(const AudioSource* source);
  // Seconds into the source's main voice, 0 when it plays nothing.
  static float MainTime(const AudioSource* source);
  static int Count();
  // Ends finished voices and applies volumes (the frame's audio system).
  static void Update();
  static void Clear();
};

}  // namespace engine
