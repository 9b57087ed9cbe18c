// CanvasGroup: alpha and input switches for a whole subtree of the user interface.
#pragma once
#include "platform/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the walk up: groups above this one do not apply.
  bool ignoreParentGroups = false;

  // Product of the alphas of the enabled groups on the object and its ancestors.
  static float AlphaOf(const GameObject* g);
  // False when an enabled group on the object or above it turns raycasts off.
  static bool BlocksRaycasts(const GameObject* g);
  // False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject* g);

  template <class V> void Visit(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }
};

}  // namespace engine
