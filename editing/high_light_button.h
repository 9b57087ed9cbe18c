// A button's selection image: shown or hidden on demand, or flashed briefly after a press.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"

namespace game {

class HighLightButton : public Behaviour {
  ENGINE_MESSAGES(HighLightButton, Behaviour,
                  MessageHandler("SetHighLight",
                                 static_cast<void (HighLightButton::*)()>(&HighLightButton::SetHighLight)))

 public:
  static constexpr float kFlashSeconds = 0.1f;

  Ref<Image> selectImage;

  // Shows or hides the object of selectImage.
  void SetHighLight(bool active);
  // Shows selectImage for kFlashSeconds of real time, then hides it (bound to a button's click).
  void SetHighLight();

  template <class V> void Visit(V& v) { v("selectImage", selectImage); }

 private:
  Routine Flash();
  RoutineHandle flash_;
};

}  // namespace game
