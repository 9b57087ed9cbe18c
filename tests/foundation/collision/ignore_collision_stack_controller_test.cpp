/*
 * Checks the counted requests that switch collision off between two colliders. A pair is the same
 * in either order, stays ignored while at least one request stands, and collides again after the
 * last release. The counts are static and shared by all tests, so the fixture clears them before
 * and after each one. Some tests read the count and the physics flag, others step the world and
 * watch whether a box drops through the ground.
 */
#include "foundation/collision/ignore_collision_stack_controller.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using Ignore = IgnoreCollisionStackController;

// A box resting on the ground: it falls through exactly when the pair is ignored.
class IgnoreCollisionTest : public EngineTest {
 protected:
  void SetUp() override {
    Ignore::Clear();
    auto* g = new GameObject("ground");
    g->transform()->SetPosition({0, -0.5f});
    ground = g->AddComponent<BoxCollider2D>();
    ground->SetSize({40, 1});
    auto* b = new GameObject("box");
    b->transform()->SetPosition({0, 0.5f});
    b->AddComponent<Rigidbody2D>();
    box = b->AddComponent<BoxCollider2D>();
  }
  void TearDown() override {
    Ignore::Clear();
    EngineTest::TearDown();
  }
  // Steps a while and reports whether the box fell through the ground.
  bool FallsThrough() {
    Frames(40);
    return box->transform()->position().y < -0.5f;  // below the ground's top
  }
  BoxCollider2D* ground = nullptr;
  BoxCollider2D* box = nullptr;
};

TEST_F(IgnoreCollisionTest, CountsRequestsInEitherOrderAndRestoresOnTheLastRelease) {
  struct Case {
    const char* name;
    bool requestSwapped, secondRequestSwapped, releaseSwapped;
  };
  const Case cases[] = {
      {"same order", false, false, false},
      {"released reversed", false, false, true},
      {"requested both orders, as a loop over ordered pairs does", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Hands the two colliders to the service in either order, so one loop body covers every
    // combination.
    auto call = [this](bool swapped, auto fn) { swapped ? fn(box, ground) : fn(ground, box); };
    call(c.requestSwapped, Ignore::RequestIgnoreCollision);
    call(c.secondRequestSwapped, Ignore::RequestIgnoreCollision);
    EXPECT_EQ(Ignore::Count(ground, box), 2);
    EXPECT_EQ(Ignore::PairCount(), 1u);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground, box));
    call(c.releaseSwapped, Ignore::RequestDontIgnoreCollision);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground, box)) << "one request still stands";
    // Uses the opposite order to the first release, so each case releases once in each order. The
    // count must end at zero, since the next case reuses the same two colliders.
    call(!c.releaseSwapped, Ignore::RequestDontIgnoreCollision);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(ground, box));
    EXPECT_EQ(Ignore::PairCount(), 0u);
  }
}

TEST_F(IgnoreCollisionTest, TheWorldFollowsTheCount) {
  Frames(5);
  Ignore::RequestIgnoreCollision(ground, box);
  Ignore::RequestIgnoreCollision(box, ground);
  // Two requests less one release leave a count of 1, so the box must still fall.
  Ignore::RequestDontIgnoreCollision(ground, box);
  EXPECT_TRUE(FallsThrough());
  Ignore::RequestDontIgnoreCollision(ground, box);
  // The box is now below the ground and moving, so it is lifted above it and stopped before the
  // second trial.
  box->attachedRigidbody()->SetPosition({0, 2});
  box->attachedRigidbody()->SetVelocity({0, 0});
  EXPECT_FALSE(FallsThrough());
}

TEST_F(IgnoreCollisionTest, UnmatchedReleasesAndMissingCollidersChangeNothing) {
  Ignore::RequestDontIgnoreCollision(ground, box);
  EXPECT_FALSE(Physics2D::GetIgnoreCollision(ground, box));
  Physics2D::IgnoreCollision(ground, box, true);  // ignored by someone outside the service
  Ignore::RequestDontIgnoreCollision(ground, box);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground, box)) << "a release without a request must not touch physics";
  // A null on either side must not create a pair.
  Ignore::RequestIgnoreCollision(ground, nullptr);
  Ignore::IgnoreCollisionSubstituteMethod(nullptr, box, true);
  EXPECT_EQ(Ignore::PairCount(), 0u);
}

TEST_F(IgnoreCollisionTest, ClearForgetsCountsButLeavesThePairIgnored) {
  Ignore::RequestIgnoreCollision(ground, box);
  Ignore::Clear();
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground, box));
  // The count is zero after Clear, so this release is unmatched and leaves the physics flag set.
  Ignore::RequestDontIgnoreCollision(ground, box);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(ground, box));
  // Passing true counts as a request, and the count starts again at 1 with nothing left from
  // before Clear.
  Ignore::IgnoreCollisionSubstituteMethod(ground, box, true);
  EXPECT_EQ(Ignore::Count(ground, box), 1);
}

TEST_F(IgnoreCollisionTest, ADestroyedColliderDropsItsPairsAndANewOneStartsClean) {
  auto* other = new GameObject("other");
  auto* otherCollider = other->AddComponent<BoxCollider2D>();
  // Three colliders form three pairs; two of them contain the box, so its destruction must leave
  // exactly one.
  Ignore::RequestIgnoreCollision(ground, box);
  Ignore::RequestIgnoreCollision(box, otherCollider);
  Ignore::RequestIgnoreCollision(ground, otherCollider);
  // The Ref reads as empty once the collider is gone, which confirms the destruction before the
  // counts are checked.
  Ref<Collider2D> gone = box;
  Destroy(box->gameObject());
  Frames(1);
  ASSERT_FALSE(gone);
  EXPECT_EQ(Ignore::PairCount(), 1u) << "only the pair without the destroyed collider is left";
  EXPECT_EQ(Ignore::Count(ground, otherCollider), 1);

  // A collider made later (perhaps in the same slot) is not taken for the destroyed one.
  auto* fresh = new GameObject("fresh");
  fresh->transform()->SetPosition({0, 0.5f});
  fresh->AddComponent<Rigidbody2D>();
  // The fixture's pointer must move to the new collider, because FallsThrough reads it and the old
  // one no longer exists.
  box = fresh->AddComponent<BoxCollider2D>();
  EXPECT_EQ(Ignore::Count(ground, box), 0);
  EXPECT_FALSE(FallsThrough());
}

}  // namespace
}  // namespace game
