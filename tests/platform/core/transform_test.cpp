/*
 * Checks poses, hierarchy changes and child notifications of Transform against values worked out
 * by hand or by a second route. The largest test builds a CachedScene, reads all its world
 * matrices, applies one change and compares each matrix with the product that WalkedMatrix forms
 * from the local poses. A stale cached matrix shows up as a difference between the two. Objects
 * are created with plain new and belong to the active scene, so cases that share a test call
 * Engine::Reset between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

class TransformTest : public EngineTest {};

// Compares x and y only; a difference in z goes unnoticed.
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
  // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
  // 2) and moves by (1, 2) to (1, 4).
  ExpectVec(c->transform()->position(), {1, 4});
  EXPECT_NEAR(c->transform()->rotation(), 90, 1e-3);
  // Setting a world position must invert the parent's pose to find the local one; reading it back
  // checks that round trip.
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
  // The parent maps local x to 3 - x, so world 5 needs local -2.
  EXPECT_NEAR(c->transform()->localPosition().x, -2, 1e-4);
}

TEST_F(TransformTest, MirroredChildReportsNegativeLossyScale) {
  auto* p = new GameObject("p");
  p->transform()->SetLocalScale({-2, 3, 1});
  auto* c = new GameObject("c");
  c->transform()->SetParent(p->transform(), false);
  EXPECT_NEAR(c->transform()->lossyScale().x, -2, 1e-4);
  EXPECT_NEAR(c->transform()->lossyScale().y, 3, 1e-4);
  // With no rotation or offset the point is just scaled: (1 * -2, 1 * 3).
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
  // Moving b to the front pushes a from index 0 to 1.
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  p->transform()->SetParent(a->transform());  // would make a cycle: ignored
  EXPECT_EQ(p->transform()->parent(), nullptr);
}

// The world matrix walked from the local poses, without any cache.
static Affine2D WalkedMatrix(const Transform* t) {
  Affine2D m = Affine2D::TRS(t->localPosition(), t->localRotation(), t->localScale());
  // Each ancestor goes on the left, since its transform applies after those of the levels below
  // it. The order matters: with rotation and uneven scale the product does not commute.
  for (const Transform* p = t->parent(); p; p = p->parent())
    m = Affine2D::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

// A hierarchy whose world matrices were all read (so cached) before each change.
struct CachedScene {
  // These initializers run in declaration order before the constructor body, so the objects exist
  // when the body links them. The chain is grand, parent, child, leaf; other stays a separate
  // root.
  Transform* grand = (new GameObject("grand"))->transform();
  Transform* parent = (new GameObject("parent"))->transform();
  Transform* child = (new GameObject("child"))->transform();
  Transform* leaf = (new GameObject("leaf"))->transform();
  Transform* other = (new GameObject("other"))->transform();
  // Set in the constructor once the ball exists; its transform is reachable only through the body
  // or the list.
  Rigidbody2D* body = nullptr;
  Transform* bodyChild = (new GameObject("bodyChild"))->transform();
  std::vector<Transform*> all;
  CachedScene() {
    grand->SetPosition({1, 2});
    grand->SetRotation(20);
    parent->SetParent(grand, false);
    parent->SetLocalPosition({0.5f, 0});
    // Uneven scale above a rotated child makes a sheared world matrix, which a cache holding only
    // position, angle and scale could not reproduce.
    parent->SetLocalScale({2, 1, 1});
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 1});
    child->SetLocalRotation(-35);
    leaf->SetParent(child, false);
    leaf->SetLocalPosition({0.3f, 0.2f});
    other->SetPosition({-4, 3});
    other->SetRotation(90);
    auto* ball = new GameObject("ball");
    ball->transform()->SetPosition({6, 5});
    body = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<BoxCollider2D>();
    bodyChild->SetParent(ball->transform(), false);
    bodyChild->SetLocalPosition({0.4f, 0});
    all = {grand, parent, child, leaf, other, ball->transform(), bodyChild};
    // Must stay last: a pose set after this read would leave matrices uncached before the change
    // under test.
    for (Transform* t : all) t->localToWorldMatrix();
  }
};

TEST_F(TransformTest, CachedWorldMatrixFollowsEveryChange) {
  struct Case {
    const char* name;
    // Gets a newly built scene for each case, so no case depends on an earlier one.
    std::function<void(CachedScene&)> change;
  };
  const Case cases[] = {
      {"own position",
       [](CachedScene& s) {
         s.child->SetLocalPosition({2, -1});
       }},
      {"own rotation", [](CachedScene& s) { s.child->SetLocalRotation(80); }},
      {"own position and rotation at once",
       [](CachedScene& s) {
         s.child->SetLocalPositionAndRotation({2, -1, 0}, 80);
       }},
      {"own scale",
       [](CachedScene& s) {
         s.child->SetLocalScale({-1, 3, 1});
       }},
      {"world pose",
       [](CachedScene& s) {
         s.child->SetPositionAndRotation({7, 7}, 45);
       }},
      {"translate and rotate",
       [](CachedScene& s) {
         s.child->Translate({1, 1});
         s.child->Rotate(30);
       }},
      {"parent moves",
       [](CachedScene& s) {
         s.parent->SetPosition({-2, 0});
       }},
      {"grandparent turns", [](CachedScene& s) { s.grand->SetRotation(-70); }},
      {"ancestors move again after some descendants were read",
       [](CachedScene& s) {
         // Reading the parent between the two moves refreshes it while child and leaf stay unread,
         // so the second move meets fresh and stale matrices in one chain. It must still reach the
         // leaf below the stale ones.
         s.grand->SetPosition({1, 2});
         s.parent->localToWorldMatrix();
         s.grand->SetPosition({-3, 1});
         s.leaf->localToWorldMatrix();
         s.parent->SetRotation(25);
       }},
      {"grandparent mirrors",
       [](CachedScene& s) {
         s.grand->SetLocalScale({-1, 2, 1});
       }},
      {"new parent that then moves",
       [](CachedScene& s) {
         // The move of the new parent comes second to prove that the child now follows it, beyond
         // having the right pose at the moment of the switch.
         s.child->SetParent(s.other, true);
         s.other->SetPosition({0, 0});
       }},
      {"new parent, local pose kept", [](CachedScene& s) { s.child->SetParent(s.other, false); }},
      {"parent gets a new parent", [](CachedScene& s) { s.parent->SetParent(s.other, false); }},
      {"detached to the root", [](CachedScene& s) { s.child->SetParent(nullptr, false); }},
      {"former parent moves",
       [](CachedScene& s) {
         // Once detached, the child must no longer follow its former parent, and the parent's own
         // matrix must still update.
         s.parent->DetachChildren();
         s.parent->SetPosition({3, 3});
       }},
      {"body teleported",
       [](CachedScene& s) {
         s.body->SetPosition({-1, -1});
         s.body->SetRotation(60);
       }},
      {"body write-back",
       [](CachedScene& s) {
         s.body->SetAngularVelocity(90);
         // Here the pose changes through simulation rather than a Transform setter, and the ball's
         // child must follow as well.
         for (int i = 0; i < 5; ++i) Engine::Tick(0.02f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CachedScene scene;
    std::vector<Affine2D> before;
    for (Transform* t : scene.all) before.push_back(t->localToWorldMatrix());
    c.change(scene);
    bool moved = false;
    for (size_t i = 0; i < scene.all.size(); ++i) {
      Transform* t = scene.all[i];
      // The expected matrix uses local poses alone, so a wrong cached value cannot leak into it.
      Affine2D got = t->localToWorldMatrix(), want = WalkedMatrix(t);
      SCOPED_TRACE(t->gameObject()->name);
      for (auto [g, w] : {std::pair{got.a, want.a},
                          {got.b, want.b},
                          {got.c, want.c},
                          {got.d, want.d},
                          {got.tx, want.tx},
                          {got.ty, want.ty}})
        EXPECT_NEAR(g, w, 1e-4f);
      // One moved transform is enough. The a entry is included because an object turning in place
      // keeps tx and ty; without this check a change that did nothing would pass.
      moved |=
          std::abs(got.tx - before[i].tx) + std::abs(got.ty - before[i].ty) + std::abs(got.a - before[i].a) > 1e-3f;
    }
    EXPECT_TRUE(moved);  // the change did move something
    // Destroys this case's objects, so the pointers in scene dangle from here until it goes out of
    // scope.
    Engine::Reset();
  }
}

// Counts OnTransformChildrenChanged on its object.
class ChildrenCounter : public Behaviour {
 public:
  // Counts calls without telling a join from a departure or a reorder.
  void OnTransformChildrenChanged() override { ++count; }
  int count = 0;
};

TEST_F(TransformTest, ChildrenChangedReachesTheParentOnEveryChange) {
  auto* parent = new GameObject("parent");
  auto* other = new GameObject("other");
  auto* counter = parent->AddComponent<ChildrenCounter>();
  auto* otherCounter = other->AddComponent<ChildrenCounter>();
  auto* a = new GameObject("a");
  auto* b = new GameObject("b");
  a->transform()->SetParent(parent->transform());
  b->transform()->SetParent(parent->transform());
  // One call for each child that joined.
  EXPECT_EQ(counter->count, 2);
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(counter->count, 3);
  b->transform()->SetParent(other->transform());  // leaves one parent, joins the other
  EXPECT_EQ(counter->count, 4);
  EXPECT_EQ(otherCounter->count, 1);
  Engine::Destroy(a);
  EXPECT_EQ(counter->count, 4);  // destruction takes effect at the end of the frame
  Frames(1);
  EXPECT_EQ(counter->count, 5);
  // b moved to the other parent and a was destroyed, so none are left.
  EXPECT_EQ(parent->transform()->childCount(), 0);
  // otherCounter must not be read after the next frame, because the component goes with its
  // object.
  Engine::Destroy(other);  // a parent on its way out hears nothing more
  Frames(1);
  EXPECT_EQ(counter->count, 5);
}
