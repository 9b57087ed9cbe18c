// The banner that shows the name of the item being dragged out of the catalogue: slides in while a
// preview exists and back out when it goes (unscaled time).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace game {

class NameBanner : public Behaviour {
 public:
  Ref<Text> text;
  float shownY = -40;
  float hiddenY = 120;
  float duration = 0.3f;

  // The banner of the scene, or nullptr.
  static NameBanner* Find();
  // Restarts the slide-in from the hidden position.
  void PlayForward();
  // Slides back out from where it is.
  void PlayBackwards();

  template <class V> void Visit(V& v) {
    v("text", text);
    v("shownY", shownY);
    v("hiddenY", hiddenY);
    v("duration", duration);
  }

 private:
  void SlideTo(float y);
  Tweener tween_;
};

}  // namespace game
