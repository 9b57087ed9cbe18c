/*
 * Carries out the bar's button presses on the current selection. Most commands play the click,
 * announce their button to the UI manager and then branch. When the multi-selection has members,
 * the work goes to its selectedItems and the single selection is left alone; otherwise it goes to
 * the panel's selected item or to an object held by the registry. Many of the single-selection
 * branches end in UpdateUI, because the command may have changed the state from which the visible
 * buttons are chosen.
 */
#include "characters/balance_hip.h"
#include "editing/bottom_left_panel.h"
#include "editing/bottom_right_panel.h"
#include "editing/left_panel.h"
#include "editing/lock_button.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "editing/utils_duplicate.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/utils/utils.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_parent.h"
#include "vehicles/vehicle_part.h"
#include "weapons/automatic_weapon.h"

namespace game {

namespace {
constexpr float kFlipDelaySeconds = 1;
// Length of one step for the int overload. Only the sign of its direction counts, so 1 and 5 both
// move the object by 0.1.
constexpr float kNudgeStep = 0.1f;
// Scales the vector overload, where size does count: a direction of (3, 0, 0) moves by 0.03 along
// x.
constexpr float kVectorNudgeStep = 0.01f;
constexpr float kPartTurnDegrees = 1;
// Turn per call for objects without a joint point to turn about; five calls make the 1 degree that
// a joined part turns in one.
constexpr float kTurnDegrees = 0.2f;

// Also false when there is no current build mode, so the lock commands then work as usual.
bool BuildModeOn() { return BuildMode::Current && BuildMode::Current->BuildModeEnabled(); }

GameObject* SelectedObject() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  return registry ? registry->selectedObject() : nullptr;
}

// The object that nudging, turning and duplicating act on; the registry keeps it apart from
// selectedObject, which the pose and flip commands use.
GameObject* ActualObject() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  return registry ? registry->actualObject.Get() : nullptr;
}

void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

// Waits in real time, so a paused or slowed game does not hold the button back. The Ref is tested
// after the wait because the button may be gone by then.
Routine EnableAfterRealSeconds(Ref<Button> button, float seconds) {
  co_await WaitForSecondsRealtime(seconds);
  if (button) button->SetEnabled(true);
}
}  // namespace

// ---- Preludes ----

void BottomLeftPanel::Click() const {
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
}

// A missing button is still announced, as a null object.
void BottomLeftPanel::Announce(Button* button) const {
  if (UIManager* ui = UIManager::Instace()) ui->ButtonClicked(button ? button->gameObject() : nullptr);
}

SelectedContainer* BottomLeftPanel::Container() const {
  if (selectContainer) return selectContainer.Get();
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  return registry ? registry->selectedContainer.Get() : nullptr;
}

// Also requires selectedItems, so callers may use it without a check of their own. A container
// that has members but no selectedItems counts as no multi-selection, and the command falls back
// to the single object.
SelectedContainer* BottomLeftPanel::MultiSelection() const {
  SelectedContainer* multi = Container();
  return multi && !multi->selectedObjects.empty() && multi->selectedItems ? multi : nullptr;
}

void BottomLeftPanel::StartFlipDelay() {
  if (!flipButton) return;
  flipButton->SetEnabled(false);
  StartRoutine(EnableAfterRealSeconds(flipButton, kFlipDelaySeconds));
}

// ---- Item commands ----

void BottomLeftPanel::ActivateButton() {
  Click();
  Announce(activeButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->ActivateButton();
    return;
  }
  if (!selected) return;
  // A weapon fires and leaves at once, without Active and without a refresh of the bar.
  if (auto* gun = selected->GetComponent<AutomaticWeapon>()) {
    gun->Fire();
    return;
  }
  selected->Active();
  UpdateUI();
}

void BottomLeftPanel::PickUpButton() {
  Click();
  Announce(pickButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Pick();
    return;
  }
  if (selected) selected->Pick();
  UpdateUI();
}

void BottomLeftPanel::DropButton() {
  Click();
  Announce(dropButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Drop();
    return;
  }
  if (selected) selected->Drop();
  UpdateUI();
}

void BottomLeftPanel::AutoAim() {
  Click();
  Announce(autoAttackButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->AutoAim();
  } else if (selected) {
    selected->AutoAttack();
  }
  // Both branches arrive here, so the bar is refreshed for a multi-selection too, unlike in
  // PickUpButton and DropButton.
  UpdateUI();
}

// ---- Character poses and seats ----

void BottomLeftPanel::Sit() {
  Click();
  Announce(sitButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Sit();
    UpdateUI();
    return;
  }
  GameObject* go = SelectedObject();
  if (auto* player = go ? go->GetComponent<Player>() : nullptr) player->Sit();
  UpdateUI();
  UpdateUI();
}

void BottomLeftPanel::Walk() {
  Click();
  Announce(walkButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Walk();
  } else if (GameObject* go = SelectedObject()) {
    if (auto* player = go->GetComponent<Player>()) player->Walk();
  }
  UpdateUI();
}

void BottomLeftPanel::Stand() {
  // Tested before the prelude: with no container the press makes no sound and is not announced.
  if (!Container()) return;
  Click();
  Announce(standButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Stand();
  } else if (GameObject* go = SelectedObject()) {
    if (auto* player = go->GetComponent<Player>()) player->Stand();
  }
  UpdateUI();
}

void BottomLeftPanel::SitInVehicle() {
  Announce(sitInVehicleButton.Get());
  // Works on the single selected item even while the multi-selection has members; an item without
  // a Player ends the command after the announcement.
  auto* player = selected ? selected->GetComponent<Player>() : nullptr;
  if (!player) return;
  player->SitInVehicle();
  UpdateUI();
}

void BottomLeftPanel::ExitVehicle() {
  Announce(exitVehicleButton.Get());
  // The container found here stays in selectContainer, so later Container calls return it instead
  // of the registry's.
  if (!selectContainer) selectContainer = FindObjectOfType<SelectedContainer>(true);
  if (!selectContainer) return;
  auto* player = selected ? selected->GetComponent<Player>() : nullptr;
  if (!player) return;
  player->ExitVehicle();
  UpdateUI();
}

// ---- Vehicles and pads ----

void BottomLeftPanel::DemountAll() {
  Click();
  Announce(demountAllButton.Get());
  // The two tests are independent: an item that carries both a Vehicle and a VehiclePart is
  // emptied through both.
  auto demount = [](SelectableItem* item) {
    if (auto* vehicle = item->GetComponent<Vehicle>()) vehicle->DropAllPlayers();
    if (auto* part = item->GetComponent<VehiclePart>()) part->DisamountAll();
  };
  if (SelectedContainer* multi = MultiSelection()) {
    // Iterates over a copy, so the loop stays valid even if demounting changes the selection.
    const std::vector<Ref<SelectableItem>> members = multi->selectedObjects;
    for (const Ref<SelectableItem>& item : members)
      if (item) demount(item.Get());
    return;
  }
  if (selected) demount(selected.Get());
  UpdateUI();
}

void BottomLeftPanel::OpenCharacterGamepad() {
  Click();
  Announce(characterGamepadButton.Get());
  SetShown(characterGamepad, true);
  if (leftPanel) leftPanel->ClosePanel();
  ClosePanel();
}

void BottomLeftPanel::OpenBuildGamepad() {
  Click();
  Announce(buildGamepadButton.Get());
  SetShown(buildGamepad, true);
  if (leftPanel) leftPanel->ClosePanel();
  ClosePanel();
}

void BottomLeftPanel::OpenVehiclesGamepad() {
  Click();
  Announce(vehiclesGamepadButton.Get());
  SetShown(vehiclesGamepad, true);
  // True only for an item whose Vehicle cannot be driven. A null item or one without a Vehicle
  // gives false, which leaves the vehicles pad showing.
  auto notDrivable = [](const SelectableItem* item) {
    auto* vehicle = item ? item->GetComponent<Vehicle>() : nullptr;
    return vehicle && !vehicle->IsDriveable();
  };
  if (SelectedContainer* multi = MultiSelection()) {
    for (const Ref<SelectableItem>& item : multi->selectedObjects) {
      if (!notDrivable(item.Get())) continue;
      SetShown(vehiclesGamepad, false);
      OpenBuildGamepad();
    }
    return;
  }
  if (notDrivable(selected.Get())) {
    SetShown(vehiclesGamepad, false);
    OpenBuildGamepad();
  }
  if (leftPanel) leftPanel->ClosePanel();
  ClosePanel();
}

// The toilet-creature commands only announce: the creature is not in the game yet.
void BottomLeftPanel::DragInButton() { Announce(dragInButton.Get()); }
void BottomLeftPanel::DragOutButton() { Announce(dragOutButton.Get()); }
void BottomLeftPanel::AddLength() { Announce(addLegthButton.Get()); }
void BottomLeftPanel::RemoveLength() { Announce(removeLegthButton.Get()); }

void BottomLeftPanel::UngroupButton() {
  Click();
  if (MultiSelection()) return;
  UpdateUI();
}

// ---- Duplicate and flip ----

void BottomLeftPanel::DuplicateButton() {
  Click();
  Announce(duplicateButton.Get());
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->DuplicateObjects();
    return;
  }
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!registry || !registry->actualObject) return;
  GameObject* original = registry->actualObject.Get();
  GameObject* go = SelectedObject();
  auto* part = go ? go->GetComponent<VehiclePart>() : nullptr;
  // A part joined to others is duplicated as its whole group. If no group is found, the registry's
  // actualObject remains the original.
  if (part && !part->otherObject.empty())
    if (GameObject* group = VehicleParent::WholeGroupOf(go)) original = group;
  UtilsDuplicate::DuplicateGameObject(original, nullptr, registry->ignoreDuplicateLayers);
}

void BottomLeftPanel::FlipButton() {
  Click();
  Announce(flipButton.Get());
  // Starts before the selection is looked at, so the button pauses even when nothing gets flipped.
  // Only the button is disabled; a direct call to this method still flips.
  StartFlipDelay();
  DisableTempActions();
  if (!Container()) return;
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Flip();
    return;
  }
  GameObject* go = SelectedObject();
  if (!go) return;
  // The order decides who flips: a Player first, then the player behind a BalanceHip, then the
  // whole group if it has a SelectableItem, and last the object's own item. A grouped part
  // therefore flips its group, not itself, and a hip without a player flips nothing.
  if (auto* player = go->GetComponent<Player>()) {
    player->Flip();
  } else if (auto* hip = go->GetComponent<BalanceHip>()) {
    if (hip->player) hip->player->Flip();
  } else if (GameObject* group = VehicleParent::WholeGroupOf(go); group && group->GetComponent<SelectableItem>()) {
    group->GetComponent<SelectableItem>()->Flip();
  } else if (auto* item = go->GetComponent<SelectableItem>()) {
    item->Flip();
  }
}

// ---- Lock ----

void BottomLeftPanel::ShowLockState() {
  // With nothing selected the highlights stay as they were.
  if (!selected) return;
  if (selected->Locked) {
    SetHighLightedButton(lockButton.Get());
    for (const Ref<game::LockButton>& b : lockButtons)
      if (b) b->Highlight();
  } else {
    ResetButtonHighlight(lockButton.Get());
    for (const Ref<game::LockButton>& b : lockButtons)
      if (b) b->ResetHighlight();
  }
}

void BottomLeftPanel::LockButton() {
  if (BuildModeOn()) return;
  Announce(lockButton.Get());
  // In edit mode the press only adds a button to the right panel; it returns before the tools are
  // closed or a lock changes.
  if (isEditMode) {
    if (rightPanel) rightPanel->AddButton(1);
    return;
  }
  DisableTempActions();
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Lock();
  } else {
    if (!selected) return;
    // The argument is not the wanted state: this call toggles, so a second press unlocks.
    selected->Lock(true);
    ShowLockState();
  }
  Click();
}

// Unlike LockButton, this is safe to repeat with the same value. On a locked item Lock(true) skips
// the toggle, which would have unlocked it, while Lock(false) runs it once.
void BottomLeftPanel::Lock(bool value) {
  if (BuildModeOn()) return;
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->Lock(value);
    Click();
    return;
  }
  if (!selected) return;
  // The toggle freezes or frees the bodies and raises the lock events; an item without a body does
  // not toggle, so the state is set directly as well.
  if (selected->Locked != value) selected->Lock(true);
  // Must come before ShowLockState, which reads Locked to choose between highlight and reset.
  selected->Locked = value;
  ShowLockState();
}

// ---- Nudging and turning ----

void BottomLeftPanel::MoveObjectByPixels(int direction) {
  Click();
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->MoveObjectByPixel(direction);
    return;
  }
  GameObject* go = ActualObject();
  // Zero is filtered for the single object only; a multi-selection receives the direction
  // unchanged.
  if (!go || direction == 0) return;
  go->transform()->Translate({direction > 0 ? kNudgeStep : -kNudgeStep, 0, 0});
}

void BottomLeftPanel::MoveObjectByPixels(Vec3 direction) {
  Click();
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->MoveObjectByPixel(direction);
    return;
  }
  if (GameObject* go = ActualObject()) go->transform()->Translate(direction * kVectorNudgeStep);
}

void BottomLeftPanel::RotateByPixel(bool toRight) {
  Click();
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!registry) return;
  // Cleared ahead of every branch so that true from an earlier turn does not linger; only a part
  // with more than one connection sets it again below.
  registry->selectedHaveTwoJoints = false;
  if (!Container()) return;
  if (SelectedContainer* multi = MultiSelection()) {
    multi->selectedItems->RotateByPixel(toRight);
    return;
  }
  GameObject* go = registry->actualObject.Get();
  if (!go) return;
  Transform* t = go->transform();
  auto* part = go->GetComponent<VehiclePart>();
  // The first connection's point serves as the pivot, so it must exist; otherwise the part turns
  // like a plain object at the end.
  if (part && !part->connectedInfo.empty() && part->connectedInfo.front().point) {
    registry->selectedHaveTwoJoints = part->connectedInfo.size() > 1;
    const float degrees = toRight ? kPartTurnDegrees : -kPartTurnDegrees;
    const Vec3 pivot = part->connectedInfo.front().point->position();
    const Vec3 at = t->position();
    // Swings the object around the pivot at a constant distance. With the pivot at (2, 3) and the
    // object at (5, 3) the offset is (3, 0); turned by 1 degree it is still 3 long, and the object
    // lands about 0.05 to the side.
    const Vec2 offset = engine::Rotate(Vec2{at.x - pivot.x, at.y - pivot.y}, degrees);
    // Position and rotation must change by the same angle, or the part would drift off its joint
    // point. The z value is kept, so the depth does not change.
    t->SetPositionAndRotation({pivot.x + offset.x, pivot.y + offset.y, at.z}, t->rotation() + degrees);
    return;
  }
  // No pivot here: the position is untouched and only the local rotation changes.
  t->SetLocalRotation(t->localRotation() + (toRight ? kTurnDegrees : -kTurnDegrees));
}

}  // namespace game
