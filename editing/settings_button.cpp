/*
 * Handles leaving for the main menu and closing a panel, both as callbacks of an interstitial
 * request, and sets which platform button is visible.
 */
#include "editing/settings_button.h"

#include "editing/interstitial_ads.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/ui/notification_pop_up.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SettingsBUtton);
ENGINE_REGISTER_COMPONENT(PlatformButtonManager);

void SettingsBUtton::ExitToMainMenu() {
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
  InterstitialAds::ShowInterstitial([] {
    NotificationPopUp* toast = NotificationPopUp::Find();
    if (!toast) return;
    toast->ShowNotification("Loading...", -1, [] { SceneManager::LoadScene(kMainMenuScene); });
  });
}

void SettingsBUtton::ClosePanel(GameObject* panel) {
  // The callback may run after the panel has been destroyed, so it holds a checked reference
  // instead of the plain pointer.
  Ref<GameObject> target(panel);
  InterstitialAds::ShowInterstitial([target] {
    if (GameObject* g = target.Get()) g->SetActive(false);
  });
}

void PlatformButtonManager::Start() {
  if (Button* b = buttonAndroid.Get()) b->gameObject()->SetActive(true);
  if (Button* b = buttonIOS.Get()) b->gameObject()->SetActive(false);
}

}  // namespace game
