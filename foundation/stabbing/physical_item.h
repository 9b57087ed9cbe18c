// PhysicalItem: the stabbing component of a body. A Sharp item that strikes a soft item fast enough,
// tip first along one of its sharp axes, lodges in it with a slider joint (a Penetration) held by a
// friction motor; it is released when it slides out past a loose end or its victim disappears.
// Messages: "Stabbed" (Stabbing) to the victim and "Lodged" (Stabbing) to the stabber when a stab
// lodges; "Dislodged" (the Penetration) to the stabber and "Unstabbed" (Stabbing) to the victim when it
// is released. A joint that breaks by force sends nothing.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/stabbing/guid.h"
#include "foundation/stabbing/sharp_axis.h"
#include "foundation/stabbing/stabbing.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/slider_joint2d.h"

namespace game {

class PhysicalItem : public Behaviour {
 public:
  // One lodged stab, shared by the stabber's penetrations and the victim's victimPenetrations.
  struct Penetration {
    Ref<PhysicalItem> Stabber;
    Ref<PhysicalItem> Victim;
    Ref<SliderJoint2D> Joint;
    // Scaled seconds since the stab lodged.
    float Duration = 0;
    SharpAxis Axis;
    // Victim-side colliders whose collision with the stab collider is ignored for this stab.
    std::vector<Ref<Collider2D>> RelevantColliders;
    // The entry point in the victim's local space.
    Vec2 CurrentConnectedAnchor;
    bool Active = false;

    // Unit vector of the joint's slide angle.
    Vec2 GetDirection() const;
    // The entry point in world space.
    Vec2 GetPoint() const;
    float GetCurrentDepth() const;
  };
  using PenetrationRef = std::shared_ptr<Penetration>;

  struct ColliderBoolPair {
    bool Active = false;
    Ref<Collider2D> Coll;
  };

  enum class LimitState { Inside = 0, BelowLower = 1, BeyondUpper = 2, EqualLimits = 3 };

  static constexpr int kContactBufferSize = 8;
  static constexpr int kCollisionStayBufferSize = 8;

  std::vector<SharpAxis> SharpAxes;
  float StabReleaseSpeedModifier = 1;
  float LooseEndSize = 0.49f;
  int32_t MaximumStabVictims = 64;
  float SharpForceThresholdMultiplier = 1;
  float LodgeStrengthMultiplier = 1;
  float Softness = 0;
  uint32_t stabWoundCount = 0;
  Ref<Rigidbody2D> rigidbody;
  bool Sharp = false;
  // Non-trigger colliders of the object and its active descendants; the first is the stab collider.
  std::vector<Ref<Collider2D>> colliders;
  std::vector<Ref<Collider2D>> ignoredColliders;
  std::vector<PenetrationRef> penetrations;
  std::vector<Ref<PhysicalItem>> beingStabbedBy;
  std::vector<PenetrationRef> victimPenetrations;
  // Save form, one element per penetration.
  std::vector<Guid> serialisable_victims;
  std::vector<float> serialisable_durations;
  std::vector<SharpAxis> serialisable_axes;
  std::vector<Vec2> serialisable_anchors;
  std::vector<bool> serialisable_active;
  std::array<std::shared_ptr<ColliderBoolPair>, kCollisionStayBufferSize> onCollisionStayBuffer{};
  // Shared by all items: the points of the contact being handled.
  static std::vector<ContactPoint2D>& contactBuffer();
  // Explosions skip items where this is false.
  bool shouldReactToWorld = true;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Both tick only while a stab is lodged (see TickWhileLodged).
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;
  void OnJointBreak2D(Joint2D* joint) override;

  void HandleStabbing(const Collision2D& collision, const ContactPoint2D& contact);
  bool IsPointNearLooseSharpEnd(Vec2 point) const;
  void DoStab(PhysicalItem* victim, const SharpAxis& axis, const PenetrationRef& pen);
  void HandleStabRelease(const PenetrationRef& pen);
  LimitState GetCustomLimitState(const Penetration& pen) const;
  void DestroyStabJoint(const PenetrationRef& pen);
  void UndoPenetrationNoCollision(Penetration& pen);
  // World position of the axis's loose end; (0, 0) and an error line without one.
  Vec2 GetSharpEnd(const SharpAxis& axis) const;
  bool TryGetFreeCollisionBufferIndex(int& index) const;
  // The stab collider (first of colliders), or nullptr.
  Collider2D* StabCollider() const;

  // Save hooks: fill the save arrays from penetrations / rebuild penetrations from them.
  void OnBeforeSerialise();
  void OnAfterDeserialise(const std::vector<GameObject*>& objects);

  // Minimum relative speed (m/s) of a stab at SharpForceThresholdMultiplier 1.
  static float StabSpeedThreshold();
  // The enabled items of the scene registry (a fresh copy, in its order); empty without a registry.
  static std::vector<Ref<PhysicalItem>> InWorld();

  template <class V> void Visit(V& v) {
    v("SharpAxes", SharpAxes);
    v("StabReleaseSpeedModifier", StabReleaseSpeedModifier);
    v("LooseEndSize", LooseEndSize);
    v("MaximumStabVictims", MaximumStabVictims);
    v("SharpForceThresholdMultiplier", SharpForceThresholdMultiplier);
    v("LodgeStrengthMultiplier", LodgeStrengthMultiplier);
    v("Softness", Softness);
    v("Sharp", Sharp);
    v("serialisable_victims", serialisable_victims);
    v("serialisable_durations", serialisable_durations);
    v("serialisable_axes", serialisable_axes);
    v("serialisable_anchors", serialisable_anchors);
    v("serialisable_active", serialisable_active);
    v("shouldReactToWorld", shouldReactToWorld);
  }

 private:
  // Holds back the fixed and late ticks while nothing is lodged; a stab gives them back.
  void TickWhileLodged() { SetTicksPaused(kTickFixed | kTickLate, penetrations.empty()); }
  // The axis turned into world space with scale.
  Vec2 WorldAxis(const SharpAxis& axis) const;
  // Takes the penetration out of its victim's lists and count.
  static void ForgetVictim(Penetration& pen);
  // The colliders a stab into the victim ignores: those under the victim's spawned object.
  void CollectVictimColliders(const PhysicalItem* victim, std::vector<Collider2D*>& out) const;
  Ref<Transform> registeredTransform_;
};

}  // namespace game
