// Syringe: a knife that applies its effect once, on the first body segment it lodges in, and then
// empties its visible liquid.
#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/routine.h"
#include "weapons/knife.h"

namespace game {

class Syringe : public Knife {
 public:
  // The damage handed to the segment's knife entry; the effect replaces it.
  static constexpr float kInjectDamage = 20;
  // The liquid's x scale lost per step, and the game seconds between steps.
  static constexpr float kEmptyStep = 0.08f;
  static constexpr float kEmptyStepSeconds = 0.5f;

  std::shared_ptr<AudioClip> syringeClip;  // played once the syringe is empty
  std::shared_ptr<AudioClip> liquidSound;  // played while it empties
  Ref<GameObject> liquid;                  // its x scale shows the liquid left
  std::shared_ptr<Sprite> previewSprite;   // the selected item's preview

  // Injects the segment's character (the effect, once) and starts emptying.
  void Lodged(const Stabbing& stab) override;
  bool IsEmptying() const { return Routines::IsRunning(c); }

  template <class V> void Visit(V& v) {
    Knife::Visit(v);
    v("syringeClip", syringeClip);
    v("liquidSound", liquidSound);
    v("liquid", liquid);
    v("previewSprite", previewSprite);
  }

 private:
  Routine StartEmptySyringe();

  RoutineHandle c;
};

}  // namespace game
