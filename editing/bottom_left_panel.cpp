/*
 * Decides which command buttons are visible, lit and usable for the selected object, and slides
 * the bar in and out. A selection change arrives from the registry in OnSelectedObjectChanged and
 * goes to ChangeButtons, which applies the button set of the object's tag and ends in UpdateUI,
 * which adds the item's own state and the character and vehicle rules. Later steps override
 * earlier ones, so their order matters. UpdateUI also runs alone when an event asks for a refresh,
 * working on the item kept in selected. Start binds the buttons and events, and OnDestroy removes
 * the event listeners.
 */
#include "editing/bottom_left_panel.h"

#include <string_view>
#include <type_traits>

#include "characters/player.h"
#include "editing/auto_attack_range.h"
#include "editing/bottom_right_panel.h"
#include "editing/left_panel.h"
#include "editing/lock_button.h"
#include "editing/panel_slide.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "editing/slider_scaler.h"
#include "editing/top_right_panel.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/serial/type_registry.h"
#include "platform/services/device_info.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_part.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottomLeftPanel);

namespace {

using B = BottomLeftPanel;

// The object that showing or hiding a button, group or panel switches (nullptr when unset). Built
// implicitly so that lists of fields read bare.
struct Switch {
  template <class T> Switch(const Ref<T>& r) {
    // A GameObject reference is used as it is, while a component reference stands for the object
    // that carries it. An unset reference gives nullptr, which SetShown skips, so a bar may lack
    // some of its widgets.
    if constexpr (std::is_same_v<T, GameObject>) {
      object = r.Get();
    } else {
      object = r ? r->gameObject() : nullptr;
    }
  }
  Switch(GameObject* g) : object(g) {}
  GameObject* object = nullptr;
};

void SetShown(Switch item, bool shown) {
  if (item.object) item.object->SetActive(shown);
}
void SetShown(std::initializer_list<Switch> items, bool shown) {
  for (const Switch& s : items) SetShown(s, shown);
}

// A button or plain object of the bar, named by its field.
struct BarField {
  BarField(Ref<Button> B::*b) : button(b) {}
  BarField(Ref<GameObject> B::*o) : object(o) {}
  // Each constructor sets one of the two member pointers, so when button is null, object is the
  // one to read.
  Switch Of(const B& bar) const { return button ? Switch(bar.*button) : Switch(bar.*object); }
  Ref<Button> B::*button = nullptr;
  Ref<GameObject> B::*object = nullptr;
};

// The buttons that the selected object's tag shows and hides; the last set serves every other tag.
struct TagSet {
  std::vector<std::string_view> tags;
  std::vector<BarField> shown;
  std::vector<BarField> hidden;
  // The pose buttons become interactable again (a dead character left them off).
  bool posesInteractable = false;
};

// A button that a set lists in neither column keeps the state ChangeButtons gave it before. Ghost,
// for example, does not name setTeamButton, which therefore stays hidden.
const std::vector<TagSet>& TagSets() {
  static const std::vector<TagSet> sets = {
      {{"Character"},
       {&B::pickButton, &B::autoAttackButton, &B::lockButton, &B::changeGravityButton, &B::flipButton, &B::resizeButton,
        &B::walkButton, &B::sitButton, &B::standButton, &B::animationTitle, &B::setTeamButton,
        &B::characterGamepadButton},
       {&B::activeButton, &B::dropButton, &B::autoAimButton, &B::isDeadGroup, &B::dragInButton, &B::dragOutButton,
        &B::addLegthButton, &B::removeLegthButton},
       true},
      {{"Toilet"},
       {&B::autoAttackButton, &B::lockButton, &B::changeGravityButton, &B::flipButton, &B::resizeButton, &B::walkButton,
        &B::animationTitle, &B::setTeamButton, &B::characterGamepadButton, &B::dragInButton, &B::dragOutButton,
        &B::addLegthButton, &B::removeLegthButton},
       {&B::activeButton, &B::pickButton, &B::dropButton, &B::autoAimButton, &B::sitButton, &B::standButton,
        &B::isDeadGroup},
       true},
      {{"Ghost"},
       {&B::autoAttackButton, &B::lockButton, &B::changeGravityButton, &B::flipButton, &B::resizeButton},
       {&B::activeButton, &B::pickButton, &B::dropButton, &B::autoAimButton, &B::walkButton, &B::standButton,
        &B::sitButton, &B::animationTitle, &B::dragInButton, &B::dragOutButton, &B::addLegthButton,
        &B::removeLegthButton}},
      {{"GunWeapon"},
       {&B::activeButton, &B::autoAimButton, &B::lockButton, &B::changeGravityButton, &B::flipButton, &B::resizeButton,
        &B::buildGamepadButton},
       {&B::pickButton, &B::dropButton, &B::autoAttackButton, &B::walkButton, &B::standButton, &B::sitButton,
        &B::animationTitle, &B::dragInButton, &B::dragOutButton, &B::addLegthButton, &B::removeLegthButton}},
      {{"MeleeWeapon", "Injection", "Explosive", "PartVehicle"},
       {&B::activeButton, &B::lockButton, &B::changeGravityButton, &B::flipButton, &B::resizeButton,
        &B::buildGamepadButton},
       {&B::pickButton, &B::dropButton, &B::autoAttackButton, &B::autoAimButton, &B::walkButton, &B::standButton,
        &B::sitButton, &B::animationTitle, &B::dragInButton, &B::dragOutButton, &B::addLegthButton,
        &B::removeLegthButton}},
      {{"Build"},
       {&B::lockButton, &B::changeGravityButton, &B::flipButton, &B::resizeButton, &B::buildGamepadButton},
       {&B::activeButton, &B::pickButton, &B::dropButton, &B::autoAttackButton, &B::autoAimButton, &B::walkButton,
        &B::standButton, &B::sitButton, &B::animationTitle, &B::dragInButton, &B::dragOutButton, &B::addLegthButton,
        &B::removeLegthButton}},
  };
  return sets;
}

const TagSet& SetOfTag(std::string_view tag) {
  for (const TagSet& set : TagSets())
    for (std::string_view t : set.tags)
      if (t == tag) return set;
  // The Build set has to stay last in the table, because unlisted tags end here: "Worm", for
  // example, matches no entry and gets the Build buttons.
  return TagSets().back();
}

void ColourButton(Button* button, Color colour) {
  if (!button) return;
  // The button's own image takes the colour; a button without one falls back to a Graphic on the
  // same object, and with neither nothing changes.
  Graphic* image = button->image() ? button->image() : button->GetComponent<Graphic>();
  if (image) image->color = colour;
}

void SetLockIndicators(const B& bar, bool highlighted) {
  for (const Ref<LockButton>& indicator : bar.lockButtons) {
    if (LockButton* l = indicator.Get()) highlighted ? l->Highlight() : l->ResetHighlight();
  }
}

void HideLockIndicators(const B& bar) {
  for (const Ref<LockButton>& indicator : bar.lockButtons) SetShown(indicator, false);
}

bool IsOn(const Ref<GameObject>& g) { return g && g->activeSelf(); }

// The prefix is enough, so a model such as "iPad13,4" matches whatever follows it.
bool OnIPad() { return DeviceInfo::Model().starts_with("iPad"); }

void PlaySwipe() {
  if (SFXManager* sfx = SFXManager::Current()) sfx->MenuSwiping();
}

}  // namespace

// --- Button sets ---

void BottomLeftPanel::ChangeButtons(GameObject* selectedObject) {
  if (!selectedObject) {
    if (BottomRightPanel* quick = rightPanel.Get()) quick->ClosePanel();
    // Must be null before UpdateUI runs below: it then does its general resets and returns before
    // reading any item state.
    selected = nullptr;
    DisableScaler();
    DisableGravity();
    DisableAutoAttack();
    CloseTeamPanel();
    DisableMotorGroup();
    SetShown({isDeadGroup, ungroupButton, activeButton, autoAttackButton, lockButton, changeGravityButton, flipButton,
              resizeButton, walkButton, standButton, sitButton, animationTitle, pickButton, dropButton, moveLeftButton,
              moveRightButton, duplicateButton, setTeamButton},
             false);
    CloseGamepad();
    SetShown({gameObject(), leftPanel}, true);
    SetShown({characterGamepadButton, buildGamepadButton, vehiclesGamepadButton, demountAllButton, autoAimButton,
              sitInVehicleButton, dragInButton, dragOutButton, addLegthButton, removeLegthButton, exitVehicleButton,
              motorHP},
             false);
    UpdateUI();
    return;
  }

  // These go off before the tag set is applied, since a set does not touch what it leaves out. The
  // GunWeapon set, for instance, turns autoAimButton and buildGamepadButton back on further down.
  SetShown({ungroupButton, autoAimButton, demountAllButton, buildGamepadButton, vehiclesGamepadButton, buildGamepad,
            vehiclesGamepad, characterGamepadButton, characterGamepad},
           false);
  SetShown({leftPanel, gameObject()}, true);
  SetShown({sitInVehicleButton, exitVehicleButton, moveLeftButton, moveRightButton}, false);
  SetShown(duplicateButton, true);
  SetShown({setTeamButton, addLegthButton, removeLegthButton, motorHP}, false);
  ResetButtonHighlight(setTeamButton);

  // The PartVehicle set names neither of these two buttons, so the choice made here survives it.
  // An object with the tag but no VehiclePart keeps both hidden.
  if (selectedObject->CompareTag("PartVehicle")) {
    const VehiclePart* part = selectedObject->GetComponent<VehiclePart>();
    SetShown(vehiclesGamepadButton, part && part->isCar);
    SetShown(motorHP, part && part->isMotor);
  }
  const TagSet& set = SetOfTag(selectedObject->tag);
  // Shown is applied before hidden, so a button entered in both columns would end up hidden.
  for (const BarField& f : set.shown) SetShown(f.Of(*this), true);
  for (const BarField& f : set.hidden) SetShown(f.Of(*this), false);
  // This has to precede UpdateUI, which switches the pose buttons off again when the character is
  // dead.
  if (set.posesInteractable) {
    for (Button* pose : {walkButton.Get(), standButton.Get(), sitButton.Get()})
      if (pose) pose->SetInteractable(true);
  }

  // Becomes null when the object has no SelectableItem; UpdateUI then stops after its general
  // resets and the buttons otherwise stay as the tag set left them.
  selected = selectedObject->GetComponent<SelectableItem>();
  DisableScaler();
  DisableGravity();
  DisableMotorGroup();
  DisableAutoAttack();
  UpdateUI();
}

void BottomLeftPanel::UpdateUI() {
  // Listeners run first, while the previous highlights and groups are still in place.
  UpdateUIEvent.Invoke();
  if (TopRightPanel* effects = TopRightPanel::Current()) effects->DisableEffects();
  // Highlights and slider groups are cleared before the item is read, so a state that is off needs
  // no branch of its own: an unlocked item, for example, simply never gets its lock lit again.
  ResetButtons();
  DisableTempActions();
  CloseTeamPanel();
  DisableAutoAttack();
  SetShown({demountAllButton, isDeadGroup}, false);

  SelectableItem* item = selected.Get();
  if (!item) return;
  // Overrides what the tag set chose for this button; the character and vehicle steps below may
  // change it once more.
  SetShown(activeButton, item->HaveActivateButton);
  if (item->Locked) {
    SetHighLightedButton(lockButton);
    SetLockIndicators(*this, true);
  }
  // Both buttons run AutoAim and the tag set decides which of them is visible, so both are
  // coloured.
  if (item->AutoAttackEnabled()) {
    SetHighLightedButton(autoAttackButton);
    SetHighLightedButton(autoAimButton);
  }
  if (item->MotorHPEnabled) {
    SetHighLightedButton(motorHP);
    EnableMotorGroup();
  } else {
    ResetButtonHighlight(motorHP);
    DisableMotorGroup();
  }
  // DisableTempActions has closed the gravity group, so it reopens here just for an item with
  // changed gravity. The slider is moved to the item's value before ChangeGravity runs and the
  // group appears.
  if (item->ChangeGravityEnabled) {
    if (Slider* slider = gravitySlider.Get()) slider->SetValue(item->CurrentGravity);
    ChangeGravity();
    EnableGravity();
  }
  if (item->SetTeamEnabled) {
    SetHighLightedButton(setTeamButton);
    OpenTeamPanel();
  } else {
    CloseTeamPanel();
  }
  // A Worm makes RefineCharacter return false, which ends the refresh here: the vehicle steps, the
  // duplicate rule, the build mode rule and the layout rebuild are all skipped.
  if (Player* player = item->GetComponent<Player>(); player && !RefineCharacter(player)) return;
  if (Vehicle* vehicle = item->GetComponent<Vehicle>()) RefineVehicle(vehicle);
  if (VehiclePart* part = item->GetComponent<VehiclePart>()) RefineVehiclePart(part);
  HideDuplicateButton();
  // Comes after the vehicle steps because RefineVehiclePart shows lockButton for a whole group,
  // and build mode must win over that.
  if (BuildMode::Current && BuildMode::Current->BuildModeEnabled()) {
    SetShown(lockButton, false);
    HideLockIndicators(*this);
  }
  // Runs after the last button has been shown or hidden, so the layout is worked out from the
  // final set.
  if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

bool BottomLeftPanel::RefineCharacter(Player* player) {
  if (player->CompareTag("Worm")) return false;
  if (player->isSitting) SetHighLightedButton(sitButton);
  if (player->isWalking) SetHighLightedButton(walkButton);
  if (player->isStanding) SetHighLightedButton(standButton);
  if (player->isAutoAttack) EnableAutoAttack();

  // Characters lose this button even when UpdateUI has just shown it for HaveActivateButton.
  SetShown(activeButton, false);
  // This outranks the tag set. An armed character can drop but not pick up; an unarmed one can
  // pick up unless it is a monster, so a Toilet that is not a monster gets the pickButton its set
  // had hidden.
  if (player->actualWeapon) {
    SetShown(dropButton, true);
    SetShown(pickButton, false);
    if (BottomRightPanel* quick = rightPanel.Get()) quick->OpenPanel();
  } else {
    SetShown(dropButton, false);
    SetShown(pickButton, !player->isMonster);
  }
  // Undoes the pose highlights set above, so it has to follow them. The pose buttons become
  // interactable again when ChangeButtons applies a set with posesInteractable.
  if (!player->isAlive) {
    SetShown(isDeadGroup, true);
    for (Button* pose : {walkButton.Get(), standButton.Get(), sitButton.Get()}) {
      ResetButtonHighlight(pose);
      if (pose) pose->SetInteractable(false);
    }
  }
  const bool seated = static_cast<bool>(player->InVehicle);
  SetShown(sitInVehicleButton, !seated);
  SetShown(exitVehicleButton, seated);
  return true;
}

void BottomLeftPanel::RefineVehicle(Vehicle* vehicle) {
  SetShown({vehiclesGamepadButton, demountAllButton}, true);
  SetShown(buildGamepadButton, false);
  if (vehicle->isActive()) SetHighLightedButton(activeButton);
  // ChangeButtons hides this gamepad on a new selection, so it is normally still on here just when
  // UpdateUI runs by itself, for instance after OnEngineRunning.
  if (IsOn(vehiclesGamepad)) OpenVehiclesGamepad();
}

void BottomLeftPanel::RefineVehiclePart(VehiclePart* part) {
  const bool hasGun = part->GetComponent<GunshotWeapon>() != nullptr;
  // The size of currentObject picks the case: one member gets the build controls and returns, none
  // changes nothing, and two or more count as a group, where firstSelect separates the single part
  // from the whole.
  const size_t members = part->currentObject.size();
  if (members == 1) {
    SetShown({resizeButton, buildGamepadButton}, true);
    // Hidden for a lone part first; a GunshotWeapon then brings it back together with
    // activeButton.
    SetShown(autoAimButton, false);
    if (hasGun) SetShown({activeButton, autoAimButton}, true);
    return;
  }
  if (members == 0) return;  // a part standing alone has no group list

  SetShown(demountAllButton, true);
  ApplyMotorRule(part);
  if (part->firstSelect) {
    // The part alone inside its group.
    SetShown(lockButton, false);
    SetShown(ungroupButton, true);
    SetShown(demountAllButton, false);
    SetShown({flipButton, resizeButton, buildGamepadButton}, true);
    SetShown({changeGravityButton, autoAimButton}, false);
    if (part->isMotor) {
      SetShown(motorHP, true);
    } else {
      SetShown({activeButton, motorHP}, false);
    }
    SetShown({vehiclesGamepadButton, demountAllButton}, false);
    // The order settles activeButton: a knife hides it, a gun shows it again, and ApplyMotorRule
    // below has the last word as long as the group has a member that still exists.
    if (part->GetComponent<Knife>()) SetShown({motorHP, vehiclesGamepadButton, demountAllButton, activeButton}, false);
    if (part->CheckHaveSeat())
      SetShown({demountAllButton, sitInVehicleButton, exitVehicleButton, autoAimButton}, false);
    if (hasGun) SetShown({activeButton, autoAimButton}, true);
    ApplyMotorRule(part);
    DisableScaler();
    return;
  }

  // The whole group.
  SetShown({lockButton, demountAllButton}, true);
  SetShown({autoAimButton, autoAttackButton, walkButton, animationTitle}, false);
  SetShown(changeGravityButton, true);
  SetShown(ungroupButton, false);
  SetShown({flipButton, resizeButton}, true);
  SetShown({buildGamepadButton, characterGamepadButton, setTeamButton, addLegthButton, removeLegthButton, dragInButton,
            dragOutButton},
           false);
  SetShown(duplicateButton, true);
  // Closes the slider and clears the highlight that UpdateUI may have set from this one part's
  // ChangeGravityEnabled; the button itself stays visible for the group.
  DisableGravity();
  HideLockIndicators(*this);
  if (part->isCar) {
    SetShown({vehiclesGamepadButton, demountAllButton}, true);
    if (IsOn(vehiclesGamepad)) OpenVehiclesGamepad();
    ApplyMotorRule(part);
  } else {
    // For a group whose selected part is not a car, activeButton keeps the result of the
    // ApplyMotorRule call made before the split.
    SetShown(vehiclesGamepadButton, false);
    SetShown(motorHP, part->isMotor);
  }
}

// Shows activeButton when a member is a motor and hides it otherwise. With a wheel, a destroyed
// member and a motor, the wheel hides it, the destroyed one is skipped, and the motor shows it and
// ends the loop. A list with no existing member leaves the button as it was.
void BottomLeftPanel::ApplyMotorRule(const VehiclePart* part) {
  for (const Ref<VehiclePart>& member : part->currentObject) {
    const VehiclePart* m = member.Get();
    if (!m) continue;
    if (m->isMotor) {
      SetShown(activeButton, true);
      return;
    }
    SetShown(activeButton, false);
  }
}

// Works on the multi-selection or on selected. A group of three ends hidden when firstSelect is
// set; without firstSelect it is hidden and then shown again by the last line. An item without a
// VehiclePart keeps the state it had.
void BottomLeftPanel::HideDuplicateButton() {
  if (MultiSelection()) {
    SetShown(duplicateButton, true);
    return;
  }
  const VehiclePart* part = selected ? selected->GetComponent<VehiclePart>() : nullptr;
  if (!part) return;
  if (part->currentObject.size() > 1) SetShown(duplicateButton, false);
  if (part->firstSelect) return;
  SetShown(duplicateButton, true);
}

void BottomLeftPanel::OnSelectedObjectChanged(GameObject* selectedObject) {
  isEditMode = false;
  // The old character is released before the new one is watched. Otherwise the death of a fighter
  // no longer selected would still open the bar, and selecting the same one again would add the
  // listener twice.
  if (Player* previous = watchedPlayer_.Get()) previous->OnPlayerDied.Remove(this, &BottomLeftPanel::OnPlayerDied);
  watchedPlayer_ = nullptr;
  if (Player* character = selectedObject ? selectedObject->GetComponent<Player>() : nullptr) {
    character->OnPlayerDied.Add(this, &BottomLeftPanel::OnPlayerDied);
    watchedPlayer_ = character;
  }
  ChangeButtons(selectedObject);
}

void BottomLeftPanel::OnPlayerDied() {
  SetShown({buildGamepad, characterGamepad}, false);
  SetShown(leftPanel, true);
  // OpenPanel closes the slider groups through DisableTempActions, so UpdateUI has to follow it to
  // reopen those the item needs and to show the dead notice once isAlive is false.
  OpenPanel();
  UpdateUI();
}

void BottomLeftPanel::OpenCommonButtons() {
  SetShown({moveLeftButton, moveRightButton, activeButton, pickButton, dropButton, autoAttackButton, autoAimButton},
           false);
  // These four are the buttons that each tag set shows, so they suit any kind of object.
  SetShown({lockButton, changeGravityButton, flipButton, resizeButton}, true);
  SetShown({walkButton, standButton, sitButton, animationTitle, isDeadGroup}, false);
}

// The gamepad, vehicle seat, demount, ungroup, drag and length buttons are not in this list and
// keep their state.
void BottomLeftPanel::DisableAllButtons() {
  SetShown({moveLeftButton, moveRightButton, activeButton, pickButton, dropButton, autoAttackButton, autoAimButton,
            lockButton, changeGravityButton, setTeamButton, flipButton, resizeButton, walkButton, standButton,
            sitButton, animationTitle, duplicateButton, isDeadGroup, motorHP},
           false);
}

// --- Highlights ---

void BottomLeftPanel::ResetButtons() {
  // Changes colours alone; whether a button is visible or interactable stays as it was.
  for (Button* b :
       {activeButton.Get(), autoAttackButton.Get(), autoAimButton.Get(), lockButton.Get(), changeGravityButton.Get(),
        flipButton.Get(), resizeButton.Get(), walkButton.Get(), standButton.Get(), sitButton.Get(), setTeamButton.Get(),
        sitInVehicleButton.Get(), exitVehicleButton.Get(), motorHP.Get()})
    ResetButtonHighlight(b);
  SetLockIndicators(*this, false);
}

void BottomLeftPanel::SetHighLightedButton(Button* button) { ColourButton(button, kHighlight); }
void BottomLeftPanel::ResetButtonHighlight(Button* button) { ColourButton(button, kPlain); }

// --- Group toggles ---

void BottomLeftPanel::EnableGravity() {
  SetShown(gravityGroup, true);
  SetHighLightedButton(changeGravityButton);
}

void BottomLeftPanel::DisableGravity() {
  SetShown(gravityGroup, false);
  ResetButtonHighlight(changeGravityButton);
}

void BottomLeftPanel::EnableMotorGroup() {
  SetShown(MotorGroup, true);
  SetHighLightedButton(motorHP);
}

void BottomLeftPanel::DisableMotorGroup() {
  SetShown(MotorGroup, false);
  ResetButtonHighlight(motorHP);
}

void BottomLeftPanel::DisableScaler() {
  // With no scaler set, the highlight of resizeButton is left alone too.
  if (!scaler) return;
  ResetButtonHighlight(resizeButton);
  SetShown(scaler, false);
}

void BottomLeftPanel::DisableAutoAttack() {
  SetShown(autoAttackGroup, false);
  if (AutoAttackRange* shown = currentDisplayer.Get()) Destroy(shown->gameObject());
  // ChangeButtons calls this and so does the UpdateUI it ends in; clearing the reference at once
  // leaves the second call nothing to destroy.
  currentDisplayer = nullptr;
}

void BottomLeftPanel::OpenTeamPanel() { SetShown(setTeamPanel, true); }
void BottomLeftPanel::CloseTeamPanel() { SetShown(setTeamPanel, false); }

// Leaves the auto-attack group and the team panel alone, so sliding the bar does not close them;
// UpdateUI closes those two itself.
void BottomLeftPanel::DisableTempActions() {
  DisableScaler();
  DisableGravity();
  DisableMotorGroup();
}

void BottomLeftPanel::CloseGamepad() { SetShown({vehiclesGamepad, buildGamepad, characterGamepad}, false); }

void BottomLeftPanel::DisableEffects() {
  // Spawned effects that no longer exist are skipped, and the null sprite below is sent even when
  // the list is empty.
  for (const Ref<GameObject>& effect : selectableEffectSpawns)
    if (GameObject* g = effect.Get()) g->SendMessage(kDisableMessage);
  TopRightPanel::setSprite.Invoke(nullptr);
}

void BottomLeftPanel::OnAnyButtonPressed(GameObject*) { DisableEffects(); }

// --- Sliding ---

void BottomLeftPanel::OpenPanel() {
  CloseGamepad();
  SetShown(leftPanel, true);
  DisableTempActions();
  Button* close = closeButton.Get();
  if (close) {
    PanelSlide::TurnTo(close->transform(), 90, animationCurve);
    PanelSlide::SlideY(close->GetComponent<RectTransform>(), 33.8f, animationCurve);
  }
  PanelSlide::SlideY(GetComponent<RectTransform>(), 0, animationCurve);
  // The catalogue gives way to the open bar; ClosePanel does not open it again.
  if (LeftPanel* catalogue = leftPanel.Get()) catalogue->ClosePanel();
  // Records the direction last asked for, which CloseOpenPanel reads to choose the opposite one.
  opened = true;
  PlaySwipe();
}

void BottomLeftPanel::ClosePanel() {
  DisableTempActions();
  Button* close = closeButton.Get();
  if (close) {
    PanelSlide::TurnTo(close->transform(), -90, animationCurve);
    PanelSlide::SlideY(close->GetComponent<RectTransform>(), 220, animationCurve);
  }
  // The iPad value equals the y that Start gives the bar there, so the two have to be changed
  // together.
  PanelSlide::SlideY(GetComponent<RectTransform>(), OnIPad() ? -1590.0f : -987.26f, animationCurve);
  opened = false;
  PlaySwipe();
}

void BottomLeftPanel::CloseOpenPanel() {
  if (opened) {
    ClosePanel();
  } else {
    OpenPanel();
  }
  PlaySwipe();
}

void BottomLeftPanel::OpenEditMode() {
  OpenPanel();
  // Set after OpenPanel and cleared by OnSelectedObjectChanged, so edit mode ends with the next
  // selection change.
  isEditMode = true;
}

// --- Start-up ---

void BottomLeftPanel::Awake() {
  Ref<BottomLeftPanel> self = this;
  // The action holds a Ref and checks it, so a call made after the bar is destroyed does nothing.
  // teamActionOwner_ records which bar installed it, so that OnDestroy of an older bar does not
  // clear the action of a newer one.
  SetTeamAction = [self](Player::Team team, GameObject* go) {
    if (self) self->SetTeam(team, go);
  };
  teamActionOwner_ = this;
}

void BottomLeftPanel::Start() {
  if (OnIPad()) {
    if (auto* rect = GetComponent<RectTransform>()) {
      rect->SetSizeDelta({680.4923f, 1167.357f});
      rect->SetOffsetMax({680, -349.4f});
      rect->SetOffsetMin({0, 0});
      rect->SetAnchoredPosition({-1, -1590});
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({0, 1});
    }
  }
  BindButtons();
  if (SceneObjectsContainer* registry = SceneObjectsContainer::obj()) {
    registry->OnSelectedObjectChanged.Add(this, &BottomLeftPanel::OnSelectedObjectChanged);
    // Remembered so that OnDestroy unsubscribes from this same registry, whatever obj() returns by
    // then.
    registryObject_ = registry->gameObject();
  }
  // This event and OnEngineRunning refresh the bar directly, without a change of selection and so
  // without applying the tag set again.
  UpdateMyUIEvent.Add(this, &BottomLeftPanel::UpdateUI);
  VehiclePart::OnEngineRunning.Add(this, &BottomLeftPanel::UpdateUI);
  if (UIManager* ui = UIManager::Instace()) {
    ui->OnButtonClicked.Add(this, &BottomLeftPanel::OnAnyButtonPressed);
    uiManager_ = ui;
  }
  if (BuildMode::Current) BuildMode::OnBuildModeChanged.Add(this, &BottomLeftPanel::OnBuildModeChanged);
}

void BottomLeftPanel::BindButtons() {
  struct Binding {
    Ref<Button> BottomLeftPanel::*button;
    void (BottomLeftPanel::*command)();
  };
  // Commands that take no argument belong in this table; those that need a team or a step are
  // bound one by one further down.
  static const Binding kBindings[] = {
      {&B::activeButton, &B::ActivateButton},
      {&B::pickButton, &B::PickUpButton},
      {&B::dropButton, &B::DropButton},
      {&B::autoAttackButton, &B::AutoAim},
      {&B::autoAimButton, &B::AutoAim},
      {&B::lockButton, &B::LockButton},
      {&B::changeGravityButton, &B::EnableDisableGravity},
      {&B::flipButton, &B::FlipButton},
      {&B::resizeButton, &B::EnableDisableScaler},
      {&B::walkButton, &B::Walk},
      {&B::sitButton, &B::Sit},
      {&B::standButton, &B::Stand},
      {&B::duplicateButton, &B::DuplicateButton},
      {&B::setTeamButton, &B::OpenCloseSetTeam},
      {&B::sitInVehicleButton, &B::SitInVehicle},
      {&B::exitVehicleButton, &B::ExitVehicle},
      {&B::characterGamepadButton, &B::OpenCharacterGamepad},
      {&B::buildGamepadButton, &B::OpenBuildGamepad},
      {&B::vehiclesGamepadButton, &B::OpenVehiclesGamepad},
      {&B::demountAllButton, &B::DemountAll},
      {&B::ungroupButton, &B::Ungroup},
      {&B::closeButton, &B::CloseOpenPanel},
      {&B::dragInButton, &B::DragInButton},
      {&B::dragOutButton, &B::DragOutButton},
      {&B::addLegthButton, &B::AddLength},
      {&B::removeLegthButton, &B::RemoveLength},
      {&B::motorHP, &B::OpenMotorHP},
  };
  // A button may outlive the bar: each binding checks that the bar still exists.
  Ref<BottomLeftPanel> self = this;
  for (const Binding& b : kBindings) {
    // An unset button is skipped, so its command simply has no click source.
    if (Button* button = (this->*b.button).Get())
      button->onClick.Add([self, command = b.command] {
        if (self) (self.Get()->*command)();
      });
  }
  // The click handler copies self and command, because both locals are gone by the time a button
  // is pressed.
  auto bind = [&self](const Ref<Button>& button, auto command) {
    if (Button* b = button.Get())
      b->onClick.Add([self, command] {
        if (self) command(*self);
      });
  };
  bind(greenTeam, [](B& bar) { bar.SetTeam(Player::Team::Green); });
  bind(yellowTeam, [](B& bar) { bar.SetTeam(Player::Team::Yellow); });
  bind(redTeam, [](B& bar) { bar.SetTeam(Player::Team::Red); });
  bind(moveLeftButton, [](B& bar) { bar.MoveObjectByPixels(-1); });
  bind(moveRightButton, [](B& bar) { bar.MoveObjectByPixels(1); });
}

void BottomLeftPanel::OnBuildModeChanged() {
  // Passes the registry the object it already has selected, rather than refreshing the bar from
  // here.
  if (SceneObjectsContainer* registry = SceneObjectsContainer::obj())
    registry->SetSelectedObject(registry->selectedObject());
}

void BottomLeftPanel::OnDestroy() {
  // Restored characters must not reach a bar that is gone.
  if (teamActionOwner_ == this) {
    // Cleared just by the bar that installed it, along with the owner mark.
    SetTeamAction = nullptr;
    teamActionOwner_ = nullptr;
  }
  // Goes through the remembered object, which reads as null if the registry was destroyed before
  // the bar.
  if (GameObject* g = registryObject_.Get())
    if (auto* registry = g->GetComponent<SceneObjectsContainer>())
      registry->OnSelectedObjectChanged.Remove(this, &BottomLeftPanel::OnSelectedObjectChanged);
  UpdateMyUIEvent.Remove(this, &BottomLeftPanel::UpdateUI);
  VehiclePart::OnEngineRunning.Remove(this, &BottomLeftPanel::UpdateUI);
  if (UIManager* ui = uiManager_.Get()) ui->OnButtonClicked.Remove(this, &BottomLeftPanel::OnAnyButtonPressed);
  BuildMode::OnBuildModeChanged.Remove(this, &BottomLeftPanel::OnBuildModeChanged);
  // The watched character can outlive the bar, and its death must not call into a destroyed one.
  if (Player* character = watchedPlayer_.Get()) character->OnPlayerDied.Remove(this, &BottomLeftPanel::OnPlayerDied);
}

}  // namespace game
