/*
 * Builds the scene objects for pooling, sound effects, music, vibration and surfaces, filling
 * their fields with assets loaded by path. Two small helpers load a clip and set up an audio
 * source routed to a mixer group. Each call makes a new set of objects; nothing here looks for an
 * earlier one.
 */
#include "foundation/foundation_services.h"

#include "foundation/audio/music_controller.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/vibration_manager.h"
#include "foundation/pools/blood_pool.h"
#include "foundation/pools/pool_generator.h"
#include "foundation/surfaces/surface_manager.h"
#include "platform/serial/templates.h"

namespace game {

namespace {
std::shared_ptr<AudioClip> Clip(const char* path) { return Resources::Load<AudioClip>(path); }

AudioSource* AddSource(GameObject* g, float spatialBlend, const char* group) {
  auto* s = g->AddComponent<AudioSource>();
  s->playOnAwake = false;
  s->spatialBlend = spatialBlend;
  // When the mixer asset can't be loaded, the source is still returned and keeps the output it was
  // created with.
  if (auto mixer = Resources::Load<AudioMixer>("SoundSettings/Master"))
    s->outputAudioMixerGroup = mixer->FindGroup(group);
  return s;
}
}  // namespace

void AddFoundationServices() {
  (new GameObject("PoolGenerator"))->AddComponent<PoolGenerator>();

  auto* blood = new GameObject("BloodPool");
  blood->SetActive(false);  // fields first, then wake
  auto* bloodPool = blood->AddComponent<BloodPool>();
  bloodPool->bloodPrefab = Templates::Load("Marks/BloodStain");
  bloodPool->count = 32;
  blood->SetActive(true);

  auto* sound = new GameObject("SFXManager");
  sound->SetActive(false);
  auto* sfx = sound->AddComponent<SFXManager>();
  sfx->ButtonClickClip = Clip("Sounds/Click");
  sfx->ItemSpawnClip = Clip("Sounds/ItemSpawn");
  sfx->MenuSwipingClip = Clip("Sounds/MenuSwipe");
  sfx->groupElementsSound = Clip("Sounds/GroupElement");
  sfx->coinsCollectSound = Clip("Sounds/CoinsCollect");
  sfx->source = AddSource(sound, 0, "System");
  auto* point = new GameObject("Source3d");
  point->transform()->SetParent(sound->transform());
  // Blend 1 makes this source positional, while the one above, with blend 0, sounds the same at
  // every distance.
  AudioSource* positional = AddSource(point, 1, "Sound");
  positional->minDistance = 5;
  sfx->Source3d = positional;
  sound->SetActive(true);

  auto* music = new GameObject("MusicController");
  // This object is active while it is built, so the clips and the source arrive only after the
  // component was added.
  auto* controller = music->AddComponent<MusicController>();
  controller->_audioClips = {Clip("Sounds/Music/Theme")};
  AudioSource* track = AddSource(music, 0, "Music");
  track->loop = true;
  controller->_audioSource = track;

  (new GameObject("VibrationManager"))->AddComponent<VibrationManager>();

  auto* surfaces = new GameObject("SurfaceManager");
  surfaces->AddComponent<SurfaceManager>()->Surfaces = Resources::Load<Surfaces>("Surfaces/Surfaces");
}

}  // namespace game
