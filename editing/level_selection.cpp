/*
 * Start subscribes a click handler on each live button and keeps button and token in bound_, so
 * that OnDestroy can remove exactly those handlers.
 */
#include "editing/level_selection.h"

#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelSelection);

void LevelSelection::Start() {
  for (const Ref<Button>& button : buttons)
    if (Button* b = button.Get()) bound_.emplace_back(b, b->onClick.Add([] { SceneManager::LoadScene("Game"); }));
}

void LevelSelection::OnDestroy() {
  for (auto& [button, token] : bound_)
    if (Button* b = button.Get()) b->onClick.Remove(token);
  bound_.clear();
}

}  // namespace game
