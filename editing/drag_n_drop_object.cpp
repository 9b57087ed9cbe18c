/*
 * Shows an item's preview while it is dragged and swaps it for the real item on release. Start
 * fills the name banner and fades the sprites. Activate loads the template, gets the height from
 * SpawnHeight, creates the item under the scene registry, turns it the preview's way with Mirror,
 * registers it and plays a sound. Activate ends by destroying the preview whether or not an item
 * was created, and OnDestroy then plays the banner backwards.
 */
#include "editing/drag_n_drop_object.h"

#include <algorithm>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "editing/interstitial_ads.h"
#include "editing/name_banner.h"
#include "editing/scene_objects_container.h"
#include "foundation/tutorial/tutorial_progress.h"
#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "vehicles/block_entity.h"
#include "vehicles/vehicle.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DragNDropObject);

namespace {
constexpr float kVehicleProbeRadius = 2;
constexpr int kVehicleProbeCount = 5;
constexpr float kGroundDropHeight = -30;
constexpr float kPlacementSoundSeconds = 1.5f;

// The text to erase must not be empty, or find would match at the same place for ever. The search
// resumes at the cut itself, because the rest of the string has moved up to it.
void EraseAll(std::string& s, std::string_view what) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

std::string DragNDropObject::ResourcePath(std::string assetPath) {
  EraseAll(assetPath, "Assets/Resources/");
  EraseAll(assetPath, ".prefab");
  return assetPath;
}

std::string DragNDropObject::DisplayName() const { return LocalizedString.value() + " " + additionalString; }

void DragNDropObject::Start() {
  // Activate cuts the path again, which changes nothing: a path already cut, such as Items/Crate,
  // comes back as it was.
  prefabPath = ResourcePath(prefabPath);
  previewObjectName = DisplayName();
  sceneObjectsContainer = SceneObjectsContainer::obj();
  nameBanner = NameBanner::Find();
  if (NameBanner* banner = nameBanner.Get()) {
    previewText = banner->text;
    if (Text* t = previewText.Get()) t->text = previewObjectName;
  }
  // Only direct children are recoloured. Their own tint is replaced by white, with
  // previewTransparency as the alpha, so a higher value makes the preview more opaque.
  for (Transform* child : transform()->children())
    if (auto* sprite = child->gameObject()->GetComponent<SpriteRenderer>())
      sprite->color = Color{1, 1, 1, previewTransparency};
  if (NameBanner* banner = nameBanner.Get()) banner->PlayForward();
  interactiveTutorial = FindObjectOfType<TutorialProgress>(true);
}

void DragNDropObject::OnDestroy() {
  if (NameBanner* banner = nameBanner.Get()) banner->PlayBackwards();
}

// A template with a Vehicle is raised according to the bodies around the drop point, one with a
// Player may be sent to a fixed height, and the rest keep the preview's height.
float DragNDropObject::SpawnHeight(const GameObject* prefab, Vec3 p) const {
  if (prefab->GetComponent<Vehicle>()) {
    std::vector<Collider2D*> found = Physics2D::OverlapCircleAll({p.x, p.y}, kVehicleProbeRadius);
    if (found.size() > kVehicleProbeCount) found.resize(kVehicleProbeCount);
    bool any = false;
    float low = 0, high = 0;
    for (Collider2D* c : found) {
      Rigidbody2D* body = c ? c->attachedRigidbody() : nullptr;
      // Colliders without a rigidbody do not count. The others add the bounds of their body's
      // whole object, so two colliders of one body do not widen the range twice.
      if (!body) continue;
      Bounds b = Utils::GetGameObjectBounds(body->gameObject());
      low = any ? std::min(low, b.min().y) : b.min().y;
      high = any ? std::max(high, b.max().y) : b.max().y;
      any = true;
    }
    // Adds a quarter of the combined height of the bodies found. With low 0, high 4 and p.y 1 the
    // result is 1 + 0.5 * (4 / 2) = 2.
    return any ? p.y + 0.5f * ((high - low) / 2) : p.y;
  }
  if (prefab->GetComponent<Player>()) {
    Camera* cam = Camera::main();
    if (!cam) return p.y;
    Vec2 pointer = Input::mousePosition();
    Vec3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // The ground is probed under the pointer, not at p.
    if (Physics2D::OverlapPoint({world.x, world.y}, LayerMask::GetMask({"DiggableGround"}))) return kGroundDropHeight;
  }
  return p.y;
}

void DragNDropObject::Mirror(GameObject* item) const {
  // The preview carries its facing in the sign of its x scale; zero counts as mirrored.
  if (transform()->localScale().x > 0) return;
  // A character turns round through its skeleton (segments, hinge limits); anything else mirrors by scale.
  Player* character = item->GetComponent<Player>();
  if (!character)
    if (auto* hip = item->GetComponent<BalanceHip>()) character = hip->player.Get();
  if (character) {
    character->Flip();
    return;
  }
  Vec3 s = item->transform()->localScale();
  item->transform()->SetLocalScale({-s.x, s.y, s.z});
}

void DragNDropObject::PlayPlacementSound() const {
  // An empty list has no valid index to pick, so this must come before the random choice.
  if (placementSound.empty()) return;
  const auto& clip = placementSound[Random::Range(0, static_cast<int>(placementSound.size()))];
  AudioSource* source = audioSource.Get();
  if (!source) return;
  // Detached so the sound outlives the preview.
  source->transform()->SetParent(nullptr, true);
  source->PlayOneShot(clip);
  // Once detached, the source is no longer removed with the preview and needs its own delayed
  // removal. A clip longer than kPlacementSoundSeconds is cut off.
  Destroy(source->gameObject(), kPlacementSoundSeconds);
}

GameObject* DragNDropObject::Activate() {
  GameObject* created = nullptr;
  std::string path = ResourcePath(prefabPath);
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  GameObject* prefab = Templates::Load(path);
  if (!prefab) {
    Log::Error("spawn: item template '", path, "' did not load; preview removed");
  } else if (!registry) {
    Log::Warning("spawn: no scene registry; '", path, "' not created");
  } else {
    Vec3 p = transform()->position();
    // Measured before the item exists, so its own colliders cannot be among those probed.
    float y = SpawnHeight(prefab, p);
    created = Instantiate(prefab, p, transform()->rotation(), registry->transform());
    if (auto* block = created->GetComponent<BlockEntity>()) block->isClone = false;
    Vec3 s = transform()->localScale();
    // The sign is dropped because Mirror restores the facing. A preview scale of -0.8 becomes 0.8
    // here and -0.8 again for a plain item, while a character keeps 0.8 and is turned by Flip.
    created->transform()->SetLocalScale({std::abs(s.x), s.y, s.z});
    Mirror(created);
    registry->AddObject(created);
    registry->actualObject = created;
    PlayPlacementSound();
    created->transform()->SetPosition({p.x, y, p.z});
    TutorialProgress* tutorial =
        interactiveTutorial ? interactiveTutorial.Get() : FindObjectOfType<TutorialProgress>(true);
    if (tutorial) {
      // The ad call is skipped while a tutorial is in progress.
      if (!tutorial->IsTutorialInProgress()) InterstitialAds::ShowInterstitialObjectPlacement();
      OnObjectSpawn.Invoke(created);
    }
  }
  // Comes last because the steps above still use the preview's transform, path and audio source.
  Destroy(gameObject());
  return created;
}

}  // namespace game
