// Makes a canvas match the screen width on tablets ("iPad" models), whose aspect is near 4:3.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class CanvasPanel : public Behaviour {
 public:
  // True on a device whose model name starts with "iPad".
  static bool IsTablet();
  void Awake() override;
};

}  // namespace game
