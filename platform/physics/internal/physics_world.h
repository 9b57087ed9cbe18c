// The Box2D world behind the physics components: one per engine run, created on first use, dropped on
// Engine::Reset. Steps once per fixed step, syncs transforms both ways and delivers contact, trigger and
// joint-break callbacks after the step.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/internal/continuous_sweep.h"

namespace engine {
class Rigidbody2D;
class Collider2D;
class Joint2D;
}  // namespace engine

namespace engine::physics {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Hash of the local poses and identities of a transform and its ancestors (changes whenever its world
// pose may have changed). Built root first: a child's hash is its parent's extended by ExtendPoseHash.
uint64_t PoseHash(const Transform* t, int* depth = nullptr);
uint64_t ExtendPoseHash(uint64_t parentHash, const Transform* t);
// Hash of the transforms from t up to, not including, stop.
uint64_t ChainHash(const Transform* t, const Transform* stop);
// The frame of a body: world position and rotation of its transform, no scale.
Affine2D BodyFrame(const Transform* t);

// Whether a collider of the body touches other (or, when other is null, a collider on the layers).
bool BodyTouching(const Rigidbody2D* rb, const Collider2D* other, uint32_t layerMask);

// A Box2D body: a Rigidbody2D's, or the own static body of a collider without one. What the per-step
// passes read and write of every body comes first, on the record's first cache line.
struct alignas(64) BodyData {
  b2Body* body = nullptr;
  Transform* transform = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  uint64_t poseHash = 0;
  int depth = 0;
  // Pending MovePosition / MoveRotation.
  bool movePosition = false, moveRotation = false;
  bool inMovers = false;  // listed in the world's movers for this step
  // A MoveRotationToward: moveAngle is worked out from these as the step begins.
  bool moveToward = false;
  float moveTargetDegrees = 0, moveShare = 0;
  float moveAngle = 0;
  float savedAngularVelocity = 0;
  b2Vec2 velocityBeforeStep{0, 0};  // of a rigidbody, as the last step began (a move gives it back)
  // Second line: read by the pose check of every body, the rest only now and then.
  std::vector<Collider2D*> nestedColliders;  // those of colliders on a transform below the body's
  std::vector<Collider2D*> colliders;
  b2Vec2 moveTarget{0, 0};
  int index = -1;  // slot in the world's body list
  Collider2D* staticOwner = nullptr;
  b2Joint* constraintJoint = nullptr;  // pins frozen axes to the world
};

struct ColliderData {
  std::vector<b2Fixture*> fixtures;
  BodyData* attached = nullptr;
  std::unique_ptr<BodyData> ownBody;
  Affine2D shapeMatrix;    // collider frame → body frame the shapes were built with
  uint64_t chainHash = 0;  // of the transforms between the collider and its body
  uint32_t id = 0;         // stable for the collider's lifetime
  std::vector<uint32_t> ignored;
  // Callback receivers on the collider's object and its body's object (self | body), and on each.
  uint8_t receiverMask = 0, receiverMaskSelf = 0, receiverMaskBody = 0;
  // What the masks were worked out for: ComponentChangeCount() then, and the body attached then.
  uint64_t receiverChanges = UINT64_MAX;
  const BodyData* receiverBody = nullptr;
};

struct JointData {
  b2Joint* joint = nullptr;
  bool pending = false;  // waiting in the world's build list
  bool broken = false;
  int breakIndex = -1;  // slot in the world's breakable list
};

// Collects convex pieces of a collider in its body's frame.
struct ShapeBuilder {
  Affine2D matrix;  // collider local → body frame
  struct Piece {
    enum Kind { Polygon, Circle, Chain } kind;
    std::vector<b2Vec2> points;  // polygon or chain vertices, circle centre
    float radius = 0;
    bool loop = false;  // closed chain
  };
  std::vector<Piece> pieces;
  float ScaleFactor() const;  // largest absolute axis scale of the matrix
  // Points in the collider's local frame; concave outlines are split into convex pieces.
  void AddPolygon(const std::vector<Vec2>& localPoints);
  // Outlines combined even-odd: one inside another cuts a hole.
  void AddPolygonPaths(const std::vector<std::vector<Vec2>>& localPaths);
  void AddConvex(const Vec2* localPoints, int count);
  void AddCircle(Vec2 localCentre, float localRadius);
  void AddChain(const std::vector<Vec2>& localPoints, bool loop);
};

class PhysicsWorld : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  // The world; created (with its step system and reset hook) on first use.
  static PhysicsWorld& Get();
  // The world if it exists, else nullptr (queries on an empty engine).
  static PhysicsWorld* Current();

  b2World& World() { return world_; }
  b2Body* Ground() { return ground_; }

  void AddBody(BodyData* b);
  void RemoveBody(BodyData* b);
  // Bodies with a pending MovePosition / MoveRotation.
  void AddMover(BodyData* b);
  void QueueJoint(Joint2D* j);
  // Lists a built joint for the break check (or refreshes its thresholds), or takes it off the list.
  void SetBreakable(Joint2D* j, bool breakable);
  // Builds joints that wait for their bodies (before a step, or before a joint is read).
  void BuildPendingJoints();

  // Collision filtering.
  bool IsIgnored(uint32_t a, uint32_t b) const;
  void SetIgnored(Collider2D* a, Collider2D* b, bool ignore);
  void ForgetCollider(Collider2D* c);
  void RefilterAll();
  uint32_t& LayerMaskOf(int layer) { return layerMasks_[static_cast<size_t>(layer) & 31]; }

  // Receivers of the callbacks on a collider's objects (cached, refreshed when components change).
  static uint8_t ReceiverMask(Collider2D* c);

  // A collider joined or left a body: the stay listeners are found again before the next collection.
  void CollidersChanged() { stayListenersDirty_ = true; }

  void Step(float dt);

  // b2ContactFilter / b2ContactListener / b2DestructionListener
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;
  void SayGoodbye(b2Joint* j) override;
  void SayGoodbye(b2Fixture*) override {}

 private:
  PhysicsWorld();
  ~PhysicsWorld() override;
  static void Reset();

  enum class EventKind : uint8_t {
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    TriggerEnter,
    TriggerStay,
    TriggerExit
  };
  struct ContactEvent {
    EventKind kind;
    Ref<Collider2D> a, b;
    b2Contact* contact = nullptr;  // enter only, valid until the first callback runs
    Vec2 relativeVelocity;         // vB − vA at the first point
    int pointCount = 0;
    ContactPoint2D points[Collision2D::kMaxContacts];  // normals from A toward B
  };

  void PushTransforms();
  void RecordVelocities();
  void ApplyMoves(float dt);
  void FinishMove(BodyData* b);
  void FinishMovesAndWriteBack();
  void FindStayListeners();
  void CollectStays();
  // The joints whose reaction in the step just taken breaks them (read right after the step), and
  // their breaking: the excess impulse back on the bodies, then the joint gone.
  void FindBreaks(float dt);
  void BreakJoints();
  void FillPoints(b2Contact* c, ContactEvent& e) const;
  void DeliverEvent(const ContactEvent& e);
  void DeliverCollision(const ContactEvent& e, bool sideA, uint8_t bit);
  void DeliverTrigger(const ContactEvent& e, bool sideA, uint8_t bit);

  b2World world_;
  b2Body* ground_ = nullptr;
  std::vector<BodyData*> bodies_;
  bool bodyOrderDirty_ = false;
  // Transform::PhysicsEpoch() after the last write-back: while it holds, every body's pose hash is current.
  uint64_t syncedEpoch_ = UINT64_MAX;
  // A static body below another transform may have been carried along by the write-back.
  bool staticChildren_ = false;
  std::vector<BodyData*> movers_;
  ContinuousSweep continuous_;  // the bodies with continuous collision
  std::vector<Ref<Joint2D>> pendingJoints_;
  std::vector<Ref<Joint2D>> buildScratch_;
  // What the break check reads each step, kept together so it touches no component.
  struct Breakable {
    Joint2D* owner;
    b2Joint* joint;
    float breakForce, breakTorque;
  };
  std::vector<Breakable> breakable_;
  struct Breaking {
    Joint2D* owner;
    b2Joint* joint;
    b2Vec2 excess;  // impulse beyond breakForce, given back to the bodies
  };
  std::vector<Breaking> breaking_;
  std::vector<Ref<Joint2D>> broken_;
  std::unordered_set<uint64_t> ignoredPairs_;
  std::array<uint32_t, 32> layerMasks_;
  bool inStep_ = false;
  bool sweepStep_ = false;  // in the step of no time that finds the swept bodies' contacts
  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> stays_;
  // The colliders (with their bodies, in body order) whose objects take a stay callback; found again
  // whenever a body, a collider or any object's components changed.
  struct StayListener {
    BodyData* body;
    Collider2D* collider;
  };
  std::vector<StayListener> stayListeners_;
  bool stayListenersDirty_ = true;
  uint64_t stayListenersComponents_ = 0;  // ComponentChangeCount() when they were found
  std::vector<b2Contact*> begun_;
  int systemToken_ = 0;
};

}  // namespace engine::physics
