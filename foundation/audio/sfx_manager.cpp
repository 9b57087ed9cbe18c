/*
 * Plays one-shot clips and pushes the stored volume levels into the mixer. Awake publishes the
 * component through Current and loads the mixer before it calls UpdateSound, which returns early
 * without one. CustomClipDelay guards CustomClip3D with canPlaySound, and the DelayedClip routine
 * opens that gate again.
 */
#include "foundation/audio/sfx_manager.h"

#include "foundation/audio/volume_levels.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SFXManager);

Ref<SFXManager> SFXManager::current_;

SFXManager* SFXManager::Current() { return current_.Get(); }

void SFXManager::ApplyLevel(AudioMixer& mixer, const char* parameter, float level) {
  if (auto db = VolumeLevels::ToDecibels(level)) mixer.SetFloat(parameter, *db);
}

void SFXManager::Awake() {
  current_ = this;
  audioMixer = Resources::Load<AudioMixer>("SoundSettings/Master");
  UpdateSound();
}

void SFXManager::UpdateSound() {
  if (!audioMixer) return;
  float music = SaveStore::Load(SettingsKeys::Music);
  float gameplay = SaveStore::Load(SettingsKeys::GameplaySound);
  float system = SaveStore::Load(SettingsKeys::SystemSound);
  ApplyLevel(*audioMixer, "SoundVolume", gameplay);
  ApplyLevel(*audioMixer, "MusicVolume", music);
  ApplyLevel(*audioMixer, "SystemVolume", system);
}

void SFXManager::CustomClip(const std::shared_ptr<AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

void SFXManager::CustomClip3D(const std::shared_ptr<AudioClip>& clip, Vec2 pos, float volumeMultiplier) {
  AudioSource* s = Source3d.Get();
  if (!s || !clip) return;
  s->transform()->SetPosition({pos.x, pos.y, 0});
  s->volume = SaveStore::Load(SettingsKeys::GameplaySound) * volumeMultiplier;
  s->PlayOneShot(clip);
}

void SFXManager::CustomClipDelay(const std::shared_ptr<AudioClip>& clip, Vec2 pos, float volumeMultiplier) {
  if (!canPlaySound) return;
  // Closed before the routine starts, so a second request in the same frame is already dropped.
  canPlaySound = false;
  StartRoutine(DelayedClip(clip, pos, volumeMultiplier));
}

// The clip is taken by value so that the coroutine frame owns it, however long the caller's
// reference lives.
Routine SFXManager::DelayedClip(std::shared_ptr<AudioClip> clip, Vec2 pos, float volumeMultiplier) {
  CustomClip3D(clip, pos, volumeMultiplier);
  // Real time goes on while the game is paused, so the gate reopens even at time scale zero.
  co_await WaitForSecondsRealtime(0.2f);
  canPlaySound = true;
}

}  // namespace game
