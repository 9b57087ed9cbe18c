/*
 * Takes a click on a world button through to the loaded sandbox scene. LoadWorld stores the chosen
 * world and size, then OnClick chains the interstitial, the loading notice and OpenSandbox as
 * callbacks.
 */
#include "editing/world_selection_button.h"

#include <exception>
#include <string>

#include "editing/interstitial_ads.h"
#include "editing/size_panel.h"
#include "foundation/settings/map_selection.h"
#include "foundation/ui/notification_pop_up.h"
#include "foundation/utils/utils.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/services/crash_reporter.h"
#include "platform/ui/button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WorldSelectionButton);

void WorldSelectionButton::Start() {
  if (Button* b = GetComponent<Button>()) clickToken_ = b->onClick.Add([this] { LoadWorld(); });
}

void WorldSelectionButton::OnDestroy() {
  // The lambda was added without an owner, so the stored token is what removes it.
  if (Button* b = GetComponent<Button>(); b && clickToken_) b->onClick.Remove(clickToken_);
}

void WorldSelectionButton::LoadWorld() {
  SizePanel* sizes = sizePanel.Get();
  // Stored before the callback chain starts, so the choice is in place when the scene loads.
  MapSelection::StoreFreshWorld(world, sizes ? sizes->MapSize() : MapSelection::kDefaultSize);
  OnClick();
}

void WorldSelectionButton::OnClick() {
  InterstitialAds::ShowInterstitial([this] {
    if (NotificationPopUp* toast = notification.Get())
      toast->ShowNotification("Loading...", -1, [this] { OpenSandbox(); });
    else OpenSandbox();
  });
}

void WorldSelectionButton::OpenSandbox() const {
  SceneManager::LoadScene(kSandboxScene);
  // The load has already been requested, so a failure to set the key is logged and goes no
  // further.
  try {
    CrashReporter::SetCustomKey("World Selection", "World_" + std::to_string(world));
  } catch (const std::exception& e) {
    Log::Error("World selection: crash key not set: ", e.what());
    Utils::CrashLog(e.what());
  }
}

}  // namespace game
