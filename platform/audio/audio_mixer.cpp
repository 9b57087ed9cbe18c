/*
 * Builds mixers from JSON and turns their dB volumes into linear gain. Parameters are the named
 * way in: SetFloat stores a value and pushes it to the bound group, whose Gain multiplies its own
 * volume with those of its parents. Groups are owned by the mixer and point to their parents
 * weakly.
 */
#include "platform/audio/audio_mixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/serial/json_parse.h"

namespace engine {
namespace {
constexpr float kSilentDb = -80, kMaxDb = 20;

[[maybe_unused]] const bool kRegistered = [] {
  Resources::RegisterLoader<AudioMixer>([](const std::string& path) -> std::shared_ptr<AudioMixer> {
    std::string text;
    if (!Resources::ReadText(path, text)) return nullptr;
    return AudioMixer::FromJson(text, path);
  });
  // "Mixer/Path/Group": the group of a mixer.
  Resources::RegisterLoader<AudioMixerGroup>([](const std::string& path) -> std::shared_ptr<AudioMixerGroup> {
    // Splits at the last slash: "SoundSettings/Master/Sound" loads the mixer
    // "SoundSettings/Master" and looks up "Sound". A group whose own name holds a slash cannot be
    // reached this way.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    auto mixer = Resources::Load<AudioMixer>(path.substr(0, slash));
    return mixer ? mixer->FindGroup(path.substr(slash + 1)) : nullptr;
  });
  return true;
}();

float NumberOr(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  float v = fallback;
  return it != j.end() && JsonToNumber(*it, v) ? v : fallback;
}
std::string StringOr(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10; the cut-off makes -80 dB exactly 0 instead of
// 0.0001.
float AudioMixer::DbToLinear(float db) { return db <= kSilentDb ? 0.f : std::pow(10.f, db / 20.f); }

float AudioMixerGroup::Gain() const {
  float g = AudioMixer::DbToLinear(volume);
  int depth = 0;
  // The depth limit ends the walk if parents form a loop, which FromJson rules out only for a
  // group naming itself. A group at -20 dB under a parent at -20 dB gets 0.1 * 0.1 = 0.01.
  for (auto p = parent.lock(); p && depth < 16; p = p->parent.lock(), ++depth) g *= AudioMixer::DbToLinear(p->volume);
  return g;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : groups_)
    if (g->name == name) return g;
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  for (Parameter& p : parameters_) {
    if (p.name != name) continue;
    // 25 becomes 20 and -100 becomes -80; NaN and infinities become 0 dB, as clamping would let
    // NaN through.
    p.value = std::isfinite(value) ? std::clamp(value, kSilentDb, kMaxDb) : 0.f;
    if (p.group) p.group->volume = p.value;
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) {
      // This is the last value set by parameter, so a direct write to the group's volume does not
      // show here.
      value = p.value;
      return true;
    }
  return false;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const std::string& text, const std::string& source) {
  Json j;
  if (ParseJson(text, j) != JsonParseResult::Ok || !j.is_object()) {
    Log::Error("mixer '", source, "' is not a JSON object");
    return nullptr;
  }
  auto mixer = std::make_shared<AudioMixer>();
  // Runs parallel to groups_: both grow together, and skipped entries add to neither.
  std::vector<std::string> parents;
  if (auto groups = j.find("groups"); groups != j.end() && groups->is_array()) {
    for (const auto& g : *groups) {
      std::string name = g.is_object() ? StringOr(g, "name") : "";
      if (name.empty() || mixer->FindGroup(name)) {
        Log::Warning("mixer '", source, "': a group without a name, or a repeated one, is skipped");
        continue;
      }
      auto group = std::make_shared<AudioMixerGroup>();
      group->name = name;
      group->volume = std::clamp(NumberOr(g, "volume", 0), kSilentDb, kMaxDb);
      mixer->groups_.push_back(group);
      parents.push_back(StringOr(g, "parent"));
    }
  }
  // A second pass, so a group may name a parent that is listed after it.
  for (size_t i = 0; i < parents.size(); ++i) {
    if (parents[i].empty()) continue;
    auto p = mixer->FindGroup(parents[i]);
    if (!p || p == mixer->groups_[i]) Log::Warning("mixer '", source, "': unknown parent group '", parents[i], "'");
    else mixer->groups_[i]->parent = p;
  }
  if (auto params = j.find("parameters"); params != j.end() && params->is_array()) {
    for (const auto& p : *params) {
      std::string name = p.is_object() ? StringOr(p, "name") : "";
      if (name.empty()) {
        Log::Warning("mixer '", source, "': a parameter without a name is skipped");
        continue;
      }
      std::string groupName = StringOr(p, "group");
      auto group = mixer->FindGroup(groupName);
      if (!groupName.empty() && !group) Log::Warning("mixer '", source, "': unknown group '", groupName, "'");
      mixer->parameters_.push_back({name, group, 0});
      // Needs the parameter already in the list, since SetFloat searches it by name. Without a
      // "value" the group's own volume is used, so exposing a group leaves its level alone.
      mixer->SetFloat(name, NumberOr(p, "value", group ? group->volume : 0));
    }
  }
  return mixer;
}

}  // namespace engine
