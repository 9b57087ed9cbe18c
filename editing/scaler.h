// Scaler: the on-screen scale handle. Follows the single object or the multi-selection every frame and,
// while the pointer drags on its collider, grows or shrinks the target by scaleSpeed × (dx + dy) screen
// pixels, clamped to [minScale, maxScale]; masses, a character's health and strength and a ready-made
// vehicle's properties follow the new size.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game {

class SelectedContainer;

class Scaler : public Behaviour {
 public:
  // Scale change per pixel of pointer movement.
  float scaleSpeed = 1;
  float minScale = 1;
  float maxScale = 2;
  // Pointer position at the previous drag frame; zero stands for none.
  Vec3 lastMousePosition;
  Ref<GameObject> objectToScale;
  Ref<SelectedContainer> selectedContainer;
  // Body mass of the single object when the handle started.
  float _defalultObjectMass = 0;
  // Body mass of each selected item when the handle started (0 without a body).
  std::vector<float> _defaultObjectsMass;

  // Scales the multi-selection by d (each item within the handle's limits).
  void ScaleMultipleObjects(float d);
  // Scales the single object by d; a vehicle part of a group keeps its first connection point in place.
  void ScaleObject(float d);

  void Start() override;
  void Update() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  template <class V> void Visit(V& v) {
    v("scaleSpeed", scaleSpeed);
    v("minScale", minScale);
    v("maxScale", maxScale);
    v("objectToScale", objectToScale);
    v("selectedContainer", selectedContainer);
  }

 private:
  // The multi-selection while it has members, else nullptr.
  SelectedContainer* MultiSelection() const;
  // Clamps to [minScale, maxScale]; a reversed pair counts as its ordered range.
  float Limit(float v) const;
  // Applies one drag step at the screen point.
  void DragTo(Vec3 pointer);
};

}  // namespace game
