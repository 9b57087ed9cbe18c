// A small firing range over any test base: a bullet pool with a real bullet template, a tracer pool and
// a gun whose muzzle points along +x, in a world without gravity so shots fly straight.
#pragma once
#include "foundation/pools/bullet_tracer_pool.h"
#include "platform/render/line_renderer.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"
#include "weapons/bullet.h"
#include "weapons/bullet_pool.h"
#include "weapons/gunshot_weapon.h"

namespace game::test {

template <class Base> class FiringRange : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    Physics2D::SetGravity({0, 0});
    auto* bulletTemplate = new GameObject("bullet");
    bulletTemplate->AddComponent<Rigidbody2D>();
    bulletTemplate->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    bulletTemplate->AddComponent<Bullet>();
    bulletTemplate->layer = kBulletLayer;  // bullets pass through each other, as the layer table has it
    Physics2D::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    bulletTemplate->SetActive(false);
    auto* pool = (new GameObject("BulletPool"))->AddComponent<BulletPool>();
    pool->prefab = bulletTemplate;
    bulletTemplate_ = bulletTemplate;
    auto* tracerTemplate = new GameObject("tracer");
    tracerTemplate->AddComponent<LineRenderer>()->useWorldSpace = false;
    tracerTemplate->SetActive(false);
    tracers_ = (new GameObject("BulletTracerPool"))->AddComponent<BulletTracerPool>();
    tracers_->Prefab = tracerTemplate;
  }
  void TearDown() override {
    Physics2D::SetGravity({0, -9.81f});
    Physics2D::IgnoreLayerCollision(kBulletLayer, kBulletLayer, false);
    Base::TearDown();
  }

  // A gun at `at` with the muzzle 0.5 to the right and the point behind it 0.1 further back: bullets
  // fly along +x at BulletSpeed × 0.1.
  template <class Gun = GunshotWeapon> Gun* MakeGun(Vec2 at = {0, 0}) {
    auto* g = new GameObject("gun");
    g->transform()->SetPosition(at);
    g->AddComponent<Rigidbody2D>();
    g->AddComponent<BoxCollider2D>()->SetSize({1, 0.3f});
    auto* gun = g->AddComponent<Gun>();
    gun->bulletPosition = Child(g, "muzzle", {0.5f, 0});
    gun->bulletDirectionPosition = Child(g, "behind", {0.4f, 0});
    gun->bulletPrefab = bulletTemplate_;
    gun->BulletSpeed = 100;
    gun->BulletDistance = 20;
    gun->FireRate = 0.5f;
    return gun;
  }
  static Transform* Child(GameObject* parent, const char* name, Vec2 local) {
    auto* c = new GameObject(name);
    c->transform()->SetParent(parent->transform(), false);
    c->transform()->SetLocalPosition(local);
    return c->transform();
  }
  // The pooled bullets now in the world.
  static std::vector<Bullet*> Flying() { return FindObjectsOfType<Bullet>(); }
  static void Seconds(float s) { Base::Frames(static_cast<int>(s / 0.02f + 0.5f)); }

  static constexpr int kBulletLayer = 10;
  Ref<GameObject> bulletTemplate_;
  Ref<BulletTracerPool> tracers_;
};

using FiringRangeTest = FiringRange<EngineTest>;

}  // namespace game::test
