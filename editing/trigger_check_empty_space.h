// TriggerCheckEmptySpace: a trigger box that reports whether any collider overlaps it.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/physics/collider2d.h"

namespace game {

class TriggerCheckEmptySpace : public Behaviour {
 public:
  Vec3 size;
  // The colliders inside now.
  std::vector<Ref<Collider2D>> colliders;

  // Stores size, adds a trigger box to the object and scales the object to size.
  void Init(Vec3 boxSize);
  bool IsColliding() const { return !colliders.empty(); }

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  template <class V> void Visit(V& v) { v("size", size); }
};

}  // namespace game
