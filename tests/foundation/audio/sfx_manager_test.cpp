/*
 * Checks how stored sound levels, impacts, footsteps and haptic requests turn into mixer values,
 * clips, volumes and impulses. The fixture gives each test its own data folder, a mixer with known
 * starting values and one loaded clip. Settings have to be saved before the SFX object is made,
 * because the tests read the mixer straight afterwards without stepping a frame. Delays are tested
 * with the time scale at zero, which shows that they run on real time.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/audio/music_controller.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/velocity_play_audio.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "foundation/audio/vibration_manager.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/time.h"
#include "platform/services/haptics.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class SoundTest : public EngineTest {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("sfx_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SaveStore::SetDataFolder(dir);
    mixer = Resources::Load<AudioMixer>("SoundSettings/Master");
    ASSERT_TRUE(mixer);
    // 5 is none of the values a level maps to (-80, -40, -20, 0), so a parameter that still reads
    // 5 was left alone.
    for (const char* p : {"SoundVolume", "MusicVolume", "SystemVolume"}) mixer->SetFloat(p, 5);
    clip = Resources::Load<AudioClip>("Sounds/Click");
    ASSERT_TRUE(clip);
  }
  void TearDown() override {
    // The engine goes first, then the fixture's own references, then the cache; a clip still held
    // by the fixture would outlive ClearCache.
    EngineTest::TearDown();
    clip.reset();
    mixer.reset();
    Resources::ClearCache();  // clips go while the audio device is still open
    std::filesystem::remove_all(dir);
  }
  float Param(const char* name) const {
    // 999 is no expected value, so a read that fills in nothing makes the check fail.
    float v = 999;
    mixer->GetFloat(name, v);
    return v;
  }
  SFXManager* MakeSfx() {
    auto* g = new GameObject("SFX");
    auto* sfx = g->AddComponent<SFXManager>();
    auto* point = new GameObject("Source3d");
    sfx->Source3d = point->AddComponent<AudioSource>();
    return sfx;
  }
  std::filesystem::path dir;
  std::shared_ptr<AudioMixer> mixer;
  std::shared_ptr<AudioClip> clip;
};

TEST_F(SoundTest, StoredLevelsReachTheMixerAndNonLevelsLeaveItAlone) {
  SaveStore::Save(SettingsKeys::SystemSound.key, 1.5f);
  SaveStore::Save(SettingsKeys::GameplaySound.key, 3.f);
  SaveStore::Save(SettingsKeys::Music.key, 0.f);
  MakeSfx();
  EXPECT_EQ(Param("SystemVolume"), 5) << "1.5 is no level";
  EXPECT_EQ(Param("SoundVolume"), 0);
  EXPECT_EQ(Param("MusicVolume"), -80);
}

TEST_F(SoundTest, WithoutStoredSettingsTheSettingsTableDefaultsApply) {
  MakeSfx();
  EXPECT_EQ(Param("SystemVolume"), -20);
  EXPECT_EQ(Param("SoundVolume"), 0);
  EXPECT_EQ(Param("MusicVolume"), -20);
}

TEST_F(SoundTest, MusicControllerAppliesTheMusicLevelAndLeavesGameplaySound) {
  SaveStore::Save(SettingsKeys::GameplaySound.key, 1.f);
  SaveStore::Save(SettingsKeys::Music.key, 2.f);
  MakeSfx();
  auto* g = new GameObject("Music");
  auto* music = g->AddComponent<MusicController>();
  music->_audioSource = g->AddComponent<AudioSource>();
  music->_audioClips = {clip};
  // MakeSfx has already applied the stored music level, so the parameter is knocked off it; the
  // -20 below can then only come from the controller's own frame.
  mixer->SetFloat("MusicVolume", 5);
  Frames(1);
  EXPECT_EQ(Param("SoundVolume"), -40) << "no override of GameplaySound";
  EXPECT_EQ(Param("MusicVolume"), -20) << "a stored level of 2 is not muted";
  EXPECT_TRUE(music->_audioSource->isPlaying());

  auto* empty = (new GameObject("Empty"))->AddComponent<MusicController>();
  empty->_audioSource = empty->gameObject()->AddComponent<AudioSource>();
  LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Contains("no music clips"));
}

TEST_F(SoundTest, DelayedClipsPlayOncePerFifthOfARealSecondEvenWhenPaused) {
  SFXManager* sfx = MakeSfx();
  // Game time stands still from here on, while the frames below still advance real time.
  Time::timeScale = 0;
  AudioSource* s = sfx->Source3d.Get();
  sfx->CustomClipDelay(clip, {3, 4}, 0.5f);
  EXPECT_EQ(s->transform()->position(), Vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(s->volume, 3 * 0.5f) << "GameplaySound default level 3 times the multiplier";
  Frames(5);  // 0.1 s
  // The new position tells whether a call was taken: after 0.1 s the source stays at (3, 4), and
  // after 0.26 s, past the 0.2 s gate, it moves to (9, 9).
  sfx->CustomClipDelay(clip, {9, 9}, 1);
  EXPECT_EQ(s->transform()->position(), Vec3(3, 4, 0)) << "dropped inside the gate";
  Frames(8);  // 0.26 s after the first
  sfx->CustomClipDelay(clip, {9, 9}, 1);
  EXPECT_EQ(s->transform()->position(), Vec3(9, 9, 0));
}

TEST_F(SoundTest, ImpactSpeedAndHitPowerPickTheVolume) {
  const struct {
    float speed;
    float volume;  // negative: silent
  } speeds[] = {{5, -1}, {50, 50 * 0.9f / 95}, {100, 1}};
  // Speed 50 gives 50 * 0.9 / 95, about 0.47; speed 5 gives a negative result, meaning silence,
  // and speed 100 gives full volume.
  for (auto c : speeds) EXPECT_FLOAT_EQ(VelocityPlayAudio::VolumeForSpeed(c.speed), c.volume) << c.speed;

  auto* g = new GameObject("Character");
  auto* player = g->AddComponent<VelocityPlayAudioPlayer>();
  player->audioSource = g->AddComponent<AudioSource>();
  player->audioSource->playOnAwake = false;
  player->hitSound = {clip};
  const struct {
    float power;
    bool plays;
    float volume;
  } hits[] = {{15, false, 0}, {50, true, 50 * 0.9f / 85}, {99, true, 99 * 0.9f / 85}, {150, true, 1}};
  for (auto c : hits) {
    SCOPED_TRACE(c.power);
    // Stopped before each hit, so that isPlaying reports this hit and not the one before.
    player->audioSource->Stop();
    player->Hit(c.power);
    EXPECT_EQ(player->audioSource->isPlaying(), c.plays);
    if (c.plays) {
      EXPECT_FLOAT_EQ(player->audioSource->volume, c.volume);
    }
  }
}

TEST_F(SoundTest, FootstepsPickClipOrPitchBySizeAndTolerateShortLists) {
  auto* g = new GameObject("Character");
  auto* player = g->AddComponent<VelocityPlayAudioPlayer>();
  player->footAudioSource = g->AddComponent<AudioSource>();
  player->stepSound = clip;
  auto medium = Resources::Load<AudioClip>("Sounds/StepMedium");
  auto large = Resources::Load<AudioClip>("Sounds/StepLarge");
  const struct {
    float scale;
    std::vector<std::shared_ptr<AudioClip>> stepScale;
    std::shared_ptr<AudioClip> clip;
    // Without size clips a larger character lowers the pitch of the one step sound: scale 2 gives
    // 0.8 and scale 3 gives 0.6. With both clips, scale 2 takes the first and scale 3 the second,
    // and the pitch must return to 1 because the same source is reused across the cases.
    float pitch;
  } cases[] = {
      {3, {}, clip, 0.6f},
      {2, {}, clip, 0.8f},
      {1, {}, clip, 1},
      {3, {medium}, clip, 0.6f},  // one entry is not enough for the size clips
      {2, {medium, large}, medium, 1},
      {3, {medium, large}, large, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    g->transform()->SetLocalScale({c.scale, c.scale, 1});
    player->stepScale = c.stepScale;
    player->FootStep();
    EXPECT_EQ(player->footAudioSource->clip, c.clip);
    EXPECT_FLOAT_EQ(player->footAudioSource->pitch, c.pitch);
    EXPECT_FLOAT_EQ(player->footAudioSource->volume, 0.8f);
  }
}

TEST_F(SoundTest, HapticsByExplosiveSizeAndSelectionImpulsesInRealTime) {
  // Passing null selects the counting backend, which the unchecked cast on the next line depends
  // on.
  Haptics::SetBackend(nullptr);
  auto& counts = static_cast<CountingHaptics&>(Haptics::Backend());
  auto* v = (new GameObject("Haptics"))->AddComponent<VibrationManager>();
  // The five sizes are tallied together, so the counts below show how many impulses of each
  // strength came, not which size caused which.
  for (float s : {0.5f, 2.f, 3.f, -1.f, 1.5f}) v->TriggerExplosive(s);
  EXPECT_EQ(counts.Count(HapticImpact::Light), 1);
  EXPECT_EQ(counts.Count(HapticImpact::Medium), 1);
  EXPECT_EQ(counts.Count(HapticImpact::Heavy), 3);
  Time::timeScale = 0;
  // The first medium impulse comes within the call, raising the count from 1 to 2; the second
  // follows within 14 frames, or 0.28 s.
  v->TriggerSelectionImpact();
  EXPECT_EQ(counts.Count(HapticImpact::Medium), 2);
  Frames(14);
  EXPECT_EQ(counts.Count(HapticImpact::Medium), 3) << "the second impulse comes while paused";
  v->DefaultVibration();
  EXPECT_EQ(counts.Count(HapticImpact::Default), 1);
}

}  // namespace
}  // namespace game
