// HealthBar: the bar above a character. Its horizontal scale is the health share; its first sprite
// renderer is tinted with the health colour. Its width follows the setting "HealthBarWidth".
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class SceneRegistry;

class HealthBar : public Behaviour {
 public:
  // The colour of a full, healthy bar.
  static constexpr Color kHealthy{0, 1, 0, 1};

  // The first sprite renderer among the bar's children (itself included), taken when the bar wakes.
  Ref<SpriteRenderer> spriteRenderer;

  // Horizontal scale of a full bar: half the setting "HealthBarWidth".
  float MaxSliderValue() const { return maxSliderValue; }

  // Scale x = clamp(current / max) × MaxSliderValue (0 reads as 0.001, max 0 as 1); tints the sprite.
  void SetHealth(float currentValue, float maxValue, Color color);
  // Width 0 hides the bar; any other width shows it at scale (width / 2, 0.15).
  void OnHealthBarSettingsChanged();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("spriteRenderer", spriteRenderer);
    v("maxSliderValue", maxSliderValue);
  }

 private:
  float maxSliderValue = 0.5f;
  Ref<SceneRegistry> registry_;
};

}  // namespace game
