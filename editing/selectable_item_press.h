// SelectableItemPress: the press handler of a plain prop. A second press on the object's collider
// within doubleTapTime seconds of game time selects it through the selection protocol; presses over
// the user interface are ignored.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace game {

class SelectableItemPress : public Behaviour {
 public:
  float doubleTapTime = 0.5f;
  // The picture the top-right panel shows while the object is selected.
  std::shared_ptr<Sprite> previewSprite;

  void OnMouseDown() override;

  template <class V> void Visit(V& v) {
    v("doubleTapTime", doubleTapTime);
    v("previewSprite", previewSprite);
  }

 private:
  bool waiting_ = false;
  float firstPressTime_ = 0;
};

}  // namespace game
