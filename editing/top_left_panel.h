// The top-left HUD panel: pause and slow motion of the whole game, the clear-all question, the coins
// button and the panel's slide toggle.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

class ConfirmPanel;

class TopLeftPanel : public Behaviour {
 public:
  static constexpr float kSlowMotionScale = 0.3f;

  Ref<Image> pauseButtonSelectedImage;
  Ref<Image> timeScaleSelectedImage;
  Ref<Button> pauseButton;
  Ref<Button> timeScale;
  Ref<Button> closeButton;
  AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  Ref<Button> clearButton;
  Ref<ConfirmPanel> clearPanel;
  Ref<Button> clearConfirmButton;
  Ref<Button> coinsButton;
  bool opened = true;
  bool timeScaled = false;
  bool paused = false;

  // Raised by Pause when the game is paused or resumed.
  static inline Event<> OnPauseEnable;
  static inline Event<> OnPauseDisable;
  // Raised by OpenCoinsPanel; the scene's coins market opens.
  static inline Event<> OnOpenCoinsPanel;
  static inline const bool staticsReset_ = ResetOnEngineReset(OnPauseEnable, OnPauseDisable, OnOpenCoinsPanel);

  // Toggles pause (refused in build mode with the cannot-pause notice).
  void Pause();
  // Toggles slow motion (time scale 0.3) from any state.
  void SlowMotion();
  // Sets pause on or off without the build-mode test and without the pause events.
  void PauseNew(bool state);
  // Warns that pausing hinders vehicle building while that menu is open and time runs.
  void Check();
  void OpenCoinsPanel();
  void CloseOpenPanel();
  // Shows the clear-all question; its confirm button clears the scene.
  void OpenClearPanel();
  void ConfirmClear();

  void Start() override;

  template <class V> void Visit(V& v) {
    v("pauseButtonSelectedImage", pauseButtonSelectedImage);
    v("timeScaleSelectedImage", timeScaleSelectedImage);
    v("pauseButton", pauseButton);
    v("timeScale", timeScale);
    v("closeButton", closeButton);
    v("animationCurve", animationCurve);
    v("clearButton", clearButton);
    v("clearPanel", clearPanel);
    v("clearConfirmButton", clearConfirmButton);
    v("coinsButton", coinsButton);
  }

 private:
  static void Show(Image* img, bool on);
  static void Click();
};

}  // namespace game
