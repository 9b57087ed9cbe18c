// The circle shown around the selected fighters while their auto-attack range is edited. Follows the
// first remaining target late in each frame and scales its picture to that fighter's range.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game {

class AutoAttackRange : public Behaviour {
 public:
  Ref<Transform> infoImage;
  float radiusMultiplier = 1;
  std::vector<Ref<GameObject>> Target;
  Vec3 scale{1, 1, 1};
  // Tint of the circle on the second map.
  Color secondColor = Color::white();

  void AttachTarget(GameObject* target);
  void AttachTarget(const std::vector<Component*>& targets);
  // Sets the auto-attack range of every remaining character target and its selection item.
  void ChangeRange(float value);

  void Start() override;
  void LateUpdate() override;

  template <class V> void Visit(V& v) {
    v("infoImage", infoImage);
    v("radiusMultiplier", radiusMultiplier);
    v("scale", scale);
    v("secondColor", secondColor);
  }
};

}  // namespace game
