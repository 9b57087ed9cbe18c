#include "app/scenes.h"

#include "app/demo_scene.h"
#include "app/ui_demo_scene.h"
#include "editing/main_menu.h"
#include "foundation/foundation_services.h"
#include "foundation/localization/init_language.h"
#include "editing/menu_widgets.h"
#include "editing/sandbox_editing.h"
#include "editing/sandbox_hud.h"
#include "editing/sandbox_world.h"
#include "editing/settings_hud.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

void RegisterScenes() {
  using engine::SceneManager;
  // Start-up: picks the language and opens the main menu.
  SceneManager::Register(0, "Startup", [] { (new engine::GameObject("Startup"))->AddComponent<InitLanguage>(); });
  SceneManager::Register(1, "MainMenu", [] { BuildMainMenu(); });
  SceneManager::Register(2, "Game", [] {
    AddFoundationServices();
    BuildSandboxEditing(BuildSandboxWorld());
    SandboxHud hud = BuildSandboxHud();
    if (hud.canvas) {
      BuildSettingsHud(hud.canvas);
      MenuWidgets::BuildNotificationPopUp(hud.canvas);
    }
  });
  // The engine demo: sprites, mesh, lines, particles and a UI panel (kept for the test suite).
  SceneManager::Register(9, "Demo", [] {
    BuildRenderDemo();
    BuildUiDemo();
  });
}

}  // namespace game
