// The top-right HUD panel: the preview picture of the selected item, the slide-out panel of effect
// buttons and the character info panel's buttons. Reached through Current.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/render/sprite.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

// Disarms an effect button.
inline constexpr std::string_view kDisableMessage = "Disable";

class SceneObjectsContainer;

class TopRightPanel : public Behaviour {
 public:
  // The panel of the current scene, or nullptr.
  static TopRightPanel* Current();
  // Shows the sprite as the selected item's picture (transparent when null).
  static inline Event<std::shared_ptr<Sprite>> setSprite;
  // Shows the vehicle picture.
  static inline Event<> setVehicleSprite;

  AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  Ref<Button> closeButton;
  Ref<Image> previewItemImage;
  Ref<Image> lockButtonActivateImage;
  Ref<Image> activateButtonActivateImage;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  std::shared_ptr<Sprite> vehicleSprite;
  bool opened = false;
  bool locked = false;
  // The effect buttons; each is disarmed by the message "Disable".
  std::vector<Ref<GameObject>> selectableEffectSpawns;
  Ref<Button> infoButton;
  Ref<Button> closeInfoButton;
  Ref<Button> closeBG;
  Ref<GameObject> infoPanel;
  Ref<RectTransform> secondGrid;

  // The effects panel slides between this height above the top of the screen and shownY below it.
  static constexpr float kShownY = -216;
  static constexpr float HiddenY(float panelHeight) { return panelHeight + 10; }

  Button* CloseButton() const { return closeButton.Get(); }

  void SetSprite(std::shared_ptr<Sprite> sprite);
  void SetVehicleSprite();
  // Disarms every effect button of the panel.
  void DisableEffects();
  void PlayerInfoPanel();
  void ClosePlayerInfoPanel();
  // Slides the effects panel in or out.
  void CloseOpenPanel();
  // Toggles between the lock and the activate highlight, then disarms the effects.
  void SetHighLockLighted();

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("animationCurve", animationCurve);
    v("closeButton", closeButton);
    v("previewItemImage", previewItemImage);
    v("lockButtonActivateImage", lockButtonActivateImage);
    v("activateButtonActivateImage", activateButtonActivateImage);
    v("vehicleSprite", vehicleSprite);
    v("selectableEffectSpawns", selectableEffectSpawns);
    v("infoButton", infoButton);
    v("closeInfoButton", closeInfoButton);
    v("closeBG", closeBG);
    v("infoPanel", infoPanel);
    v("secondGrid", secondGrid);
  }

 private:
  // The panel has at least one effect button to show.
  bool HasEffects() const;
  void OnSelectedObjectChanged(GameObject* selected);
  void OnBuildModeChanged();
  void ShowInfo(bool show);

  static Ref<TopRightPanel> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(setSprite, setVehicleSprite, current_);
  // The registry whose event this panel joined.
  Ref<SceneObjectsContainer> subscribedRegistry_;
  Tweener secondGreedTween;
};

}  // namespace game
