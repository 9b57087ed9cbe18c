// Animator: named states of keyed child poses and sprites, switching, looping and template data.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/object_tree.h"
#include "platform/serial/type_registry.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// A track turning the object itself from 0 to 90 degrees over one second.
AnimatorTrack Turn() {
  AnimatorTrack t;
  t.rotation = AnimationCurve::Linear(0, 0, 1, 90);
  return t;
}

// Builds a gun with a muzzle child and two states: a looping turn of the gun, and a one-shot
// lasting 0.5 s that moves the muzzle and swaps its sprite. Tests rely on the order, since the
// round trip edits the one-shot by index 1.
class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    gun = new GameObject("Gun");
    muzzle = new GameObject("Muzzle");
    muzzle->transform()->SetParent(gun->transform());
    // The y of 5 is never keyed, so a test can see whether playing a track disturbs channels it
    // has no curve for.
    muzzle->transform()->SetLocalPosition({0, 5, 0});
    renderer = muzzle->AddComponent<SpriteRenderer>();
    animator = gun->AddComponent<Animator>();

    AnimatorState idle{.name = "Idle", .tracks = {Turn()}, .loop = true};
    AnimatorTrack flash;
    flash.path = "Muzzle";
    flash.positionX = AnimationCurve::Linear(0, 0, 0.5f, 1);
    // The second sprite takes over at 0.25 s, halfway through the 0.5 s position curve.
    flash.sprites = {{0, flashSprite}, {0.25f, smokeSprite}};
    AnimatorState fire{.name = "Fire", .tracks = {flash}};
    animator->states = {idle, fire};
  }

  GameObject* gun = nullptr;
  GameObject* muzzle = nullptr;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<Sprite> flashSprite = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> smokeSprite = std::make_shared<Sprite>();
};

TEST_F(AnimatorTest, SwitchesStatesAndKeysChildPosesAndSprites) {
  Frames(1);
  EXPECT_EQ(animator->currentState(), "") << "no default state";
  EXPECT_FALSE(animator->isPlaying());
  ASSERT_TRUE(animator->Play("Idle"));
  // 25 frames of 0.02 s are half of the one-second turn, hence 45 degrees.
  Frames(25);  // half a second
  EXPECT_NEAR(gun->transform()->localRotation(), 45, 1e-3f);

  ASSERT_TRUE(animator->Play("Fire"));
  EXPECT_EQ(animator->currentState(), "Fire");
  EXPECT_EQ(renderer->sprite, flashSprite) << "the first frame applies at once";
  EXPECT_NEAR(muzzle->transform()->localPosition().x, 0, 1e-5f);
  EXPECT_NEAR(muzzle->transform()->localPosition().y, 5, 1e-5f) << "unkeyed channels are left alone";
  // 0.3 s into a 0.5 s curve from 0 to 1 gives 0.6, and it is past the sprite key at 0.25 s. The
  // gun stays at 45 because switching states stops the old track without restoring the pose.
  Frames(15);  // 0.3 s
  EXPECT_EQ(renderer->sprite, smokeSprite);
  EXPECT_NEAR(muzzle->transform()->localPosition().x, 0.6f, 1e-3f);
  EXPECT_NEAR(gun->transform()->localRotation(), 45, 1e-3f) << "the old state no longer runs";

  EXPECT_TRUE(animator->Play("Fire")) << "already playing: goes on";
  EXPECT_NEAR(muzzle->transform()->localPosition().x, 0.6f, 1e-3f);
  // No frame runs between this call and the checks, so a restart has to apply the pose at time 0
  // itself.
  EXPECT_TRUE(animator->Play("Fire", 0)) << "a given time restarts";
  EXPECT_NEAR(muzzle->transform()->localPosition().x, 0, 1e-5f);
  EXPECT_EQ(renderer->sprite, flashSprite);

  EXPECT_FALSE(animator->Play("Reload"));
  EXPECT_EQ(animator->currentState(), "Fire") << "an unknown state keeps the current one";
}

// One playback run of the one-second turn and its expected end. The two speeds are separate
// because the state and the animator each have their own; normalizedTime is the position as a
// fraction of the state's length.
struct PlaybackCase {
  const char* name;
  bool loop;
  float stateSpeed, animatorSpeed;
  int frames;  // of 0.02 s
  float rotation;
  bool playing;
  float normalizedTime;
};

class Playback : public AnimatorTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(Playback, LoopsOrHoldsTheLastKey) {
  const PlaybackCase& c = GetParam();
  animator->states = {AnimatorState{.name = "Turn", .tracks = {Turn()}, .loop = c.loop, .speed = c.stateSpeed}};
  animator->speed = c.animatorSpeed;
  animator->Play("Turn");
  Frames(c.frames);
  EXPECT_NEAR(gun->transform()->localRotation(), c.rotation, 1e-2f);
  EXPECT_EQ(animator->isPlaying(), c.playing);
  EXPECT_NEAR(animator->normalizedTime(), c.normalizedTime, 1e-3f);
}

// 75 frames are 1.5 s: looping wraps to 0.5 s and 45 degrees, while a single run stops at 90. Five
// frames are 0.1 s, and speeds 2 and 2 make that 0.4 s, or 36 degrees. A zero or negative speed
// keeps the time at 0 and still reports playing; it does not run backwards.
INSTANTIATE_TEST_SUITE_P(States, Playback,
                         ::testing::Values(PlaybackCase{"LoopWraps", true, 1, 1, 75, 45, true, 0.5f},
                                           PlaybackCase{"OnceHoldsTheLastKey", false, 1, 1, 75, 90, false, 1},
                                           PlaybackCase{"SpeedsMultiply", false, 2, 2, 5, 36, true, 0.4f},
                                           PlaybackCase{"ZeroSpeedHolds", true, 0, 1, 20, 0, true, 0},
                                           PlaybackCase{"NegativeSpeedHolds", false, 1, -3, 20, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, AnEmptyOrUnreachableStateIsHarmless) {
  AnimatorTrack lost;
  lost.path = "Barrel/Tip";
  lost.positionX = AnimationCurve::Linear(0, 0, 1, 1);
  animator->states = {AnimatorState{.name = "Lost", .tracks = {lost}}, AnimatorState{.name = "Empty", .loop = true}};
  EXPECT_TRUE(animator->Play("Lost"));
  // 1.2 s outlasts the one-second curve. The state runs to its end although the gun has no child
  // at that path.
  Frames(60);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_TRUE(animator->Play("Empty"));
  Frames(3);
  EXPECT_TRUE(animator->isPlaying()) << "a looping state without keys plays on at time 0";
  EXPECT_EQ(gun->transform()->localRotation(), 0);
}

TEST_F(AnimatorTest, StatesSurviveATemplateRoundTripAndTheDefaultPlaysAtStart) {
  RegisterRenderResourceLoaders();
  ASSERT_NE(TypeRegistry::Find("Animator"), nullptr);
  // The fixture's sprites exist only in memory. One loaded from a resource is used instead, so
  // that it can be recognised by resourcePath after the tree is read back.
  animator->states[1].tracks[0].sprites = {{0, Resources::Load<Sprite>("Sprites/Items/Crate")}};
  animator->defaultState = "Fire";
  animator->speed = 0.5f;
  GameObject* copy = ObjectTree::Read(ObjectTree::Write(gun), nullptr);
  ASSERT_NE(copy, nullptr);
  auto* read = copy->GetComponent<Animator>();
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->states.size(), 2u);
  EXPECT_EQ(read->states[0].name, "Idle");
  EXPECT_TRUE(read->states[0].loop);
  EXPECT_FLOAT_EQ(read->states[0].length(), 1);
  const AnimatorTrack& flash = read->states[1].tracks.at(0);
  EXPECT_EQ(flash.path, "Muzzle");
  // Halfway along the 0.5 s curve, so a lost key or a changed tangent would show.
  EXPECT_NEAR(flash.positionX.Evaluate(0.25f), 0.5f, 1e-4f);
  ASSERT_EQ(flash.sprites.size(), 1u);
  ASSERT_NE(flash.sprites[0].sprite, nullptr);
  EXPECT_EQ(flash.sprites[0].sprite->resourcePath, "Sprites/Items/Crate");
  EXPECT_FLOAT_EQ(read->speed, 0.5f);

  // Nothing calls Play on the copy: its first frame must start the default state, and the sprite
  // is looked up on the copy's own muzzle.
  Frames(1);
  EXPECT_EQ(read->currentState(), "Fire");
  EXPECT_EQ(copy->transform()->Find("Muzzle")->gameObject()->GetComponent<SpriteRenderer>()->sprite,
            flash.sprites[0].sprite);
}

}  // namespace
}  // namespace engine
