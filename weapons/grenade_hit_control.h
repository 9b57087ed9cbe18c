// GrenadeHitControl: the dark marks a blast leaves on the map. Rays go out round the blast point on
// the layer "Ignore Raycast" (where map ground and walls lie); each solid hit gets one mark that stays
// fully dark for a while, fades over 9 s and is gone after 10 s.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class GrenadeHitControl : public Behaviour {
 public:
  int raycastCount = 32;
  // One mark, with a sprite renderer.
  Ref<GameObject> mark;

  // Rays of length radius, the first straight up, then clockwise, evenly spaced.
  void Exploded(Vec2 position, float radius);
  // One mark at the point, scaled to radius and turned at random.
  void SpawnBlood(Vec2 pos, float radius);

  template <class V> void Visit(V& v) {
    v("raycastCount", raycastCount);
    v("mark", mark);
  }
};

}  // namespace game
