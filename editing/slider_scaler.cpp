/*
 * Converts between an object's x scale and a slider fraction, in both directions. Init reads the
 * targets' present scales into the slider and subscribes Scale, which from then on writes each
 * slider movement back to the multi-selection or the single object. The targets last until the
 * component is disabled, while the subscription lasts until it is destroyed, so the two are
 * tracked separately.
 */
#include "editing/slider_scaler.h"

#include <charconv>
#include <cmath>

#include "characters/player.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/gunshot_weapon.h"

namespace game {

ENGINE_REGISTER_COMPONENT_AS(SliderScaler::Scaler, SliderScaler_Scaler);

namespace SliderScaler {

namespace {

// A gun's trigger zone works up to this size and no further.
constexpr float kTriggerZoneMaxSize = 1.4f;

float MassOf(const GameObject* g) {
  const auto* body = g ? g->GetComponent<Rigidbody2D>() : nullptr;
  return body ? body->mass() : 0;
}

// The shortest text that reads back as the same float.
std::string ShortFloat(float v) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built from the returned end pointer.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

// With minScale.x 0.5 and maxScale.x 2.5, an x scale of -1.5 gives (1.5 - 0.5) / 2 = 0.5. The
// absolute value makes mirrored objects read like unmirrored ones, and the range check avoids a
// division by zero.
float Scaler::FractionOf(const SelectableItem& item) {
  float range = item.maxScale.x - item.minScale.x;
  if (std::fabs(range) < 1e-6f) return 0;
  return (std::fabs(item.transform()->localScale().x) - item.minScale.x) / range;
}

// Inverse of FractionOf for x: value 0.5 in a range of 0.5 to 2.5 gives 1.5, or -1.5 when
// mirrored.
Vec3 Scaler::ScaleAt(const SelectableItem& item, float value, bool mirrored) {
  Vec3 s = item.minScale + (item.maxScale - item.minScale) * value;
  if (mirrored) s.x = -s.x;
  return s;
}

void Scaler::Init(SelectedContainer* container, GameObject* object, bool /*groupSelection*/) {
  Slider* s = slider.Get();
  if (!s) return;
  gameObject()->SetActive(true);
  selectedContainer = container;
  objectToScale = object;
  s->SetMinValue(0);
  s->SetMaxValue(1);
  s->SetWholeNumbers(false);

  if (container) {
    container->ClearNull();
    _defaultObjectsMass.clear();
    float sum = 0;
    int count = 0;
    for (const Ref<SelectableItem>& ref : container->selectedObjects) {
      SelectableItem* item = ref.Get();
      if (!item) continue;
      _defaultObjectsMass.push_back(MassOf(item->gameObject()));
      sum += FractionOf(*item);
      ++count;
    }
    // The mean of the fractions is set silently. Scale may still be subscribed from an earlier
    // Init, and a notification would resize items at 0.2 and 0.6 to 0.4 before the user touches
    // the slider.
    s->SetValueWithoutNotify(count > 0 ? sum / static_cast<float>(count) : 0);
  }
  if (object) {
    isFlip = object->transform()->localScale().x < 0;
    if (!object->GetComponent<Player>()) _defaultObjectMass = MassOf(object);
    if (auto* item = object->GetComponent<SelectableItem>()) s->SetValueWithoutNotify(FractionOf(*item));
  }

  // Once per slider, however often the tool is initialised.
  if (Slider* old = listened_.Get()) old->onValueChanged.Remove(this, &Scaler::Scale);
  s->onValueChanged.Add(this, &Scaler::Scale);
  listened_ = s;
  UpdateText();
}

void Scaler::Scale(float value) {
  if (selectedContainer) {
    ScaleMultipleObjects(value);
  } else {
    ScaleObject(value);
  }
}

void Scaler::ScaleObject(float value) {
  GameObject* object = objectToScale.Get();
  auto* item = object ? object->GetComponent<SelectableItem>() : nullptr;
  if (!item) return;
  // The sign is read again on each change, because the object may have been flipped since Init and
  // ScaleAt works from positive sizes.
  isFlip = object->transform()->localScale().x < 0;
  Vec3 scale = ScaleAt(*item, value, isFlip);
  object->transform()->SetLocalScale(scale);
  UpdateText();
  if (auto* gun = object->GetComponent<GunshotWeapon>())
    if (Collider2D* zone = gun->TriggerZone()) zone->SetEnabled(std::fabs(scale.x) <= kTriggerZoneMaxSize);
}

void Scaler::ScaleMultipleObjects(float value) {
  for (const Ref<SelectableItem>& ref : selectedContainer->selectedObjects) {
    SelectableItem* item = ref.Get();
    if (!item) continue;
    Transform* t = item->transform();
    // Taken before the new scale is written, since the shift below needs the difference.
    float oldSize = std::fabs(t->localScale().x);
    Vec3 scale = ScaleAt(*item, value, t->localScale().x < 0);
    t->SetLocalScale(scale);
    Vec3 p = t->position();
    // Each item moves vertically by its change in size: growing from 1 to 1.5 raises it by 0.5,
    // shrinking back lowers it by the same.
    t->SetPosition({p.x, p.y + std::fabs(scale.x) - oldSize, p.z});
  }
  // Unrounded here, unlike UpdateText: a slider value of 0.375 reads "37.5 %" rather than "38 %".
  if (Text* text = valueText.Get()) text->text = ShortFloat(slider ? slider->value() * 100 : 0) + " %";
}

void Scaler::UpdateText() {
  Text* text = valueText.Get();
  if (!text || !slider) return;
  text->text = std::to_string(Mathf::RoundToInt(slider->value() * 100)) + " %";
}

void Scaler::OnDisable() {
  // The slider listener stays subscribed; with both targets gone, Scale ends in ScaleObject, which
  // returns without an item.
  selectedContainer = nullptr;
  objectToScale = nullptr;
}

void Scaler::OnDestroy() {
  if (Slider* s = listened_.Get()) s->onValueChanged.Remove(this, &Scaler::Scale);
}

}  // namespace SliderScaler
}  // namespace game
