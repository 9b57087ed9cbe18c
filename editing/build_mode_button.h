// BuildModeButton: the HUD button that switches build mode and pauses the game while building.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace game {

class TopLeftPanel;

class BuildModeButton : public Behaviour {
 public:
  // Found in the scene when the button wakes.
  Ref<TopLeftPanel> topLeftPanel;
  // The button may also switch build mode off.
  bool deactivate = true;
  Ref<Image> bg;
  std::shared_ptr<Sprite> activeSprite;
  std::shared_ptr<Sprite> inactiveSprite;
  // The button's record of whether it has put the game into building.
  bool isMenuBuildVehicle = false;

  // Shows the sprite of the current mode.
  void Refresh();
  // Switches build mode to the opposite and pauses (on) or resumes (off); ignored while on without deactivate.
  void Click();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("deactivate", deactivate);
    v("bg", bg);
    v("activeSprite", activeSprite);
    v("inactiveSprite", inactiveSprite);
  }
};

}  // namespace game
