// AudioClip: a decoded sound, loaded by resource path ("Sounds/Click" → Sounds/Click.wav or .ogg).
// Without an audio device a clip still knows its length (WAV files), so playback state keeps time.
#pragma once
#include <memory>

#include "platform/serial/resource.h"

struct Mix_Chunk;

namespace engine {

class AudioClip final : public Resource {
 public:
  ~AudioClip() override;
  // Seconds.
  float length() const { return length_; }
  // The decoded sound, or nullptr when running silent.
  Mix_Chunk* chunk() const { return chunk_; }

  // Loads a file (WAV or OGG); nullptr when it is missing or cannot be read.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& file);

 private:
  Mix_Chunk* chunk_ = nullptr;
  float length_ = 0;
};

}  // namespace engine
