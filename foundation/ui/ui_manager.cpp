/*
 * Publishes the scene's manager through a static reference and collects the raycasters once, when
 * the manager wakes.
 */
#include "foundation/ui/ui_manager.h"

#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIManager);

Ref<UIManager> UIManager::instance_;

UIManager* UIManager::Instace() { return instance_.Get(); }

void UIManager::Awake() {
  instance_ = this;
  OnButtonClicked.Clear();
  graphicRaycasters.clear();
  for (GraphicRaycaster* r : FindObjectsOfType<GraphicRaycaster>(true)) graphicRaycasters.emplace_back(r);
}

void UIManager::OnDestroy() {
  // A manager that woke later may already hold the reference, and it must survive this one's
  // destruction.
  if (instance_.Get() == this) instance_.Reset();
}

}  // namespace game
