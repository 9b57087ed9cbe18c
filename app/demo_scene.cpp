/*
 * Builds a showcase scene purely from code, with textures painted texel by texel. BuildRenderDemo
 * sets up the camera, then calls one helper per feature. The helpers share no state and place
 * their objects at fixed world positions, so an area can be changed alone if it stays clear of its
 * neighbours. Sprites come from the two painters, CrateSprite and DiscSprite, and enter the scene
 * through AddSprite, which returns the renderer so that a caller can adjust it further.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/two_bone_ik2d.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {
using namespace engine;

constexpr Color32 kOutline{40, 36, 48, 255};

// A flat crate: filled square, dark outline, one diagonal brace.
std::shared_ptr<Sprite> CrateSprite(Color32 fill) {
  // Texture size and the 64 texels per unit passed to Sprite::Create are equal, so the sprite is
  // one unit wide. Bone relies on this when it uses a length directly as a scale.
  constexpr int n = 64;
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      bool edge = x < 4 || y < 4 || x >= n - 4 || y >= n - 4;
      // Five texels wide along the diagonal: at x = 10 it covers y = 8 to 12.
      bool brace = std::abs(x - y) < 3 && x > 4 && x < n - 4;
      t->SetPixel32(x, y, edge || brace ? kOutline : fill);
    }
  t->Apply();
  return Sprite::Create(t, {0, 0, n, n}, {0.5f, 0.5f}, 64);
}

// A round disc with an outline, soft at the rim.
std::shared_ptr<Sprite> DiscSprite(Color32 fill) {
  constexpr int n = 64;
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measured from texel centres, so the disc is symmetric: columns 0 and 63 both lie 31.5 from
      // the middle.
      float d = Vec2::Distance({x + 0.5f, y + 0.5f}, {n / 2.f, n / 2.f});
      // The outline is the ring beyond 27 texels from the centre.
      Color32 c = d > n / 2.f - 5 ? kOutline : fill;
      // Alpha falls from full to nothing over the last texel: 255 up to d = 31, 127 at 31.5, 0
      // from 32 on, which also clears the corners. It replaces whatever alpha the fill colour had.
      c.a = static_cast<uint8_t>(255 * Mathf::Clamp01(n / 2.f - d));
      t->SetPixel32(x, y, c);
    }
  t->Apply();
  return Sprite::Create(t, {0, 0, n, n}, {0.5f, 0.5f}, 64);
}

// The sprite is a shared pointer, so several renderers can show one texture, as the material looks
// and the arm's bars do. Higher orders draw in front.
SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> s, Vec2 at, int order = 0) {
  auto* g = new GameObject(name);
  g->transform()->SetPosition(at);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = std::move(s);
  r->sortingOrder = order;
  return r;
}

void Sprites() {
  // Overlapping crates in three sorting orders; the ball in front of all of them.
  AddSprite("Crate Back", CrateSprite({196, 140, 84, 255}), {-6.5f, 1.2f}, 0);
  AddSprite("Crate Middle", CrateSprite({220, 170, 100, 255}), {-6, 0.6f}, 1)->transform()->SetRotation(12);
  AddSprite("Crate Front", CrateSprite({236, 196, 122, 255}), {-5.5f, 0}, 2);
  AddSprite("Ball", DiscSprite({90, 170, 240, 255}), {-4.7f, -0.4f}, 3);
  AddSprite("Ball Mirrored", DiscSprite({240, 120, 90, 255}), {-7.2f, -0.6f}, 3)->flipX = true;

  // Material looks, left to right: tint, burn, added glow, rainbow, dissolve half way.
  struct Look {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*apply)(Material&);
  };
  const Look looks[] = {
      {"Tinted",
       [](Material& m) {
         m.SetColor("_Color", {0.5f, 1, 0.5f, 1});
       }},
      {"Burning",
       [](Material& m) {
         m.SetColor("_PoisonColor", {3.8867922f, 1.5236402f, 0, 0});
         m.SetFloat("_PoisonFade", 1);
       }},
      {"Glowing", [](Material& m) { m.SetFloat("_AddColorFade", 0.8f); }},
      {"Rainbow", [](Material& m) { m.SetFloat("_RainbowFade", 1); }},
      {"Dissolving", [](Material& m) { m.SetFloat("_FullAlphaDissolveFade", 0.4f); }},
  };
  auto white = CrateSprite({235, 235, 235, 255});
  // One white sprite serves all the looks, from x = -7 to -1.8, so they stay distinct only if
  // material() gives each renderer its own material. The loop bound must match the number of rows
  // in the table.
  for (int i = 0; i < 5; ++i) looks[i].apply(*AddSprite(looks[i].name, white, {-7 + i * 1.3f, 3.4f})->material());

  // A mask: the ball shows only inside it, the crate only outside.
  auto* mask = new GameObject("Mask");
  mask->transform()->SetPosition({-5.4f, -3.2f});
  mask->AddComponent<SpriteMask>()->sprite =
      Sprite::Create(Texture2D::Solid(8, 8, {255, 255, 255, 255}), {0, 0, 8, 8}, {0.5f, 0.5f}, 8);
  // The mask is one unit square, spanning x = -5.9 to -4.9. The ball is centred on its left edge
  // and so shows its right half; the crate is centred on the right edge and loses its left half.
  AddSprite("Masked Ball", DiscSprite({250, 210, 60, 255}), {-5.9f, -3.2f}, 1)->maskInteraction =
      SpriteMaskInteraction::VisibleInsideMask;
  AddSprite("Cut Crate", CrateSprite({150, 110, 200, 255}), {-4.9f, -3.2f}, 1)->maskInteraction =
      SpriteMaskInteraction::VisibleOutsideMask;
}

// A triangle fan around vertex 0, the centre. Vertices and colours are pushed in pairs, because
// each vertex needs its own colour.
void HexagonMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices.push_back({0, 0});
  mesh->colors.push_back(Color::white());
  // Seven rim vertices for six corners: the last repeats the first position but carries the end
  // colour, so the blend runs right round and jumps back at angle 0.
  for (int i = 0; i <= 6; ++i) {
    float a = i * 60.f * Mathf::Deg2Rad;
    mesh->vertices.push_back({std::cos(a) * 1.4f, std::sin(a) * 1.4f});
    mesh->colors.push_back(Color::Lerp({0.3f, 0.8f, 0.5f, 1}, {0.2f, 0.4f, 0.9f, 1}, i / 6.f));
  }
  // Triangle i joins the centre to rim vertices i and i + 1; the last one, {0, 6, 7}, needs that
  // repeated vertex.
  for (int i = 1; i <= 6; ++i) mesh->triangles.insert(mesh->triangles.end(), {0, i, i + 1});
  auto* g = new GameObject("Hexagon");
  g->transform()->SetPosition({-1, 0.5f});
  g->AddComponent<MeshFilter>()->mesh = mesh;
  g->AddComponent<MeshRenderer>();
}

void Lines() {
  auto* zig = (new GameObject("Zigzag"))->AddComponent<LineRenderer>();
  for (int i = 0; i < 7; ++i) zig->positions.push_back({-2.5f + i * 0.5f, -2.6f + (i % 2) * 0.6f});
  zig->SetWidth(0.25f, 0.05f);
  zig->SetColors({1, 0.9f, 0.2f, 1}, {1, 0.3f, 0.2f, 1});

  auto* ringObj = new GameObject("Ring");
  ringObj->transform()->SetPosition({2, -2.3f});
  auto* ring = ringObj->AddComponent<LineRenderer>();
  // The points are relative to the object, so its position places the ring; in world space it
  // would circle the origin.
  ring->useWorldSpace = false;
  // The points stop at 345 degrees and the loop closes the remaining gap, so the first point is
  // not repeated as it is in the hexagon.
  ring->loop = true;
  for (int i = 0; i < 24; ++i) {
    float a = i * 15.f * Mathf::Deg2Rad;
    ring->positions.push_back({std::cos(a) * 0.9f, std::sin(a) * 0.9f});
  }
  ring->SetWidth(0.12f, 0.12f);
  ring->SetColors({0.4f, 0.9f, 1, 1}, {0.9f, 0.4f, 1, 1});
}

void Particles() {
  // Sparks: a narrow upward fountain that falls back and fades.
  auto* sparks = new GameObject("Sparks");
  sparks->transform()->SetPosition({4.5f, -3});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->main.startLifetime = {0.8f, 1.6f};
  ps->main.startSpeed = {4, 7};
  ps->main.startSize = {0.08f, 0.18f};
  ps->main.startColor = {Color{1, 0.9f, 0.3f, 1}, Color{1, 0.5f, 0.1f, 1}};
  ps->main.gravityModifier = 0.8f;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->emission.rateOverTime = 80;
  ps->shape.angle = 15;
  ps->shape.radius = 0.1f;
  ps->shape.rotation = 90;
  ps->colorOverLifetime.enabled = true;
  // Runs after all settings are in place, so that the scene opens with the fountain already
  // flowing: 1.5 s at 80 per second is about 120 sparks emitted.
  ps->Simulate(1.5f);

  // Blood spray: a sideways cone burst of red drops.
  auto* blood = new GameObject("Blood");
  blood->transform()->SetPosition({5.5f, 2});
  auto* bs = blood->AddComponent<ParticleSystem>();
  bs->main.startLifetime = 2;
  bs->main.startSpeed = {2, 5};
  bs->main.startSize = {0.1f, 0.25f};
  bs->main.startColor = Color{0.75f, 0.05f, 0.05f, 1};
  bs->main.gravityModifier = 1;
  // No steady flow; the drops come from the bursts alone.
  bs->emission.rateOverTime = 0;
  bs->emission.bursts = {{.time = 0, .count = 40, .cycles = 100, .repeatInterval = 1}};
  bs->shape.angle = 30;
  bs->shape.radius = 0.05f;
  bs->shape.rotation = 160;
  // Stops short of the second burst at 1 s, so the scene opens with the first one in mid-air.
  bs->Simulate(0.35f);
}
// A bone drawn as a thin bar from its origin along local x.
Transform* Bone(const char* name, Transform* parent, Vec2 local, float length, const std::shared_ptr<Sprite>& bar) {
  auto* g = new GameObject(name);
  g->transform()->SetParent(parent, false);
  g->transform()->SetLocalPosition(local);
  // The bar is a child of its own because it is stretched: scaling the bone itself would also
  // stretch whatever is parented to it, such as the forearm under the upper arm.
  SpriteRenderer* look = AddSprite("Look", bar, {0, 0}, 1);
  look->transform()->SetParent(g->transform(), false);
  // The sprite's pivot is its middle, so half the length shifts it to start at the joint: a 1.4
  // bar centred at 0.7 spans 0 to 1.4.
  look->transform()->SetLocalPosition({length / 2, 0});
  look->transform()->SetLocalScale({length, 0.22f, 1});
  return g->transform();
}

void Arm() {
  // A two-bone arm follows a ball that an animator sweeps in and out of its reach.
  auto* target = AddSprite("Arm Target", DiscSprite({250, 210, 60, 255}), {0, 0}, 2);
  target->transform()->SetLocalScale({0.4f, 0.4f, 1});
  AnimatorTrack sweep;
  // The last keys equal the first, so the loop has no jump. The arm reaches 1.4 + 1.2 = 2.6 from
  // (2, 3.4): the target starts about 1.4 away, is 4.5 away at 1.5 s and back within 2.4 at 3 s.
  sweep.positionX = AnimationCurve({{0, 3.2f}, {1.5f, 6.5f}, {3, 4.2f}, {4, 3.2f}});
  sweep.positionY = AnimationCurve({{0, 4.2f}, {1.5f, 3.6f}, {3, 2.6f}, {4, 4.2f}});
  auto* animator = target->gameObject()->AddComponent<Animator>();
  animator->states = {AnimatorState{.name = "Sweep", .tracks = {sweep}, .loop = true}};
  animator->defaultState = "Sweep";

  auto bar = CrateSprite({120, 200, 150, 255});
  auto* shoulder = AddSprite("Shoulder", DiscSprite({120, 200, 150, 255}), {2, 3.4f}, 2);
  shoulder->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // Separate from the shoulder disc, whose half scale would otherwise shrink the bones. The two
  // positions must be changed together.
  auto* arm = new GameObject("Arm");
  arm->transform()->SetPosition({2, 3.4f});
  Transform* upper = Bone("Upper Arm", arm->transform(), {0, 0}, 1.4f, bar);
  // The offset repeats the upper arm's length so that the bars meet at the elbow; likewise the
  // hand sits 1.2 along the forearm, at its tip.
  Transform* lower = Bone("Forearm", upper, {1.4f, 0}, 1.2f, bar);
  auto* hand = new GameObject("Hand");
  hand->transform()->SetParent(lower, false);
  hand->transform()->SetLocalPosition({1.2f, 0});
  auto* ik = arm->AddComponent<TwoBoneIK2D>();
  ik->target = target->transform();
  ik->upperBone = upper;
  ik->lowerBone = lower;
  ik->effector = hand->transform();
}
}  // namespace

void BuildRenderDemo() {
  auto* cam = new GameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 0, -10});
  auto* c = cam->AddComponent<Camera>();
  c->orthographicSize = 5;
  c->backgroundColor = Color::FromRGBA8(178, 204, 226);
  Sprites();
  HexagonMesh();
  Lines();
  Particles();
  Arm();
}

}  // namespace game
