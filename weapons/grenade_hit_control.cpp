/*
 * Casts a ring of rays from the blast point and lays a fading mark at each solid hit. Exploded()
 * finds the points and SpawnBlood() creates the marks, each of which removes itself.
 */
#include "weapons/grenade_hit_control.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_render.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GrenadeHitControl);

namespace {
constexpr float kFadeSeconds = 9;
constexpr float kLifeSeconds = 10;
constexpr float kMarkDepth = 10;
}  // namespace

void GrenadeHitControl::Exploded(Vec2 position, float radius) {
  if (raycastCount <= 0) return;
  const uint32_t marked = LayerMask::GetMask({"Ignore Raycast"});
  for (int i = 0; i < raycastCount; ++i) {
    // Sine for x and cosine for y make angle 0 point up and turn clockwise. With 32 rays the step
    // is 11.25 degrees, so ray 8 is at 90 degrees and points along positive x.
    float a = static_cast<float>(i) * 360.f / static_cast<float>(raycastCount) * Mathf::Deg2Rad;
    RaycastHit2D hit = Physics2D::Raycast(position, {std::sin(a), std::cos(a)}, radius, marked);
    if (hit && hit.collider && !hit.collider->isTrigger()) SpawnBlood(hit.point, radius);
  }
}

void GrenadeHitControl::SpawnBlood(Vec2 pos, float radius) {
  if (!mark) return;
  GameObject* copy = Instantiate(mark.Get(), Vec3(pos.x, pos.y, kMarkDepth), Random::Range(0.f, 180.f));
  copy->SetActive(true);
  copy->transform()->SetLocalScale({radius, radius, radius});
  if (auto* sprite = copy->GetComponentInChildren<SpriteRenderer>()) {
    // An alpha above 1 keeps the mark fully dark for the first part of the fade.
    sprite->color = {0, 0, 0, 3};
    Tween::Color(sprite, {0, 0, 0, 0}, kFadeSeconds);
  }
  // One second longer than the fade, so the mark is fully transparent before it goes.
  engine::Destroy(copy, kLifeSeconds);
}

}  // namespace game
