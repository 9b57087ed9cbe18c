#include "weapons/drop_spawner.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/mesh_creator_generate_grid_mask.h"
#include "weapons/ruberoid.h"
#include "weapons/water_pool.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DropSpawner);

namespace {

// What keeps ruberoid off a collider: tags and layers of the object carrying its body, and of the
// collider's own object.
constexpr std::string_view kBodyTags[] = {"Hip", "Character", "Player"};
constexpr std::string_view kBodyLayers[] = {"Ruberoid", "Weapon", "Vehicle", "Lava", "Water", "LavaCollider", "Bone"};
constexpr std::string_view kColliderTags[] = {"Hip", "Character", "Alien"};
constexpr std::string_view kColliderLayers[] = {"Ruberoid", "Water", "Bone"};

bool Refuses(const GameObject* g, std::span<const std::string_view> tags, std::span<const std::string_view> layers) {
  for (std::string_view t : tags)
    if (g->CompareTag(t)) return true;
  for (std::string_view l : layers)
    if (g->layer == LayerMask::NameToLayer(l)) return true;
  return false;
}

bool IsGround(const GameObject* g) { return g->CompareTag("Ground") || g->CompareTag("IgnorePanning"); }

Vec2 PointerWorldPoint(const Camera* camera) {
  Vec2 mouse = Input::mousePosition();
  return Vec2(camera->ScreenToWorldPoint({mouse.x, mouse.y, 0}));
}

}  // namespace

void DropSpawner::PlaceAtPointer(GameObject* drop, const Camera* camera, float depth) {
  Vec2 p = PointerWorldPoint(camera) + Random::insideUnitCircle() * kSpread;
  drop->transform()->SetPositionAndRotation({p.x, p.y, depth}, 0);
}

float DropSpawner::OweFrame(float cooldown, float dt) { return std::max(cooldown - dt, -kMaxOwedSeconds); }

void DropSpawner::Start() { mainCamera = Camera::main(); }

void DropSpawner::Run() {
  if (EndedBySecondFinger()) return;
  if (!Input::GetMouseButton(0)) {
    cooldown = std::max(cooldown, 0.f);  // nothing is owed once the press ends
    return;
  }
  if (Utils::MouseOverUI()) return;
  if (!isWater && !isLava && !isRuberoid) {
    if (!reportedNoKind_) Log::Warning("DropSpawner: ", gameObject()->name, " pours no kind of drop");
    reportedNoKind_ = true;
    return;
  }
  WaterPool* pool = WaterPool::Current();
  if (!pool) return;
  cooldown = OweFrame(cooldown, Time::deltaTime);
  while (cooldown < 0) {
    if (isLava && !PourPooled(pool->GetLava(), kPouredDepth)) return;
    if (isRuberoid && !PourRuberoid(pool)) return;
    if (isWater && !PourPooled(pool->GetWater(), 0)) return;
  }
}

bool DropSpawner::PourPooled(GameObject* drop, float depth) {
  cooldown += kDropInterval;
  const Camera* camera = mainCamera.Get();
  if (!drop || !camera) return false;
  PlaceAtPointer(drop, camera, depth);
  drop->SetActive(true);
  return true;
}

// The colliders under the finger, on every layer (the maps' grounds lie on "Ignore Raycast", so that
// presses on them pan the camera), the newest first (what lies on top of the ground).
bool DropSpawner::PourRuberoid(WaterPool* pool) {
  cooldown += kDropInterval;
  const Camera* camera = mainCamera.Get();
  if (!camera) return false;
  Vec2 point = PointerWorldPoint(camera);
  ContactFilter2D filter{.layerMask = Physics2D::kAllLayers, .useTriggers = Physics2D::queriesHitTriggers()};
  Physics2D::OverlapPoint(point, filter, hits_);
  std::reverse(hits_.begin(), hits_.end());
  for (const Collider2D* c : hits_)
    if (c->gameObject()->layer == kRuberoidBlockingLayer && !c->isTrigger()) return false;
  if (hits_.empty()) return true;
  Collider2D* hit = hits_.front();
  GameObject* target = hit->gameObject();
  // Diggable ground shows its mask around the pour, whether a drop follows or not.
  if (Transform* parent = target->transform()->parent())
    if (auto* mask = parent->GetComponent<MeshCreatorGenerateGridMask>())
      mask->DrawMaksAtPoint({point.x, point.y, 0}, kMaskDrawRadius);
  if (const Rigidbody2D* body = hit->attachedRigidbody(); body && Refuses(body->gameObject(), kBodyTags, kBodyLayers))
    return false;
  if (hit->isTrigger() || Refuses(target, kColliderTags, kColliderLayers)) return false;
  GameObject* drop = pool->GetRuberoid();
  if (!drop) return false;
  // Only drops set on the ground are saved with the slot.
  if (IsGround(target)) pool->AddRuberoidToActive(drop);
  else pool->ReturnRuberoidToPool(drop);
  PlaceAtPointer(drop, camera, kPouredDepth);
  Ruberoid::SetInPlace(drop);
  drop->SetActive(true);
  drop->transform()->SetParent(target->transform(), true);
  return true;
}

}  // namespace game
