// ClickableSprite: raises onClick when the primary pointer goes down and comes back up on this
// object's 2D collider (world pointer events from the event system; needs a collider and a main camera).
#pragma once
#include <functional>

#include "platform/core/component.h"

namespace engine {

class ClickableSprite : public Behaviour {
 public:
  // Called on the main thread from the event system's input phase; empty means no action.
  std::function<void()> onClick;

  void OnMouseDown() override { pressed_ = true; }
  void OnMouseUp() override;

  template <class V> void Visit(V&) {}

 private:
  // True while the pointer is over this object's collider.
  bool PointerOver() const;

  bool pressed_ = false;
};

}  // namespace engine
