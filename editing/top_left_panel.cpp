/*
 * Handles the pause, slow-motion, slide, coins and clear buttons. Pause and slow motion share
 * Time::timeScale and exclude each other: switching either one resets the other's flag and its
 * highlight. The slide button moves the panel between two fixed x positions. Clearing the scene
 * takes two steps, a question that is shown first and a confirm listener that does the work.
 */
#include "editing/top_left_panel.h"

#include "editing/confirm_panel.h"
#include "editing/panel_slide.h"
#include "editing/scene_objects_container.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/time.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "vehicles/build_mode.h"
#include "vehicles/menu_controller_build_vehicle.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TopLeftPanel);

void TopLeftPanel::Click() {
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
}

void TopLeftPanel::Show(Image* img, bool on) {
  if (img) img->gameObject()->SetActive(on);
}

void TopLeftPanel::Start() {
  if (Button* b = pauseButton.Get()) b->onClick.Add(this, &TopLeftPanel::Pause);
  if (Button* b = timeScale.Get()) b->onClick.Add(this, &TopLeftPanel::SlowMotion);
  if (Button* b = closeButton.Get()) b->onClick.Add(this, &TopLeftPanel::CloseOpenPanel);
  if (Button* b = clearButton.Get()) b->onClick.Add(this, &TopLeftPanel::OpenClearPanel);
  if (Button* b = coinsButton.Get()) b->onClick.Add(this, &TopLeftPanel::OpenCoinsPanel);
  // The scene may begin with time already stopped; adopting that state makes the first press
  // resume instead of pausing again.
  if (Time::timeScale == 0) {
    paused = true;
    Show(pauseButtonSelectedImage.Get(), true);
  }
}

void TopLeftPanel::Pause() {
  // Refused before any state changes, so the flags, the highlights and the time scale stay as they
  // were.
  if (BuildMode* mode = BuildMode::Current; mode && mode->BuildModeEnabled()) {
    mode->ShowCanStopPause("Can't pause in build Mode");
    return;
  }
  if (paused) {
    Time::timeScale = 1;
    Show(pauseButtonSelectedImage.Get(), false);
    OnPauseDisable.Invoke();
  } else {
    Time::timeScale = 0;
    Show(pauseButtonSelectedImage.Get(), true);
    OnPauseEnable.Invoke();
  }
  timeScaled = false;
  paused = !paused;
  Show(timeScaleSelectedImage.Get(), false);
  // Must follow the new time scale, which Check reads: it warns on resuming, when the scale is 1,
  // and stays silent on pausing.
  Check();
  Click();
}

void TopLeftPanel::SlowMotion() {
  if (timeScaled) {
    Time::timeScale = 1;
    Show(timeScaleSelectedImage.Get(), false);
  } else {
    Show(timeScaleSelectedImage.Get(), true);
    Time::timeScale = kSlowMotionScale;
  }
  // Slow motion started during a pause sets time running again, so the pause flag has to go;
  // otherwise the next Pause press would resume rather than stop.
  paused = false;
  timeScaled = !timeScaled;
  Show(pauseButtonSelectedImage.Get(), false);
  Click();
}

// Sets the state outright instead of toggling it, so repeating the same value leaves it unchanged.
// It raises neither OnPauseEnable nor OnPauseDisable.
void TopLeftPanel::PauseNew(bool state) {
  paused = state;
  Time::timeScale = state ? 0.f : 1.f;
  Show(pauseButtonSelectedImage.Get(), state);
  timeScaled = false;
  Show(timeScaleSelectedImage.Get(), false);
  Check();
  Click();
}

// Warns only while the vehicle build menu is open and time is running.
void TopLeftPanel::Check() {
  MenuControllerBuildVehicle* menu = MenuControllerBuildVehicle::obj();
  if (menu && menu->isMenuBuildVehicle && Time::timeScale != 0)
    menu->ShowNotification("Pausing Gameplay Will Make Vehicle Creation More Challenging");
}

void TopLeftPanel::OpenCoinsPanel() {
  if (!OnOpenCoinsPanel.Empty()) OnOpenCoinsPanel.Invoke();
  if (UIManager* ui = UIManager::Instace()) ui->ButtonClicked(pauseButton ? pauseButton->gameObject() : nullptr);
}

void TopLeftPanel::CloseOpenPanel() {
  auto* rect = GetComponent<RectTransform>();
  Transform* turn = closeButton ? closeButton->transform() : nullptr;
  // Both calls read opened before it flips, so it still means the state being left: an open panel
  // slides to x -931 while its button turns to 180, and a closed one goes to 156 and 0.
  PanelSlide::TurnTo(turn, opened ? 180.f : 0.f, animationCurve);
  PanelSlide::SlideX(rect, opened ? -931.f : 156.f, animationCurve);
  opened = !opened;
  if (SFXManager* sfx = SFXManager::Current()) sfx->MenuSwiping();
}

void TopLeftPanel::OpenClearPanel() {
  if (ConfirmPanel* p = clearPanel.Get()) p->gameObject()->SetActive(true);
  // The question drops its confirm listeners whenever it hides; join again on each opening.
  if (Button* b = clearConfirmButton.Get()) {
    // Removing first keeps a single subscription even if the question is opened twice without
    // hiding in between, so one confirmation runs ConfirmClear once.
    b->onClick.Remove(this, &TopLeftPanel::ConfirmClear);
    b->onClick.Add(this, &TopLeftPanel::ConfirmClear);
  }
}

void TopLeftPanel::ConfirmClear() {
  if (ConfirmPanel* p = clearPanel.Get()) p->gameObject()->SetActive(false);
  if (SceneObjectsContainer* registry = SceneObjectsContainer::obj()) registry->ClearAll();
}

}  // namespace game
