// The scale slider of the action bar: its value from 0 to 1 maps linearly onto each object's own
// scale range (the SelectableItem's minScale to maxScale). Sizes only: masses and health stay.
#pragma once
#include <string>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class SelectableItem;
class SelectedContainer;

namespace SliderScaler {

class Scaler : public Behaviour {
 public:
  Ref<Slider> slider;
  Ref<Text> valueText;
  // The multi-selection being scaled; none for a single object.
  Ref<SelectedContainer> selectedContainer;
  Ref<GameObject> objectToScale;
  // Body mass of the single object when the slider was initialised.
  float _defaultObjectMass = 0;
  // Body mass of each selected item when the slider was initialised (0 without a body).
  std::vector<float> _defaultObjectsMass;
  // The single object is mirrored (negative x scale).
  bool isFlip = false;

  // Shows the slider for the multi-selection and/or the single object and sets it to the target's
  // fraction of its range (the single object's when both are given). groupSelection is not read.
  void Init(SelectedContainer* selectedContainer, GameObject* objectToScale, bool groupSelection);
  // The slider's listener: scales the multi-selection when one is set, else the single object.
  void Scale(float value);
  // valueText = the slider's value as a whole percentage, e.g. "37 %".
  void UpdateText();

  // Forgets both targets.
  void OnDisable() override;
  void OnDestroy() override;

  // (|x scale| - minScale.x) / (maxScale.x - minScale.x) of the item's object; 0 for an empty range.
  static float FractionOf(const SelectableItem& item);
  // minScale + (maxScale - minScale) × value componentwise, x negated when mirrored.
  static Vec3 ScaleAt(const SelectableItem& item, float value, bool mirrored);

  template <class V> void Visit(V& v) {
    v("slider", slider);
    v("valueText", valueText);
  }

 private:
  void ScaleObject(float value);
  void ScaleMultipleObjects(float value);
  // The slider this tool listens to (removed again on destroy).
  Ref<Slider> listened_;
};

}  // namespace SliderScaler
}  // namespace game
