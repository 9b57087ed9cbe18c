#include "app/scenes.h"

#include "app/demo_scene.h"
#include "app/ui_demo_scene.h"
#include "editing/action_bar_hud.h"
#include "editing/bottom_left_panel.h"
#include "editing/bottom_right_panel.h"
#include "editing/main_menu.h"
#include "editing/menu_widgets.h"
#include "editing/sandbox_editing.h"
#include "editing/sandbox_hud.h"
#include "editing/sandbox_world.h"
#include "editing/settings_hud.h"
#include "foundation/foundation_services.h"
#include "weapons/weapon_services.h"
#include "foundation/localization/init_language.h"
#include "foundation/ui/notification_pop_up.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/app/state_dump.h"
#include "platform/serial/templates.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle_state_dump.h"
#include "weapons/environment_state_dump.h"
#include "weapons/water_pool.h"

namespace game {

namespace {
// The sandbox's services of the weapons and vehicles code: build mode, whose notices are copies of a
// hidden toast, and the liquid pool that clear-all empties.
void BuildSandboxServices(Canvas* canvas) {
  auto* services = new engine::GameObject("SandboxServices");
  auto* pool = services->AddComponent<WaterPool>();
  pool->prefab = engine::Templates::Load("Effects/Liquids/WaterDrop");
  pool->lavaPrefab = engine::Templates::Load("Effects/Liquids/LavaDrop");
  pool->impactPrefab = engine::Templates::Load("Effects/Liquids/Impact");
  pool->ruberoidPrefab = engine::Templates::Load("Effects/Liquids/RuberoidDrop");
  auto* buildMode = services->AddComponent<BuildMode>();
  NotificationPopUp* notice = MenuWidgets::BuildNotificationPopUp(canvas);
  notice->gameObject()->name = "BuildModeNotice";
  notice->gameObject()->SetActive(false);
  buildMode->notification = notice->gameObject();
  buildMode->parentNotification = canvas->transform();
  buildMode->prefabPoint = engine::Templates::Load("Vehicles/SnapPoint");
  engine::StateDump::AddSection("vehicles", &DumpVehicleGroups);
  engine::StateDump::AddSection("environment", &DumpEnvironment);
}
}  // namespace

void RegisterScenes() {
  using engine::SceneManager;
  // Whatever scene the game starts at, its texts are in the chosen language.
  InitLanguage::ChooseLanguage();
  // Start-up: picks the language and opens the main menu.
  SceneManager::Register(0, "Startup", [] { (new engine::GameObject("Startup"))->AddComponent<InitLanguage>(); });
  SceneManager::Register(1, "MainMenu", [] { BuildMainMenu(); });
  SceneManager::Register(2, "Game", [] {
    AddFoundationServices();
    AddWeaponServices();
    SceneObjectsContainer* registry = BuildSandboxEditing(BuildSandboxWorld());
    SandboxHud hud = BuildSandboxHud();
    if (hud.canvas) {
      // The bar first, so that the settings menu draws over it.
      ActionBarHud bar = BuildActionBarHud(hud.canvas, {.registry = registry, .catalogue = hud.leftPanel});
      bar.bar->rightPanel = BuildSettingsHud(hud.canvas).quickSlots;
      MenuWidgets::BuildNotificationPopUp(hud.canvas);
      BuildSandboxServices(hud.canvas);
      RaiseModalPanels(hud.canvas);
    }
  });
  // The engine demo: sprites, mesh, lines, particles and a UI panel (kept for the test suite).
  SceneManager::Register(9, "Demo", [] {
    BuildRenderDemo();
    BuildUiDemo();
  });
}

}  // namespace game
