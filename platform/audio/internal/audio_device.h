// The SDL2_mixer output: opened on first use, falling back to SDL's dummy driver and then to no device.
#pragma once
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioDevice {
 public:
  // Opens the mixer if not yet tried; true when sound can be decoded and played.
  static bool EnsureOpen();
  static bool IsOpen();
  static void Close();
  // Decodes a WAV or OGG file into the device format; nullptr when there is no device or it fails.
  static Mix_Chunk* Load(const std::string& file);
  static void Free(Mix_Chunk* chunk);
  // Seconds of sound in a decoded chunk.
  static double Length(const Mix_Chunk* chunk);
  // The chunk resampled to play at pitch (cached; freed with the source chunk).
  static Mix_Chunk* Pitched(Mix_Chunk* chunk, float pitch);
  // Starts a chunk on a free channel; -1 when none (or no device). loop repeats until stopped.
  static int Play(Mix_Chunk* chunk, bool loop);
  // Stops the channel if it still plays this chunk.
  static void Stop(int channel, const Mix_Chunk* chunk);
  // Channel gain, 0..1.
  static void SetGain(int channel, float gain);
};

}  // namespace engine
