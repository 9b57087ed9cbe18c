// A stepped world for physics tests: helpers that build bodies, and Reset in TearDown.
#pragma once
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Reset(); }

 public:
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Tick(0.02f);
  }
  static GameObject* Make(const char* name, Vec2 pos, float rotation = 0) {
    auto* g = new GameObject(name);
    g->transform()->SetPosition(pos);
    g->transform()->SetRotation(rotation);
    return g;
  }
  // A dynamic box body of the given size.
  static Rigidbody2D* Box(Vec2 pos, Vec2 size = {1, 1}, const char* name = "box") {
    GameObject* g = Make(name, pos);
    auto* rb = g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return rb;
  }
  // A static box without a body.
  static BoxCollider2D* Ground(Vec2 pos = {0, -0.5f}, Vec2 size = {40, 1}) {
    auto* c = Make("ground", pos)->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    return c;
  }
};

}  // namespace engine::test
