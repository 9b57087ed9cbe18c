// The same scene stepped the same number of fixed steps twice ends in the same state, bit for bit.
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/physics/hinge_joint2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsDeterminismTest = PhysicsTest;

// The holder is moved between steps, and tracked fixes the order in which Hash reads the
// transforms, which has to match in both runs.
struct Scene {
  Transform* holder = nullptr;
  std::vector<Transform*> tracked;
};

// A heap of hinged chains (some under a parent that moves) and a fast continuous body shot into it.
Scene BuildScene() {
  Scene scene;
  std::vector<Transform*>& tracked = scene.tracked;
  PhysicsTest::Ground();
  GameObject* holder = PhysicsTest::Make("holder", {0, 0});
  scene.holder = holder->transform();
  for (int chain = 0; chain < 8; ++chain) {
    Rigidbody2D* previous = nullptr;
    for (int link = 0; link < 5; ++link) {
      // Links are 0.25 high and spaced 0.25 apart, so a chain starts as a straight column whose
      // links touch end to end.
      Rigidbody2D* rb = PhysicsTest::Box({chain * 0.3f - 1.f, 1 + chain * 1.2f + link * 0.25f}, {0.2f, 0.25f});
      // Chains 1, 3, 5 and 7 hang under the holder, so its later move reaches half of the chains.
      if (chain % 2) rb->transform()->SetParent(holder->transform());
      if (previous) {
        auto* hinge = rb->gameObject()->AddComponent<HingeJoint2D>();
        // The bottom edge of this link meets the top edge of the previous one: in chain 0, 1.25 -
        // 0.125 = 1 + 0.125.
        hinge->SetAnchor({0, -0.125f});
        hinge->SetConnectedBody(previous);
        hinge->SetLimits({-40, 40});
        hinge->SetUseLimits(true);
      }
      previous = rb;
      tracked.push_back(rb->transform());
      auto* mark = PhysicsTest::Make("mark", {0, 0});
      mark->transform()->SetParent(rb->transform(), false);
      mark->transform()->SetLocalPosition({0.05f, 0.1f});
      tracked.push_back(mark->transform());
    }
  }
  auto* g = new GameObject("shot");
  g->SetActive(false);
  auto* shot = g->AddComponent<Rigidbody2D>();
  shot->collisionDetectionMode = CollisionDetectionMode2D::Continuous;
  shot->SetVelocity({-200, 0});
  g->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.05f});
  g->transform()->SetPosition({8, 2});
  g->SetActive(true);
  tracked.push_back(g->transform());
  return scene;
}

// Mixes in the bit pattern of each float, XOR first and multiply after, so the order counts and
// even 0 and -0 give different results.
uint64_t Hash(const std::vector<Transform*>& tracked) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float v) { h = (h ^ std::bit_cast<uint32_t>(v)) * 0x100000001b3ull; };
  for (Transform* t : tracked) {
    Affine2D m = t->localToWorldMatrix();
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) mix(v);
    // Marks have no body and add only their matrix. Bodies add their velocities too, as equal
    // poses can hide different motion.
    if (auto* rb = t->GetComponent<Rigidbody2D>()) {
      mix(rb->velocity().x);
      mix(rb->velocity().y);
      mix(rb->angularVelocity());
    }
  }
  return h;
}

uint64_t StepAndHash() {
  Scene scene = BuildScene();
  uint64_t start = Hash(scene.tracked);
  PhysicsTest::Steps(60);
  scene.holder->SetPosition({0.1f, 0});
  PhysicsTest::Steps(90);
  uint64_t end = Hash(scene.tracked);
  EXPECT_NE(start, end);  // the scene did move
  // The next call has to build its scene in a fresh world, without the bodies of this run.
  Engine::Reset();
  return end;
}

TEST_F(PhysicsDeterminismTest, SameSceneSameStepsSameState) { EXPECT_EQ(StepAndHash(), StepAndHash()); }

}  // namespace
}  // namespace engine::test
