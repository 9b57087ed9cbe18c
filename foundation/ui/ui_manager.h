// The scene's user-interface manager: the button-click event and the raycasters that the
// pointer-over-interface test uses.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/ui/graphic_raycaster.h"

namespace game {

class UIManager : public Behaviour {
 public:
  // The manager of the current scene (the last one that woke), or nullptr.
  static UIManager* Instace();
  // Raised with the pressed button's object.
  Event<GameObject*> OnButtonClicked;

  // The raycasters found when the manager woke.
  const std::vector<Ref<GraphicRaycaster>>& GraphicRaycasters() const { return graphicRaycasters; }
  // Raises OnButtonClicked with the button's object (scene buttons are bound to it).
  void ButtonClicked(GameObject* button) {
    if (!OnButtonClicked.Empty()) OnButtonClicked.Invoke(button);
  }

  void Awake() override;
  void OnDestroy() override;
  template <class V> void Visit(V&) {}

 private:
  static Ref<UIManager> instance_;
  static inline const bool staticsReset_ = ResetOnEngineReset(instance_);
  std::vector<Ref<GraphicRaycaster>> graphicRaycasters;
};

}  // namespace game
