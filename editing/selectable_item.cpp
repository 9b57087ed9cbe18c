/*
 * Separates what an item's lock state is from what its bodies are doing. Locked holds the state
 * and changes in Lock; SetFrozen applies it to a body and remembers the constraints that freezing
 * replaced. A drag freezes the body without touching Locked, so the end of the drag can return to
 * the right state. Characters pass through the same steps segment by segment, by way of
 * ApplyToSegments.
 */
#include "editing/selectable_item.h"

#include <unordered_map>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "editing/scene_objects_container.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/engine_statics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectableItem);

namespace {
constexpr float kFlipSeconds = 0.4f;

bool LockIconsShown() { return SaveStore::Load(SettingsKeys::ShowLockedIcons) == 1.f; }

bool IsZero(Vec3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
}  // namespace

// Freezing twice is harmless: a drag stores the body's own constraints, ending it on a locked item
// finds the body frozen and stores nothing, and a later unlock still restores the first set.
void SelectableItem::SetFrozen(Rigidbody2D* body, bool frozen) {
  // The constraints a body had before it was first frozen, restored when it is freed.
  static std::unordered_map<Ref<Rigidbody2D>, RigidbodyConstraints2D> authored;
  [[maybe_unused]] static const bool authoredReset = ResetOnEngineReset(authored);
  if (!body) return;
  if (frozen) {
    // Entries of destroyed bodies are dropped here, so the map does not grow with objects long
    // gone.
    std::erase_if(authored, [](const auto& entry) { return !entry.first; });
    // A body that is frozen already (a copy or a load of a locked item) has nothing authored to keep.
    if (body->constraints() != RigidbodyConstraints2D::FreezeAll) authored.try_emplace(body, body->constraints());
    body->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    return;
  }
  auto it = authored.find(body);
  // A body without an entry ends with no constraints at all. The entry is erased once used, so the
  // next freeze records the constraints afresh.
  body->SetConstraints(it != authored.end() ? it->second : RigidbodyConstraints2D::None);
  if (it != authored.end()) authored.erase(it);
}

void SelectableItem::Awake() {
  // A default scale of exactly zero means it was left out. Both limits are then derived too,
  // replacing given ones: an x scale of 2 yields 1 and 8.
  if (IsZero(defaultScale)) {
    defaultScale = transform()->localScale();
    minScale = defaultScale * 0.5f;
    maxScale = defaultScale * 4.f;
  }
}

void SelectableItem::Start() {
  if (selectedImage && selectedImage->activeSelf()) selectedImage->SetActive(false);
  if (Locked && LockIconsShown() && lockedImage) lockedImage->SetActive(true);
  registry_ = SceneObjectsContainer::obj();
  if (registry_) registry_->OnLockedIconSettingsChanged.Add(this, &SelectableItem::OnShowIconChanged);
  auto* body = GetComponent<Rigidbody2D>();
  // Replaces the value read through Visit, so a stored InitialGravity does not survive the start.
  InitialGravity = body ? body->gravityScale() : 2.f;
  EventBindings::Bind(*this);
}

void SelectableItem::OnDestroy() {
  OnDestroyed.Invoke();
  if (registry_) registry_->OnLockedIconSettingsChanged.Remove(this, &SelectableItem::OnShowIconChanged);
}

void SelectableItem::AutoAttack() {
  SetAutoAttackEnabled(!AutoAttackEnabled());
  OnPressAutoAttack.Invoke();
}

void SelectableItem::ApplyToSegments(bool frozen) const {
  auto* player = GetComponent<Player>();
  if (!player) return;
  for (const Ref<BalanceHip>& hip : player->hips) {
    if (!hip) continue;
    auto* body = hip->GetComponent<Rigidbody2D>();
    SetFrozen(body, frozen);
    // A sleeping body would stay in place after it is freed, so it is woken to let gravity act.
    if (body && !frozen) body->WakeUp();
  }
}

bool SelectableItem::HasLockableBody() const {
  if (GetComponent<Rigidbody2D>()) return true;
  // A character's root has no body of its own: its segments are what the lock holds.
  const auto* player = GetComponent<Player>();
  if (!player) return false;
  for (const Ref<BalanceHip>& hip : player->hips)
    if (hip && hip->GetComponent<Rigidbody2D>()) return true;
  return false;
}

// OnPressLockBegin listeners still see the old state, OnPressLock listeners the new one. Without a
// lockable body Locked keeps its value, yet both events are raised.
void SelectableItem::Lock(bool isMainPart) {
  OnPressLockBegin.Invoke(isMainPart);
  if (HasLockableBody()) {
    Locked = !Locked;
    if (auto* body = GetComponent<Rigidbody2D>()) {
      SetFrozen(body, Locked);
      if (!Locked) body->WakeUp();
    }
  }
  ApplyToSegments(Locked);
  OnPressLock.Invoke(isMainPart);
  if (LockIconsShown() && lockedImage) lockedImage->SetActive(Locked);
}

void SelectableItem::LockTestUpdate() {
  if (auto* body = GetComponent<Rigidbody2D>()) {
    SetFrozen(body, Locked);
    if (!Locked) body->WakeUp();
  }
  ApplyToSegments(Locked);
}

void SelectableItem::OnDrag() { SetFrozen(GetComponent<Rigidbody2D>(), true); }

void SelectableItem::OnEndDrag() { SetFrozen(GetComponent<Rigidbody2D>(), Locked); }

void SelectableItem::Flip() {
  // The target comes from the current scale, so a flip begun halfway, at 0.3, would end at -0.3
  // and shrink the object for good.
  if (tweener.IsActive()) return;
  OnStartFlip.Invoke();
  Transform* t = transform();
  float to = -t->localScale().x;
  tweener = Tween::To<float>(
      t, [t] { return t->localScale().x; },
      [t](float x) {
        Vec3 s = t->localScale();
        t->SetLocalScale({x, s.y, s.z});
      },
      to, kFlipSeconds);
  // The item can be destroyed while the tween runs; the reference is then empty and OnFlip is not
  // raised.
  Ref<SelectableItem> self = this;
  tweener.SetUpdate(true).OnComplete([self] {
    if (self) self->OnFlip.Invoke();
  });
}

void SelectableItem::OnShowIconChanged() {
  if (!lockedImage) return;
  lockedImage->SetActive(SaveStore::Load(SettingsKeys::ShowLockedIcons) != 0.f && Locked);
}

}  // namespace game
