// Fades its sprite out over 12 s of real time and then removes its object. ActivateChangeColor starts
// the same fade on another object's ChangeColorAndUnmount; the message "Activate" starts one too (a
// template keeps the component disabled until a binding sends it).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class ChangeColorAndUnmount : public Behaviour {
  ENGINE_MESSAGES(ChangeColorAndUnmount, Behaviour, MessageHandler("Activate", &ChangeColorAndUnmount::Activate))

 public:
  static constexpr float kFadeSeconds = 12;
  Ref<SpriteRenderer> sprite;

  void OnEnable() override;
  // Starts another fade.
  void Activate();

  template <class V> void Visit(V&) {}

 private:
  Routine Fade();
};

class ActivateChangeColor : public Behaviour {
 public:
  Ref<ChangeColorAndUnmount> changeColor;
  void OnEnable() override;

  template <class V> void Visit(V& v) { v("changeColor", changeColor); }
};

}  // namespace game
