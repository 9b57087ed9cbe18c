/*
 * Tests clip loading, playback through sources, distance rolloff and mixer gains. The AudioTest
 * fixture writes its own sound files to a temporary folder and makes that the resource root for
 * one test. Playback is then followed by stepping frames of 0.02 s and asking the source, or the
 * voice count, what is still sounding. The mixer tests use no fixture and load from the normal
 * root, which is why the fixture has to put the old root back.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/internal/audio_voices.h"
#include "platform/core/game_object.h"
#include "platform/serial/resource.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
// Writes a silent 16-bit mono WAV of the given length.
void WriteWav(const std::string& file, float seconds, int rate = 22050) {
  // Two bytes per sample: 0.5 s at 22050 Hz gives 11025 samples and 22050 bytes of data.
  uint32_t samples = static_cast<uint32_t>(seconds * rate), data = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Copies the value's bytes in host order, which fits WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
  // data.
  u32(36 + data);
  out << "WAVEfmt ";
  // Length of the format block; the fields after it are PCM, one channel, sample rate, bytes per
  // second, bytes per frame and bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(data);
  std::string zeros(data, '\0');
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    oldRoot_ = Resources::Root();
    // The process id keeps test processes that run side by side out of each other's files.
    root_ = ::testing::TempDir() + "/audio_test_resources_" + std::to_string(::getpid());
    std::filesystem::create_directories(root_ + "/Sounds");
    WriteWav(root_ + "/Sounds/Click.wav", 0.5f);
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test loads it.
    std::ofstream(root_ + "/Sounds/Broken.wav") << "not a wav file";
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot_);
    EngineTest::TearDown();
  }
  std::string oldRoot_, root_;
};
}  // namespace

TEST_F(AudioTest, ClipLoadsByPathAndMissingOnesAreNull) {
  auto clip = Resources::Load<AudioClip>("Sounds/Click");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  // Starts after the good load, and the count is taken before the broken file is tried, so it
  // covers just the two misses.
  LogCapture log;
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);  // logged once
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Broken"), nullptr);
}

TEST_F(AudioTest, IsPlayingFollowsTheClipLengthInRealTime) {
  auto* g = new GameObject("speaker");
  auto* src = g->AddComponent<AudioSource>();
  src->clip = Resources::Load<AudioClip>("Sounds/Click");
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Frames(20);  // 0.4 s
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.4f, 0.03f);
  // 26 frames make 0.52 s, just past the 0.5 s clip.
  Frames(6);
  EXPECT_FALSE(src->isPlaying());

  src->pitch = 2;  // twice as fast: half as long
  src->Play();
  // At double pitch the clip lasts 0.25 s and 13 frames make 0.26 s.
  Frames(13);
  EXPECT_FALSE(src->isPlaying());

  src->pitch = 1;
  src->loop = true;
  src->Play();
  // 1.2 s is more than two clip lengths, so only looping can keep the source playing.
  Frames(60);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, OneShotsLayerAndEndWithTheirObject) {
  auto clip = Resources::Load<AudioClip>("Sounds/Click");
  auto* g = new GameObject("speaker");
  auto* src = g->AddComponent<AudioSource>();
  // Each one-shot gets its own voice, so two overlap on one source; the null clip adds none, which
  // leaves the count at 2.
  src->PlayOneShot(clip, 0.5f);
  src->PlayOneShot(clip);
  src->PlayOneShot(nullptr);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(AudioVoices::Count(), 2);
  src->Stop();  // one-shots keep playing
  EXPECT_TRUE(src->isPlaying());
  // Destroy takes effect at frame end, so a frame has to run before the voices are gone.
  Destroy(g);
  Frames(1);
  EXPECT_EQ(AudioVoices::Count(), 0);

  AudioSource::PlayClipAtPoint(clip, {3, 4, 0});
  EXPECT_EQ(AudioVoices::Count(), 1);
  // 0.6 s outlasts the clip, after which the voice goes without a Stop.
  Frames(30);
  EXPECT_EQ(AudioVoices::Count(), 0);
}

TEST_F(AudioTest, PlayOnAwakeAndDisableStop) {
  auto* g = new GameObject("speaker");
  // Inactive while the component is added, so that clip and loop are set before it wakes.
  // Activation then starts playback with no call to Play.
  g->SetActive(false);
  auto* src = g->AddComponent<AudioSource>();
  src->clip = Resources::Load<AudioClip>("Sounds/Click");
  src->loop = true;
  g->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  g->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, SpatialRolloffIsLinearBetweenMinAndMax) {
  // Full volume up to the minimum distance 1, silence from the maximum 10. Between them, 5.5 gives
  // (10 - 5.5) / (10 - 1) = 0.5.
  struct Case {
    float distance, expected;
  } cases[] = {{0, 1}, {1, 1}, {5.5f, 0.5f}, {10, 0}, {50, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(AudioSource::Rolloff(c.distance, 1, 10), c.expected) << c.distance;
  // With minimum and maximum equal there is no range to divide by; 3 lies inside 5, so the result
  // is full volume.
  EXPECT_EQ(AudioSource::Rolloff(3, 5, 5), 1);
  // The position set by hand counts while no listener component exists; once one does, its
  // transform decides.
  AudioListener::SetPosition({7, 0, -10});
  EXPECT_EQ(AudioListener::Position(), Vec3(7, 0, -10));
  auto* ears = (new GameObject("ears"))->AddComponent<AudioListener>();
  ears->transform()->SetPosition({1, 2, 0});
  EXPECT_EQ(AudioListener::Position(), Vec3(1, 2, 0));
}

TEST(AudioMixer, LoadsTheGameMixerWithDbParameters) {
  auto mixer = Resources::Load<AudioMixer>("SoundSettings/Master");
  ASSERT_TRUE(mixer);
  for (const char* name : {"SoundVolume", "MusicVolume", "SystemVolume"}) {
    // Starts at a value no parameter has, so a GetFloat that wrote nothing would fail the check
    // for 0.
    float v = 99;
    EXPECT_TRUE(mixer->GetFloat(name, v)) << name;
    EXPECT_EQ(v, 0);
  }
  auto sound = Resources::Load<AudioMixerGroup>("SoundSettings/Master/Sound");
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound, mixer->FindGroup("Sound"));

  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -20));
  // Decibels become a factor by 10^(dB / 20), so -20 dB is 0.1.
  EXPECT_NEAR(sound->Gain(), 0.1f, 1e-6);
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -200));  // clamped to silence
  float v = 0;
  mixer->GetFloat("SoundVolume", v);
  EXPECT_EQ(v, -80);
  // Exactly 0 at the -80 dB floor, where the formula alone would give 0.0001.
  EXPECT_EQ(sound->Gain(), 0);
  // Back to 0 dB, so the gain below comes from the parent alone: 10^(-6.0206 / 20) is about 0.5.
  mixer->SetFloat("SoundVolume", 0);
  mixer->FindGroup("Master")->volume = -6.0206f;  // parents multiply
  EXPECT_NEAR(sound->Gain(), 0.5f, 1e-4);
  mixer->FindGroup("Master")->volume = 0;
  EXPECT_FALSE(mixer->SetFloat("NoSuch", 1));
  EXPECT_FALSE(mixer->GetFloat("NoSuch", v));
}

TEST(AudioMixer, BadJsonIsSkippedWithLogLines) {
  LogCapture log;
  EXPECT_EQ(AudioMixer::FromJson("{nope", "bad"), nullptr);
  // Parsable JSON with bad entries still gives a mixer. The second A and the nameless group are
  // dropped, while B stays in spite of its unknown parent, hence 2 groups. P keeps its value 5
  // although its group doesn't exist.
  auto m = AudioMixer::FromJson(
      R"({"groups": [{"name": "A"}, {"name": "A"}, {"volume": 3}, {"name": "B", "parent": "Z"}],
          "parameters": [{"name": "P", "group": "Q", "value": 5}, {"group": "A"}, 7]})",
      "odd");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->groups().size(), 2u);
  float v = 0;
  EXPECT_TRUE(m->GetFloat("P", v));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(log.Contains("unknown parent group 'Z'"));
  EXPECT_TRUE(log.Contains("unknown group 'Q'"));
}
