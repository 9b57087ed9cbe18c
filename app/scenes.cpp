#include "app/scenes.h"

#include "app/demo_scene.h"
#include "app/ui_demo_scene.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

void RegisterScenes() {
  using engine::SceneManager;
  SceneManager::Register(0, "Startup", [] { new engine::GameObject("Startup"); });
  SceneManager::Register(1, "MainMenu", [] { new engine::GameObject("MainMenu"); });
  SceneManager::Register(2, "Game", [] { new engine::GameObject("Game"); });
  // The engine demo: sprites, mesh, lines, particles and a UI panel (kept for the test suite).
  SceneManager::Register(9, "Demo", [] {
    BuildRenderDemo();
    BuildUiDemo();
  });
}

}  // namespace game
