// The action bar: slides up when something is selected and shows only the command buttons that make
// sense for the selection (the set of the selected object's tag, refined from its state). Its
// commands act on the multi-selection when it has members, else on the single selection.
//
// Files: bottom_left_panel.cpp (button sets, highlights, sliding, start-up),
// bottom_left_panel_commands.cpp (button commands), bottom_left_panel_tools.cpp (gravity, motor,
// auto-attack range and scale tools), bottom_left_panel_ungroup.cpp (detach a vehicle part),
// bottom_left_panel_teams.cpp (team commands).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "characters/player.h"
#include "foundation/game_namespace.h"
#include "foundation/ui/action_bar_panel.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class AutoAttackRange;
class BottomRightPanel;
class LeftPanel;
class LockButton;
class SelectableItem;
class SelectedContainer;
class UIManager;
class Vehicle;
class VehiclePart;
namespace SliderScaler {
class Scaler;
}

class BottomLeftPanel : public ActionBarPanel {
 public:
  // Highlighted and plain button colours.
  static constexpr Color kHighlight{1, 0.92156863f, 0.015686275f, 1};
  static constexpr Color kPlain{1, 1, 1, 1};

  // Puts one object into a team; set when the bar wakes (a restored character joins its team). The
  // character code owns the slot, so it reaches the bar without knowing it.
  static inline std::function<void(Player::Team, GameObject*)>& SetTeamAction = Player::SetTeamAction;
  // Raised after every team change and after delete, undo, redo and clear-all.
  static inline Event<> OnSetTeam;
  // Raised at the start of every UpdateUI.
  static inline Event<> UpdateUIEvent;
  // Raised by vehicle code when an engine starts or stops or a part's joint breaks; the bar refreshes.
  static inline Event<> UpdateMyUIEvent;

  Ref<Button> activeButton;
  Ref<Button> pickButton;
  Ref<Button> dropButton;
  Ref<Button> autoAttackButton;
  Ref<Button> autoAimButton;
  Ref<Button> lockButton;
  // Further lock indicators that mirror the lock state.
  std::vector<Ref<game::LockButton>> lockButtons;
  Ref<Button> changeGravityButton;
  Ref<Button> flipButton;
  Ref<Button> resizeButton;
  Ref<Button> walkButton;
  Ref<Button> sitButton;
  Ref<Button> standButton;
  Ref<Button> moveLeftButton;
  Ref<Button> moveRightButton;
  Ref<Button> duplicateButton;
  Ref<Button> setTeamButton;
  // The first child of each holds the image of its team.
  Ref<Button> greenTeam;
  Ref<Button> yellowTeam;
  Ref<Button> redTeam;
  Ref<Button> sitInVehicleButton;
  Ref<Button> exitVehicleButton;
  Ref<Button> characterGamepadButton;
  Ref<Button> buildGamepadButton;
  Ref<Button> vehiclesGamepadButton;
  Ref<Button> demountAllButton;
  Ref<Button> ungroupButton;  // may be absent
  // Toggles the bar; its rotation and height animate with the bar.
  Ref<Button> closeButton;
  Ref<Button> dragInButton;
  Ref<Button> dragOutButton;
  Ref<Button> addLegthButton;
  Ref<Button> removeLegthButton;
  Ref<Button> motorHP;
  // Label shown with the character pose buttons.
  Ref<GameObject> animationTitle;
  AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  Ref<LeftPanel> leftPanel;
  Ref<Text> gravityPercent;
  Ref<Text> motorHorsePower;
  Ref<Text> autoAttackValue;
  Ref<Slider> gravitySlider;
  Ref<Slider> autoAttackSlider;
  Ref<Slider> hpSlider;
  // Where the tutorial points at the scale tool.
  Ref<Transform> resizeScalerUpperPos;
  Ref<GameObject> gravityGroup;
  Ref<GameObject> autoAttackGroup;
  Ref<SliderScaler::Scaler> scaler;
  // Template of the range circle.
  Ref<AutoAttackRange> autoAttackRangeDisplay;
  // Notice shown while the selected character is dead.
  Ref<GameObject> isDeadGroup;
  Ref<BottomRightPanel> rightPanel;
  Ref<SelectedContainer> selectContainer;
  Ref<GameObject> setTeamPanel;
  Ref<GameObject> characterGamepad;
  Ref<GameObject> buildGamepad;
  Ref<GameObject> vehiclesGamepad;
  Ref<GameObject> MotorGroup;
  // The effect-tool buttons of the effects panel; each is disarmed by the message "Disable".
  std::vector<Ref<GameObject>> selectableEffectSpawns;
  // The range circle now shown.
  Ref<GameObject> currentautoAttackRange;
  // Selection component of the single selected object.
  Ref<SelectableItem> selected;
  Ref<AutoAttackRange> currentDisplayer;
  // Edit mode of the bottom-right panel: lock and gravity presses add buttons there instead.
  bool isEditMode = false;
  // The tutorial subscribes; no operation of the bar raises it.
  Event<> OnPressActive;
  Ref<GameObject> arrowBottomLeftPanel;

  bool Opened() const { return opened; }
  Button* DragInButton1() const { return dragInButton.Get(); }
  Button* AddLegthButton() const { return addLegthButton.Get(); }

  // --- Button sets (bottom_left_panel.cpp) ---
  // Chooses the button set for the object (none allowed), then UpdateUI.
  void ChangeButtons(GameObject* selectedObject);
  // Refines the set from the state of the selected item.
  void UpdateUI() override;
  // Listener of the registry's OnSelectedObjectChanged.
  void OnSelectedObjectChanged(GameObject* selectedObject);
  // The set for a selection of objects with different tags.
  void OpenCommonButtons();
  // Hides the command buttons.
  void DisableAllButtons();
  // Removes every highlight.
  void ResetButtons();
  // Colours the button's image yellow.
  void SetHighLightedButton(Button* button);
  void OpenPanel();
  void ClosePanel();
  void OpenEditMode();
  void CloseEditMode() { isEditMode = false; }
  // Disarms the effect tools.
  void DisableEffects();
  // Closes the scale tool, the gravity group and the motor group.
  void DisableTempActions();
  // Hides the vehicle, build and character pads.
  void CloseGamepad();

  // --- Commands (bottom_left_panel_commands.cpp) ---
  void ActivateButton();
  void PickUpButton();
  void DropButton();
  void AutoAim();
  void Sit();
  void Walk();
  void Stand();
  void SitInVehicle();
  void ExitVehicle();
  void DemountAll();
  void OpenCharacterGamepad();
  void OpenBuildGamepad();
  void OpenVehiclesGamepad();
  void DragInButton();
  void DragOutButton();
  void AddLength();
  void RemoveLength();
  void UngroupButton();
  void DuplicateButton();
  void FlipButton();
  // The lock button: toggles the lock of the selection.
  void LockButton();
  // Sets the lock state of the selection (the build pad calls it with true).
  void Lock(bool value);
  // Nudges by 0.1 units (single) or 0.01 (multi-selection) in the sign of direction; 0 moves nothing.
  void MoveObjectByPixels(int direction);
  // Moves by direction × 0.01.
  void MoveObjectByPixels(Vec3 direction);
  void RotateByPixel(bool toRight);

  // --- Tools (bottom_left_panel_tools.cpp) ---
  void EnableDisableGravity();
  // Gravity slider changed (also run by UpdateUI).
  void ChangeGravity();
  // Puts the gravity slider and its read-out at the item's current gravity.
  void ShowGravityOf(const SelectableItem& item);
  void OpenMotorHP();
  // Motor slider changed.
  void ChangeMotorHP();
  void EnableAutoAttack();
  // Range slider changed.
  void ChangeAutoAttackRange();
  void EnableDisableScaler();
  void EnableScaler();

  // --- Detach a vehicle part from its group (bottom_left_panel_ungroup.cpp) ---
  void Ungroup();

  // --- Teams (bottom_left_panel_teams.cpp) ---
  // Assigns the team to one object; nothing when it has no SelectableItem.
  void SetTeam(Player::Team team, GameObject* go);
  // A team button: assigns the team to the selection.
  void SetTeam(Player::Team team);
  void OpenCloseSetTeam();
  // The image sprite on the first child of the team's chooser button; null for other values.
  std::shared_ptr<Sprite> GetTeamSprite(Player::Team team) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("activeButton", activeButton);
    v("pickButton", pickButton);
    v("dropButton", dropButton);
    v("autoAttackButton", autoAttackButton);
    v("autoAimButton", autoAimButton);
    v("lockButton", lockButton);
    v("lockButtons", lockButtons);
    v("changeGravityButton", changeGravityButton);
    v("flipButton", flipButton);
    v("resizeButton", resizeButton);
    v("walkButton", walkButton);
    v("sitButton", sitButton);
    v("standButton", standButton);
    v("moveLeftButton", moveLeftButton);
    v("moveRightButton", moveRightButton);
    v("duplicateButton", duplicateButton);
    v("setTeamButton", setTeamButton);
    v("greenTeam", greenTeam);
    v("yellowTeam", yellowTeam);
    v("redTeam", redTeam);
    v("sitInVehicleButton", sitInVehicleButton);
    v("exitVehicleButton", exitVehicleButton);
    v("characterGamepadButton", characterGamepadButton);
    v("buildGamepadButton", buildGamepadButton);
    v("vehiclesGamepadButton", vehiclesGamepadButton);
    v("demountAllButton", demountAllButton);
    v("ungroupButton", ungroupButton);
    v("closeButton", closeButton);
    v("dragInButton", dragInButton);
    v("dragOutButton", dragOutButton);
    v("addLegthButton", addLegthButton);
    v("removeLegthButton", removeLegthButton);
    v("motorHP", motorHP);
    v("animationTitle", animationTitle);
    v("animationCurve", animationCurve);
    v("leftPanel", leftPanel);
    v("gravityPercent", gravityPercent);
    v("motorHorsePower", motorHorsePower);
    v("autoAttackValue", autoAttackValue);
    v("gravitySlider", gravitySlider);
    v("autoAttackSlider", autoAttackSlider);
    v("hpSlider", hpSlider);
    v("resizeScalerUpperPos", resizeScalerUpperPos);
    v("gravityGroup", gravityGroup);
    v("autoAttackGroup", autoAttackGroup);
    v("scaler", scaler);
    v("autoAttackRangeDisplay", autoAttackRangeDisplay);
    v("isDeadGroup", isDeadGroup);
    v("rightPanel", rightPanel);
    v("selectContainer", selectContainer);
    v("setTeamPanel", setTeamPanel);
    v("characterGamepad", characterGamepad);
    v("buildGamepad", buildGamepad);
    v("vehiclesGamepad", vehiclesGamepad);
    v("MotorGroup", MotorGroup);
    v("selectableEffectSpawns", selectableEffectSpawns);
    v("arrowBottomLeftPanel", arrowBottomLeftPanel);
  }

 private:
  bool opened = false;

  // bottom_left_panel.cpp
  void CloseOpenPanel();
  void ResetButtonHighlight(Button* button);
  void HideDuplicateButton();
  void EnableGravity();
  void DisableGravity();
  void EnableMotorGroup();
  void DisableMotorGroup();
  void DisableScaler();
  void OpenTeamPanel();
  void CloseTeamPanel();
  void DisableAutoAttack();
  void OnPlayerDied();
  void OnAnyButtonPressed(GameObject* button);
  void OnBuildModeChanged();
  // Binds every button's click to its command (start-up).
  void BindButtons();
  // UpdateUI's refinements by the selected object's kind; false when a "Worm" ends the refresh.
  bool RefineCharacter(Player* player);
  void RefineVehicle(Vehicle* vehicle);
  void RefineVehiclePart(VehiclePart* part);
  // activeButton shows when a group member is a motor, hides for non-motor members.
  void ApplyMotorRule(const VehiclePart* part);

  // bottom_left_panel_commands.cpp: the prelude of most commands.
  void Click() const;
  void Announce(Button* button) const;
  // The multi-selection component, with members or not (the registry's when selectContainer is unset).
  SelectedContainer* Container() const;
  // The multi-selection when it has members, else nullptr.
  SelectedContainer* MultiSelection() const;
  // Re-enables the flip button 1 s of unscaled time after a flip.
  void StartFlipDelay();
  // Highlights the lock button and indicators while selected is locked, resets them otherwise.
  void ShowLockState();

  // The bar whose SetTeam the static SetTeamAction calls.
  static inline const BottomLeftPanel* teamActionOwner_ = nullptr;
  static inline const bool staticsReset_ =
      ResetOnEngineReset(OnSetTeam, UpdateUIEvent, UpdateMyUIEvent, teamActionOwner_);
  // The character whose OnPlayerDied this bar joined.
  Ref<Player> watchedPlayer_;
  // The registry whose selection event this bar joined.
  Ref<GameObject> registryObject_;
  // The manager whose button-click event this bar joined.
  Ref<UIManager> uiManager_;
};

}  // namespace game
