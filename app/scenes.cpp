#include "app/scenes.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

void RegisterScenes() {
  using engine::SceneManager;
  SceneManager::Register(0, "Startup", [] { new engine::GameObject("Startup"); });
  SceneManager::Register(1, "MainMenu", [] { new engine::GameObject("MainMenu"); });
  SceneManager::Register(2, "Game", [] { new engine::GameObject("Game"); });
}

}  // namespace game
