#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

class TransformTest : public EngineTest {};

static void ExpectVec(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
}

TEST_F(TransformTest, WorldPoseThroughRotatedScaledParent) {
  auto* p = new GameObject("p");
  p->transform()->SetPosition({1, 2});
  p->transform()->SetRotation(90);
  p->transform()->SetLocalScale({2, 2, 1});
  auto* c = new GameObject("c");
  c->transform()->SetParent(p->transform(), false);
  c->transform()->SetLocalPosition({1, 0});
  ExpectVec(c->transform()->position(), {1, 4});
  EXPECT_NEAR(c->transform()->rotation(), 90, 1e-3);
  c->transform()->SetPosition({0, 0});
  ExpectVec(c->transform()->position(), {0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseUnderMirroredParent) {
  auto* p = new GameObject("p");
  p->transform()->SetLocalScale({-1, 1, 1});
  p->transform()->SetPosition({3, 0});
  auto* c = new GameObject("c");
  c->transform()->SetPosition({5, 1});
  c->transform()->SetRotation(30);
  c->transform()->SetParent(p->transform(), true);
  ExpectVec(c->transform()->position(), {5, 1});
  EXPECT_NEAR(c->transform()->rotation(), 30, 1e-3);
  EXPECT_NEAR(c->transform()->lossyScale().x, 1, 1e-4);
  EXPECT_NEAR(c->transform()->localPosition().x, -2, 1e-4);
}

TEST_F(TransformTest, MirroredChildReportsNegativeLossyScale) {
  auto* p = new GameObject("p");
  p->transform()->SetLocalScale({-2, 3, 1});
  auto* c = new GameObject("c");
  c->transform()->SetParent(p->transform(), false);
  EXPECT_NEAR(c->transform()->lossyScale().x, -2, 1e-4);
  EXPECT_NEAR(c->transform()->lossyScale().y, 3, 1e-4);
  ExpectVec(c->transform()->TransformPoint({1, 1}), {-2, 3});
}

TEST_F(TransformTest, SiblingOrderAndCycleGuard) {
  auto* p = new GameObject("p");
  auto* a = new GameObject("a");
  auto* b = new GameObject("b");
  a->transform()->SetParent(p->transform());
  b->transform()->SetParent(p->transform());
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(p->transform()->GetChild(0), b->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  p->transform()->SetParent(a->transform());  // would make a cycle: ignored
  EXPECT_EQ(p->transform()->parent(), nullptr);
}
