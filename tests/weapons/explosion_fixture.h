// A blast range over the character fixture: bodies that the explosion service sees (physical items in
// the scene registry), in a world without gravity, and explosives that count their explosions.
#pragma once
#include <memory>

#include "foundation/stabbing/physical_item.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/characters/character_fixture.h"
#include "weapons/explosive.h"

namespace game::test {

// Counts its explosions and does nothing else.
class CountingExplosive : public Explosive {
 public:
  void ExplodeNow() override {
    if (BeginExplosion()) ++explosions;
  }
  int explosions = 0;
};

class ExplosionTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    Physics2D::SetGravity({0, 0});
  }
  void TearDown() override {
    Physics2D::SetGravity({0, -9.81f});
    CharacterTest::TearDown();
  }

  // A 1 × 1 body of mass 1 at the point, listed in the registry.
  Rigidbody2D* Body(Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic, const char* name = "crate") {
    auto* g = new GameObject(name);
    g->transform()->SetParent(registry->transform());
    g->transform()->SetPosition(at);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetBodyType(type);
    g->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    g->AddComponent<PhysicalItem>();
    body->SetMass(1);
    return body;
  }
  template <class T> T* With(Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    return Body(at, type)->gameObject()->template AddComponent<T>();
  }
  // Segments listed in the registry, as on the character templates.
  TestCharacter ListedCharacter(Vec2 at) {
    TestCharacter t = MakeCharacter(at);
    for (BalanceHip* hip : t.hips) hip->gameObject()->AddComponent<PhysicalItem>();
    Seconds(1);
    return t;
  }
};

}  // namespace game::test
