// Weapon: base of the hand-held weapons and effect tools. Knows its holder, the points it can be held
// by, and the colliders its shots pass through.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/damage/game_entity.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace engine {
class Collider2D;
}

namespace game {

class Player;

class Weapon : public GameEntity {
 public:
  // Seconds within which a second press selects the weapon.
  static constexpr float kDoublePressSeconds = 0.5f;

  // What the editing layer does for weapons; it fills these in when the scene registry wakes.
  struct Hooks {
    // Selects the object as the editing layer's selection (action bar, preview, highlight).
    std::function<void(GameObject*)> select;
    // Ends the auto-attack switch of a gun's selection, and with it the gun's own aiming.
    std::function<void(GameObject*)> endAutoAttack;
    // Raises the activate event of the object's selection.
    std::function<void(GameObject*)> activate;
    // Lets the camera pan and zoom again while an effect tool is out (a second finger came down).
    std::function<void()> releaseCameraBlocker;
  };
  static inline Hooks hooks;

  // The character holding the weapon, or none while it lies loose.
  Ref<game::Player> Player;
  // Colliders its shots pass through. Callers may hand it a list of their own; firearms empty it after
  // each shot.
  std::shared_ptr<std::vector<Ref<Collider2D>>> ignoreCollision = std::make_shared<std::vector<Ref<Collider2D>>>();
  // Points in the weapon's local space (x and y count).
  std::vector<Vec3> HoldingPositions;
  bool beingHeldByGripper = false;
  // The first press of a double press was seen and its window is open.
  bool clickedOnce = false;

  virtual void Fire() {}
  // An effect tool's end by a second finger: with two or more touches down, lets the camera pan and zoom
  // again and destroys the tool's object. True when it ended.
  bool EndedBySecondFinger();
  // The first press opens a kDoublePressSeconds window; a second press within it selects the weapon.
  // Presses over the user interface are ignored.
  void OnMouseDown() override;
  // The x and y of the holding position nearest to the world point, in local space, with the squared
  // local distance in distance; (0, 0) and the largest finite float without holding positions.
  Vec2 GetNearestLocalHoldingPoint(Vec2 worldPoint, float& distance) const;

  template <class V> void Visit(V& v) {
    GameEntity::Visit(v);
    v("HoldingPositions", HoldingPositions);
  }

 private:
  Routine CloseDoublePress();
  RoutineHandle doublePress_;
};

}  // namespace game
