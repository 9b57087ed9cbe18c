// SharpOnAllSidesBehaviour: a blade that cuts on every side by sawing. While its tip moves faster than
// MinSpeed, every soft enough item overlapping SharpCollider is bound to it by a weak friction joint
// and passes through it; a slow blade stiffens the bindings; an item that stops overlapping is let go.
// A new binding sends "Stabbed" to the item and "Lodged" to the blade, as a stab does.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/stabbing/guid.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/component.h"
#include "platform/physics/friction_joint2d.h"

namespace game {

class SharpOnAllSidesBehaviour : public Behaviour {
 public:
  struct SoftConnection {
    Ref<FrictionJoint2D> joint;
    Ref<PhysicalItem> phys;
    Ref<Collider2D> coll;
    bool shouldBeDeleted = false;
  };

  static constexpr int kBufferSize = 16;
  // Joint limits while the blade saws.
  static constexpr float kSawingStrength = 10;
  // Joint limits of bindings restored from a save, until the next physics step.
  static constexpr float kRestoredStrength = 2;

  Ref<PhysicalItem> PhysicalBehaviour;
  Ref<Collider2D> SharpCollider;
  float ConnectionStrength = 300;
  float MinSpeed = 10;
  float MinSoftness = 0.5f;
  // Point in the blade body's local space whose speed decides cutting.
  Vec2 Tip{0, 1};
  uint32_t LayerMask = 0xffffffffu;
  std::vector<Guid> SerialisableVictims;
  std::array<Collider2D*, kBufferSize> buffer{};
  int32_t bufferLength = 0;
  // One binding per bound item, in the order they were made.
  std::vector<std::shared_ptr<SoftConnection>> softConnections;

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ProcessSoftConnections(bool shouldSaw, float connectionStrength);
  // Binds one item; announce false binds silently (restoring after a load).
  void SoftConnect(PhysicalItem* otherPhys, Collider2D* coll, float connectionStrength, bool announce = true);
  // The point of SharpCollider nearest to coll.
  Vec2 GetHitPoint(const Collider2D* coll) const;
  SoftConnection* FindConnection(const PhysicalItem* phys) const;

  void OnBeforeSerialise();
  void OnAfterDeserialise(const std::vector<GameObject*>& objects);

  template <class V> void Visit(V& v) {
    v("SharpCollider", SharpCollider);
    v("ConnectionStrength", ConnectionStrength);
    v("MinSpeed", MinSpeed);
    v("MinSoftness", MinSoftness);
    v("Tip", Tip);
    v("LayerMask", LayerMask);
    v("SerialisableVictims", SerialisableVictims);
  }

 private:
  // Lets the binding's item collide with the blade again and removes its joint.
  void Release(SoftConnection& connection);
  void ReleaseAll();
};

}  // namespace game
