/*
 * Keeps the spawn history and the removed stack, and moves objects between them. Undo parks the
 * object itself under an inactive holder, while deleting parks a copy and destroys the original;
 * Redo takes the newest entry from the removed stack whichever way it got there. Changes of the
 * selected object go through SetSelectedObject, which keeps one destroy hook on the current item
 * and tells the listeners. Deleting, undoing, redoing and clearing finish by raising OnSetTeam
 * once the lists are up to date.
 */
#include "editing/scene_objects_container.h"

#include <algorithm>

#include "editing/bottom_left_panel.h"
#include "editing/explosion_state_dump.h"
#include "editing/holding_hooks.h"
#include "editing/interstitial_ads.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_player.h"
#include "editing/selected_container.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/vibration_manager.h"
#include "foundation/settings/settings_keys.h"
#include "foundation/tutorial/tutorial_progress.h"
#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"
#include "vehicles/vehicle_part.h"
#include "weapons/water_pool.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SceneObjectsContainer);

namespace {
// Time after each change of the selection during which TryDeselect is ignored.
constexpr auto kDeselectGuard = std::chrono::milliseconds(500);

void ButtonClick() {
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
}

Json NameOf(const GameObject* g) { return g ? Json(g->name) : Json(); }

// The registry's selection state in the --dump-state output.
Json DumpRegistry() {
  SceneObjectsContainer* r = SceneObjectsContainer::obj();
  if (!r) return Json();
  Json j;
  j["selectedObject"] = NameOf(r->selectedObject());
  j["actualObject"] = NameOf(r->actualObject.Get());
  Json& added = j["addedObjects"] = Json::array();
  for (const Ref<GameObject>& g : r->addedObjects) added.push_back(NameOf(g.Get()));
  // Counts the entries as they stand, including those whose object has since been destroyed.
  j["deletedObjects"] = static_cast<int>(r->deletedObjects.size());
  return j;
}
}  // namespace

SceneObjectsContainer* SceneObjectsContainer::obj() {
  return dynamic_cast<SceneObjectsContainer*>(SceneRegistry::Current());
}

void SceneObjectsContainer::Awake() {
  SceneRegistry::Awake();
  interactiveTutorial = FindObjectOfType<TutorialProgress>(true);
  // The dump function looks the registry up when it runs and holds no pointer to this one, so it
  // gives null once no registry is loaded.
  StateDump::AddSection("registry", &DumpRegistry);
  HoldingHooks::Install(this);
  ExplosionStateDump::Install();
}

void SceneObjectsContainer::OnDestroy() {
  SceneRegistry::OnDestroy();
  HoldingHooks::Remove(this);
  // The selected object may outlive the registry (scene teardown): leave its destroy hook.
  if (GameObject* selected = _selectedObject.Get())
    if (auto* item = selected->GetComponent<SelectableItem>())
      item->OnDestroyed.Remove(this, &SceneObjectsContainer::ClearNullActual);
  // The holder isn't a child of the registry, so it has to be destroyed here along with the
  // removed objects in it.
  if (removedHolder_) Destroy(removedHolder_.Get());
}

// ---- selection ----

void SceneObjectsContainer::SetSelectedObject(GameObject* value) {
  // The old hook comes off first even if the same object is set again, so that an item never
  // carries the hook twice.
  if (GameObject* old = _selectedObject.Get())
    if (auto* item = old->GetComponent<SelectableItem>())
      item->OnDestroyed.Remove(this, &SceneObjectsContainer::ClearNullActual);
  _selectedObject = value;
  // Holds the end of the guard period, not the moment of selection. It is also moved on when the
  // selection is cleared.
  lastSelectedTime = Clock::now() + kDeselectGuard;
  OnSelectedObjectChanged.Invoke(value);
  if (!value) return;
  if (auto* item = value->GetComponent<SelectableItem>())
    item->OnDestroyed.Add(this, &SceneObjectsContainer::ClearNullActual);
  if (VibrationManager* haptics = VibrationManager::Current()) haptics->TriggerSelectionImpact();
}

void SceneObjectsContainer::ClearNullActual() {
  // Does nothing if the selection is already empty, so listeners don't get a second change to
  // none.
  if (_selectedObject) SetSelectedObject(nullptr);
}

void SceneObjectsContainer::AddObject(GameObject* o) {
  if (!o) return;
  // A second entry for the same object would make Undo need two presses for it.
  if (std::find(addedObjects.begin(), addedObjects.end(), Ref<GameObject>(o)) == addedObjects.end())
    addedObjects.emplace_back(o);
}

void SceneObjectsContainer::SetLastObjectToActual() {
  if (!addedObjects.empty()) actualObject = addedObjects.back();
}

void SceneObjectsContainer::TryDeselect() {
  // A selection made at 10.0 s sets the guard to 10.5 s, so a call at 10.3 s returns here. Past
  // the guard, the highlight is cleared while the object is still known; actualObject is left as
  // it is.
  if (Clock::now() <= lastSelectedTime) return;
  if (GameObject* selected = _selectedObject.Get()) {
    ClearSelectionHighlight(selected);
    if (auto* player = selected->GetComponent<SelectableItemPlayer>()) player->DeselectPlayer();
  }
  SetSelectedObject(nullptr);
}

bool SceneObjectsContainer::TryGetValue(const Transform* transform, Rigidbody2D*& value) const {
  value = nullptr;
  if (!transform) return false;
  GameObject* g = transform->gameObject();
  // Only the object's own transform matches. A child of a history entry isn't found.
  if (std::find(addedObjects.begin(), addedObjects.end(), Ref<GameObject>(g)) == addedObjects.end()) return false;
  value = g->GetComponent<Rigidbody2D>();
  return value != nullptr;
}

void SceneObjectsContainer::ClearSelectionHighlight(GameObject* o) {
  if (auto* item = o->GetComponent<SelectableItem>(); item && item->selectedImage)
    item->selectedImage->SetActive(false);
}

// ---- removing and restoring ----

Transform* SceneObjectsContainer::RemovedHolder() {
  if (!removedHolder_) {
    auto* holder = new GameObject("RemovedObjects");
    holder->SetActive(false);
    removedHolder_ = holder;
  }
  return removedHolder_->transform();
}

void SceneObjectsContainer::RemoveWithCopy(GameObject* o) {
  // Deactivated before copying, so the copy is inactive too and stays so until Redo activates it.
  // The caller must still destroy the original.
  o->SetActive(false);
  Transform* t = o->transform();
  GameObject* copy = Instantiate(o, t->position(), t->rotation(), RemovedHolder());
  std::erase(addedObjects, Ref<GameObject>(o));
  if (!copy) return;
  copy->name = o->name;
  // An object without a parent is recorded under the registry, which is where Redo then puts it.
  removedParents_[copy] = t->parent() ? t->parent() : transform();
  deletedObjects.emplace_back(copy);
}

void SceneObjectsContainer::KeepRemoved(GameObject* removed) {
  // No parent is recorded and the object isn't moved, so Redo leaves it under its present parent
  // unless that is the holder.
  if (removed) deletedObjects.emplace_back(removed);
}

void SceneObjectsContainer::DeleteObject(GameObject* o) {
  // An object already due for destruction is skipped, or a second call would put another copy on
  // the removed stack.
  if (!o || o->IsDestroyRequested()) return;
  RemoveWithCopy(o);
  Destroy(o);
  BottomLeftPanel::OnSetTeam.Invoke();
}

void SceneObjectsContainer::DeleteActualObject() {
  ButtonClick();
  std::vector<Ref<SelectableItem>> group;
  // Works on a copy of the list, so changes to the selection during the removals can't disturb the
  // loop.
  if (SelectedContainer* multi = selectedContainer.Get()) group = multi->selectedObjects;
  if (group.empty()) {
    GameObject* actual = actualObject.Get();
    if (!actual || actual->IsDestroyRequested()) return;
    RemoveWithCopy(actual);
    // Cleared before Destroy so that the item's destroy hook is already off.
    SetSelectedObject(nullptr);
    Destroy(actual);
  } else {
    for (const Ref<SelectableItem>& item : group) {
      if (!item) continue;
      GameObject* g = item->gameObject();
      RemoveWithCopy(g);
      Destroy(g);
    }
    SetSelectedObject(nullptr);
  }
  BottomLeftPanel::OnSetTeam.Invoke();
}

void SceneObjectsContainer::Undo() {
  ButtonClick();
  if (addedObjects.empty()) return;
  // With history A, B and removed C, this leaves history A and removed C, B; Redo then brings B
  // back first. An entry whose object is already destroyed is simply dropped.
  Ref<GameObject> entry = addedObjects.back();
  addedObjects.pop_back();
  if (GameObject* g = entry.Get(); g && !g->IsDestroyRequested()) {
    if (actualObject.IsAlive() && actualObject.Get() == g) {
      ClearSelectionHighlight(g);
      actualObject.Reset();
      SetSelectedObject(nullptr);
    }
    g->SetActive(false);
    // The parent has to be noted before the move to the holder overwrites it.
    removedParents_[entry] = g->transform()->parent();
    g->transform()->SetParent(RemovedHolder());
    deletedObjects.push_back(entry);
  }
  BottomLeftPanel::OnSetTeam.Invoke();
}

void SceneObjectsContainer::Redo() {
  ButtonClick();
  if (deletedObjects.empty()) return;
  Ref<GameObject> entry = deletedObjects.back();
  deletedObjects.pop_back();
  if (GameObject* g = entry.Get(); g && !g->IsDestroyRequested()) {
    // Only objects under the holder need a new parent. If the recorded one is missing or
    // destroyed, the registry takes its place. The move comes before SetActive because the
    // inactive holder would keep the object inactive.
    if (removedHolder_ && g->transform()->parent() == removedHolder_->transform()) {
      auto it = removedParents_.find(entry);
      Transform* parent = it != removedParents_.end() && it->second ? it->second.Get() : transform();
      g->transform()->SetParent(parent);
    }
    addedObjects.push_back(entry);
    g->SetActive(true);
  }
  removedParents_.erase(entry);
  BottomLeftPanel::OnSetTeam.Invoke();
}

// ---- clearing ----

void SceneObjectsContainer::ClearAllNoAds() {
  ClearObjects();
  ClearLiquids();
}

void SceneObjectsContainer::ClearLiquids() {
  if (WaterPool* pool = WaterPool::Current()) pool->ClearAll();
}

void SceneObjectsContainer::ClearObjects() {
  for (const Ref<GameObject>& g : addedObjects)
    if (g) Destroy(g.Get());
  for (const Ref<GameObject>& g : deletedObjects)
    if (g) Destroy(g.Get());
  // Catches children of the registry that are in neither list.
  for (Transform* child : transform()->children()) Destroy(child->gameObject());
  deletedObjects.clear();
  addedObjects.clear();
  removedParents_.clear();
  if (bottomLeftPanel) bottomLeftPanel->ClosePanel();
  // A new list is put in place instead of emptying the old one, so code still holding the old list
  // keeps its contents.
  if (VehiclePart::parts) VehiclePart::parts = std::make_shared<std::vector<Ref<VehiclePart>>>();
  SetSelectedObject(nullptr);
  BottomLeftPanel::OnSetTeam.Invoke();
}

void SceneObjectsContainer::ClearAll() {
  ButtonClick();
  if (interactiveTutorial && interactiveTutorial->IsTutorialInProgress()) {
    ClearAllNoAds();
    return;
  }
  // The callback may run after the registry is gone, so it holds a Ref and tests it. The liquids
  // don't wait for the callback and are cleared at once.
  Ref<SceneObjectsContainer> self = this;
  InterstitialAds::ShowInterstitial([self] {
    if (self) self->ClearObjects();
  });
  ClearLiquids();
}

}  // namespace game
