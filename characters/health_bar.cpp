/*
 * Turns the width setting and a health value into the bar's horizontal scale. Enabling the bar
 * subscribes it to the scene registry's settings event and applies the setting at once. That fixes
 * the full-bar scale, which SetHealth then multiplies by the health share.
 */
#include "characters/health_bar.h"

#include <algorithm>

#include "foundation/registry/scene_registry.h"
#include "foundation/settings/settings_keys.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HealthBar);

namespace {
constexpr float kBarHeight = 0.15f;
}

void HealthBar::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
}

void HealthBar::OnEnable() {
  registry_ = SceneRegistry::Current();
  if (registry_) registry_->OnHPBarSettingsChanged.Add(this, &HealthBar::OnHealthBarSettingsChanged);
  OnHealthBarSettingsChanged();
}

void HealthBar::OnDisable() {
  // Removal goes through the registry remembered in OnEnable, so it reaches the one that was
  // subscribed to.
  if (registry_) registry_->OnHPBarSettingsChanged.Remove(this, &HealthBar::OnHealthBarSettingsChanged);
  registry_.Reset();
}

void HealthBar::OnHealthBarSettingsChanged() {
  float width = SaveStore::Load(SettingsKeys::HealthBarWidth);
  if (width == 0) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  transform()->SetLocalScale({width * 0.5f, kBarHeight, 0});
  maxSliderValue = width * 0.5f;
}

void HealthBar::SetHealth(float currentValue, float maxValue, Color color) {
  float current = currentValue == 0 ? 0.001f : currentValue;
  float max = maxValue == 0 ? 1.f : maxValue;
  // With width 1, health 50 of 200 gives 0.25 × 0.5 = 0.125; negative health clamps to 0.
  float ratio = std::clamp(current / max, 0.f, 1.f);
  transform()->SetLocalScale({ratio * maxSliderValue, kBarHeight, 1});
  if (!spriteRenderer) spriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
  if (SpriteRenderer* r = spriteRenderer.Get()) r->color = color;
}

}  // namespace game
