/*
 * Runs four tools of the action bar on the current selection: gravity, motor power, auto-attack
 * range and scale. The sliders are the shared state: opening a tool loads its slider from the
 * selection, and the Change methods read the slider and write its value back to the objects or the
 * display. The slider must therefore be loaded before a Change method runs. A multi-selection is
 * handled first where a tool supports it, then the single selected object.
 */
#include <cstdio>

#include "editing/auto_attack_range.h"
#include "editing/bottom_left_panel.h"
#include "editing/bottom_right_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "editing/slider_scaler.h"
#include "foundation/tutorial/tutorial_hints.h"
#include "foundation/tutorial/tutorial_keys.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/serial/templates.h"
#include "vehicles/vehicle_parent.h"
#include "vehicles/vehicle_part.h"

namespace game {

namespace {
// One slider unit is three units of motorForce: a slider at 50 stores 150, and OpenMotorHP divides
// 150 by 3 to show 50 again.
constexpr float kMotorForcePerUnit = 3;
constexpr float kFlameParticlesPerUnit = 0.1f;

GameObject* SelectedObject() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  return registry ? registry->selectedObject() : nullptr;
}

// The slider value as shown: no trailing zeros ("50", "12.5").
std::string Number(float v) {
  char text[32];
  // The product is cut to a whole number of particles: a slider at 57 gives 5.7, so 5.
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Gravity scale of every body in the object and below it: the item's own gravity × percent / 100.
void ApplyGravity(GameObject* go, float initialGravity, float percent) {
  // Starts from the initial gravity each time, so repeated changes do not compound: an initial 2
  // at 50 percent gives 1, and back at 100 percent gives 2.
  for (Rigidbody2D* body : go->GetComponentsInChildren<Rigidbody2D>(true))
    body->SetGravityScale(initialGravity * percent / 100);
}
}  // namespace

// ---- Gravity ----

void BottomLeftPanel::EnableDisableGravity() {
  Announce(changeGravityButton.Get());
  // In edit mode the press offers button 0 to the quick slots and leaves gravity alone.
  if (isEditMode && rightPanel) {
    rightPanel->AddButton(0);
    return;
  }
  if (!Container()) return;
  if (SelectedContainer* multi = MultiSelection()) {
    // The slider can show one value, so it takes the first live member's. ShowGravityOf ends in
    // ChangeGravity, which writes that value to the whole multi-selection: with members at 50 and
    // 80, both end at 50.
    SelectableItem* first = nullptr;
    for (const Ref<SelectableItem>& item : multi->selectedObjects) {
      if (!item) continue;
      if (!first) first = item.Get();
      item->ChangeGravityEnabled = true;
      EnableGravity();
    }
    if (first) ShowGravityOf(*first);
  } else {
    GameObject* go = SelectedObject();
    if (!go) return;
    if (auto* item = go->GetComponent<SelectableItem>()) item->ChangeGravity();
    if (selected) {
      // Read after the item's ChangeGravity, so that the panel shows the state after the press.
      selected->ChangeGravityEnabled ? EnableGravity() : DisableGravity();
      if (selected->ChangeGravityEnabled) ShowGravityOf(*selected);
    }
  }
  Click();
}

void BottomLeftPanel::ShowGravityOf(const SelectableItem& item) {
  // Set silently and before ChangeGravity, which reads the slider and stores its value. In the
  // other order the previous selection's gravity would be written onto this item.
  if (gravitySlider) gravitySlider->SetValueWithoutNotify(item.CurrentGravity);
  ChangeGravity();
}

void BottomLeftPanel::ChangeGravity() {
  if (!gravitySlider) return;
  const float value = gravitySlider->value();
  auto showValue = [this, value] {
    if (gravityPercent) gravityPercent->text = Number(value) + " %";
  };
  if (SelectedContainer* multi = MultiSelection()) {
    for (const Ref<SelectableItem>& item : multi->selectedObjects) {
      if (!item) continue;
      showValue();
      item->CurrentGravity = value;
      ApplyGravity(item->gameObject(), item->InitialGravity, value);
    }
    return;
  }
  if (!selected) return;
  showValue();
  if (selected->GetComponent<VehiclePart>()) {
    // Gravity applies to the whole vehicle group, so the value is recorded on the group's item. A
    // group without an item falls back to the selected part's initial gravity.
    GameObject* group = VehicleParent::WholeGroupOf(selected->gameObject());
    if (!group) return;
    auto* groupItem = group->GetComponent<SelectableItem>();
    if (groupItem) groupItem->CurrentGravity = value;
    ApplyGravity(group, groupItem ? groupItem->InitialGravity : selected->InitialGravity, value);
    return;
  }
  selected->CurrentGravity = value;
  ApplyGravity(selected->gameObject(), selected->InitialGravity, value);
}

// ---- Motor power ----

void BottomLeftPanel::OpenMotorHP() {
  Click();
  Announce(motorHP.Get());
  if (selected) {
    // Kept from before MotorHp, which may change the flag; the motor group is shown exactly when
    // it was off before the press.
    const bool wasEnabled = selected->MotorHPEnabled;
    selected->MotorHp();
    wasEnabled ? DisableMotorGroup() : EnableMotorGroup();
  }
  GameObject* go = SelectedObject();
  auto* part = go ? go->GetComponent<VehiclePart>() : nullptr;
  if (part && hpSlider) {
    // The limits go in before the value, so that the value is not held to the range of the part
    // shown earlier.
    hpSlider->SetMinValue(part->minForce);
    hpSlider->SetMaxValue(part->maxForce);
    hpSlider->SetValue(part->motorForce / kMotorForcePerUnit);
  }
  UpdateUI();
}

void BottomLeftPanel::ChangeMotorHP() {
  if (!hpSlider) return;
  const float value = hpSlider->value();
  if (motorHorsePower) motorHorsePower->text = Number(value);
  GameObject* go = SelectedObject();
  auto* part = go ? go->GetComponent<VehiclePart>() : nullptr;
  // For anything but a motor only the label follows the slider.
  if (!part || !part->isMotor) return;
  part->motorForce = value * kMotorForcePerUnit;
  part->UpdateAllIsCar();
  // Smoke shows only while the engine is started; changing the power does not start it.
  if (part->smokeParticle) part->smokeParticle->SetActive(part->startEngine);
  for (const Ref<GameObject>& flame : part->flameList) {
    auto* ps = flame ? flame->GetComponent<ParticleSystem>() : nullptr;
    if (!ps) continue;
    ps->main.maxParticles = static_cast<int>(value * kFlameParticlesPerUnit);
    ps->Play();
  }
}

// ---- Auto-attack range ----

void BottomLeftPanel::EnableAutoAttack() {
  if (autoAttackGroup) autoAttackGroup->SetActive(true);
  // The previous circle goes before a new one is made, so that only one range is displayed at a
  // time.
  if (currentautoAttackRange) Destroy(currentautoAttackRange.Get());
  if (currentDisplayer) Destroy(currentDisplayer->gameObject());
  if (!autoAttackRangeDisplay) return;
  AutoAttackRange* circle = Instantiate(autoAttackRangeDisplay.Get());
  // Must be set before ChangeAutoAttackRange, which resizes the circle through this field.
  currentDisplayer = circle;
  // The slider takes the selection's range before it is applied, so that the range of the previous
  // selection is never written onto this one.
  if (selected && autoAttackSlider) autoAttackSlider->SetValueWithoutNotify(selected->CurrentAutoAttackRange * 0.5f);
  if (SelectedContainer* multi = MultiSelection()) {
    // One circle serves the whole multi-selection, with its live members as targets.
    std::vector<Component*> targets;
    for (const Ref<SelectableItem>& item : multi->selectedObjects)
      if (item) targets.push_back(item.Get());
    circle->AttachTarget(targets);
    ChangeAutoAttackRange();
  } else if (selected) {
    circle->AttachTarget(SelectedObject());
    ChangeAutoAttackRange();
  }
  currentautoAttackRange = circle->gameObject();
}

void BottomLeftPanel::ChangeAutoAttackRange() {
  if (!autoAttackSlider) return;
  const float value = autoAttackSlider->value();
  if (autoAttackValue) autoAttackValue->text = Number(value);
  // The slider holds half the range: a stored range of 30 puts it at 15, and 15 * 2 gives the
  // circle 30 again.
  if (currentDisplayer) currentDisplayer->ChangeRange(value * 2);
}

// ---- Scale tool ----

void BottomLeftPanel::EnableDisableScaler() {
  Announce(resizeButton.Get());
  // The scaler object's own active state decides the direction, so there is no separate flag to
  // keep in step.
  auto toggle = [this] {
    if (scaler && scaler->gameObject()->activeSelf()) {
      DisableScaler();
    } else {
      EnableScaler();
    }
  };
  // A multi-selection toggles without needing a selected object, and without the click and the
  // tutorial hint of the single case.
  if (MultiSelection()) {
    toggle();
    return;
  }
  if (!SelectedObject()) return;
  toggle();
  Click();
  TutorialHints::ShowOnce(TutorialKeys::doubleTapResize);
}

void BottomLeftPanel::EnableScaler() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  if (!scaler || !registry) return;
  scaler->gameObject()->SetActive(true);
  if (GameObject* go = registry->selectedObject()) {
    // A part that belongs to a vehicle is scaled with its whole group; anything else is scaled
    // alone.
    GameObject* group = VehicleParent::WholeGroupOf(go);
    scaler->Init(nullptr, group ? group : go, false);
  }
  // Comes after the single-object Init, so that with both present the container's set-up is the
  // one that stays.
  if (SelectedContainer* multi = MultiSelection()) {
    scaler->selectedContainer = multi;
    scaler->Init(multi, registry->selectedObject(), false);
  }
  SetHighLightedButton(resizeButton.Get());
}

}  // namespace game
