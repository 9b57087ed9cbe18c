// AudioMixer: groups of sources with volumes in dB, and named float parameters exposed to code.
// Loaded from JSON by resource path ("SoundSettings/Master" → SoundSettings/Master.json):
//   {"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master", "volume": 0}],
//    "parameters": [{"name": "SoundVolume", "group": "Sound", "value": 0}]}
// A group is also a resource of its own: "SoundSettings/Master/Sound".
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/resource.h"

namespace engine {

class AudioMixerGroup final : public Resource {
 public:
  std::string name;
  // dB; -80 and below is silence.
  float volume = 0;
  std::weak_ptr<AudioMixerGroup> parent;
  // Linear gain of this group and its parents.
  float Gain() const;
};

class AudioMixer final : public Resource {
 public:
  // Sets an exposed parameter in dB (clamped to -80..20); false for an unknown name.
  bool SetFloat(const std::string& name, float value);
  // false (and value untouched) for an unknown name.
  bool GetFloat(const std::string& name, float& value) const;
  std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Builds a mixer from its JSON text; bad entries are logged and skipped.
  static std::shared_ptr<AudioMixer> FromJson(const std::string& text, const std::string& source);

  static float DbToLinear(float db);

 private:
  struct Parameter {
    std::string name;
    std::shared_ptr<AudioMixerGroup> group;
    float value = 0;
  };
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
