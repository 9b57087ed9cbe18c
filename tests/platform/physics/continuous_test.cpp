// Continuous collision: a fast continuous body stops at the first shape on its path, thin walls and
// planks included, and is told of the hit; a fast discrete body stops at static walls only.
#include <functional>

#include "platform/physics/collision2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsContinuousTest = PhysicsTest;

class HitCount : public Behaviour {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
  int hits = 0;
};

enum class Shape { Box, Circle };

// A weightless projectile, its detection mode set before its body exists (as a template sets it).
Rigidbody2D* Projectile(Shape shape, CollisionDetectionMode2D mode, Vec2 velocity) {
  auto* g = new GameObject("projectile");
  g->SetActive(false);
  auto* rb = g->AddComponent<Rigidbody2D>();
  rb->collisionDetectionMode = mode;
  rb->SetGravityScale(0);
  rb->SetVelocity(velocity);
  if (shape == Shape::Box) g->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.05f});
  else g->AddComponent<CircleCollider2D>()->SetRadius(0.03f);
  g->AddComponent<HitCount>();
  g->SetActive(true);
  return rb;
}

TEST_F(PhysicsContinuousTest, FastBodyNeverPassesAThinWall) {
  constexpr auto kContinuous = CollisionDetectionMode2D::Continuous;
  constexpr auto kDiscrete = CollisionDetectionMode2D::Discrete;
  struct Case {
    const char* name;
    CollisionDetectionMode2D mode;
    Shape shape;
    float speed;
    float wallDegrees;  // the wall's tilt
    bool dynamicWall;
  };
  const Case cases[] = {
      {"box at 100 m/s", kContinuous, Shape::Box, 100, 0, false},
      {"box at 400 m/s", kContinuous, Shape::Box, 400, 0, false},
      {"circle at 250 m/s", kContinuous, Shape::Circle, 250, 0, false},
      {"tilted wall", kContinuous, Shape::Box, 300, 35, false},
      {"heavy dynamic plank", kContinuous, Shape::Circle, 300, 0, true},
      {"discrete box at 300 m/s", kDiscrete, Shape::Box, 300, 0, false},
      {"discrete circle, tilted wall", kDiscrete, Shape::Circle, 150, -20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* wall = Make("wall", {5, 0}, c.wallDegrees);
    wall->AddComponent<BoxCollider2D>()->SetSize({0.04f, 6});
    if (c.dynamicWall) {
      auto* rb = wall->AddComponent<Rigidbody2D>();
      rb->SetMass(500);
      rb->SetGravityScale(0);
    }
    Rigidbody2D* shot = Projectile(c.shape, c.mode, {c.speed, 0});
    for (int i = 0; i < 30; ++i) {
      Steps(1);
      // In the wall's frame the projectile stays on the near side.
      ASSERT_LT(wall->transform()->InverseTransformPoint(shot->position()).x, 0) << "step " << i;
    }
    EXPECT_GE(shot->GetComponent<HitCount>()->hits, 1);
    Engine::Reset();
  }
}

// Only continuous bodies are swept against moving ones: the cheap path piles of bodies take.
TEST_F(PhysicsContinuousTest, FastDiscreteBodyPassesAThinPlank) {
  GameObject* plank = Make("plank", {5, 0});
  plank->AddComponent<BoxCollider2D>()->SetSize({0.04f, 6});
  plank->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  Rigidbody2D* shot = Projectile(Shape::Box, CollisionDetectionMode2D::Discrete, {300, 0});
  Steps(10);
  EXPECT_GT(shot->position().x, 5);
}

TEST_F(PhysicsContinuousTest, ContinuousBodySlidesAlongWhatItTouches) {
  Ground();
  Rigidbody2D* puck = Projectile(Shape::Box, CollisionDetectionMode2D::Continuous, {6, 0});
  puck->SetGravityScale(1);
  puck->SetPosition({0, 0.03f});
  Steps(20);
  EXPECT_GT(puck->position().x, 1);
  EXPECT_NEAR(puck->position().y, 0.025f, 0.02f);
}

}  // namespace
}  // namespace engine::test
