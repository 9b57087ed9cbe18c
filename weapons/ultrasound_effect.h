// UltraSoundEffect: a special character's built-in wave. While its object is on, the wave widens every
// half second of game time and knocks down and hurts every character with a segment inside it, except
// its owner and the owner's team when friendly fire spares them; past maxRadius it starts again.
#pragma once
#include "characters/monster_weapon.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/physics/circle_collider2d.h"

namespace game {

class Player;

class UltraSoundEffect : public Behaviour, public MonsterWeapon {
 public:
  static constexpr float kGrowth = 0.4f;       // the wave's growth per step
  static constexpr float kStepSeconds = 0.5f;  // game seconds between steps
  static constexpr float kDamage = 10;         // per character and step
  static constexpr float kRingGrowth = 0.05f;  // the ring's pulse per step, back to 0 above kRingMax
  static constexpr float kRingMax = 0.5f;

  float Radius = 0;              // the wave's current radius
  Ref<game::Player> player;      // the owner; without one the wave hurts nobody
  Ref<CircleCollider2D> circle;  // the pulsing ring
  Ref<GameObject> wave;          // drawn at the wave's radius (its x and y scale); optional
  int32_t maxRadius = 0;
  bool isActive = false;

  bool IsActive() const override { return isActive; }
  void Activate() override;
  void Deactivate() override;
  // The owner and its team are spared by the wave itself.
  void IgnoreCollision(const std::vector<Ref<Collider2D>>&) override {}

  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("Radius", Radius);
    v("player", player);
    v("circle", circle);
    v("wave", wave);
    v("maxRadius", maxRadius);
  }

 private:
  Routine Fire();
  void Grow();
  void Hit();

  RoutineHandle c;
};

}  // namespace game
