// Component: a part of a GameObject, owned by it. Behaviour adds the enabled flag.
// Lifecycle, in the order the engine calls it: Awake (object active), OnEnable, Start (before the first
// tick), then Update / FixedUpdate / LateUpdate while enabled, OnDisable, OnDestroy.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/message.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Joint2D;
struct Collision2D;

enum TickFlags : uint8_t { kTickNone = 0, kTickUpdate = 1, kTickFixed = 2, kTickLate = 4 };
// Which physics callbacks a component class overrides (lets physics skip objects nobody listens on).
enum PhysicsCallbackFlags : uint8_t {
  kPhysicsNone = 0,
  kCollisionEnter = 1,
  kCollisionStay = 2,
  kCollisionExit = 4,
  kTriggerEnter = 8,
  kTriggerStay = 16,
  kTriggerExit = 32,
  kJointBreak = 64
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  // Components without an enabled flag are always enabled.
  virtual bool IsEnabled() const { return true; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  void SendMessage(std::string_view message) const;
  template <class P> void SendMessage(std::string_view message, P&& payload) const;

  // Message table of this class (see message.h); nullptr for classes without handlers.
  virtual const MessageTable* GetMessageTable() const { return nullptr; }
  static const MessageTable* StaticMessageTable() { return nullptr; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics and pointer callbacks (delivered to every component of the object).
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnJointBreak2D(Joint2D*) {}
  virtual void OnParticleCollision(GameObject*) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseDrag() {}
  // Called when the object's transform was changed by a parent change (engine modules use it).
  virtual void OnTransformParentChanged() {}
  // Called when a child was added to or removed from the object's transform, or the children reordered.
  virtual void OnTransformChildrenChanged() {}

  // Engine state.
  bool IsAwake() const { return awoken_; }
  bool IsStarted() const { return started_; }
  uint8_t TickMask() const { return tickMask_; }
  // Holds back (or gives back) some of this component's frame ticks while it has nothing to do on them;
  // it stays enabled and keeps its other ticks. A tick given back is called after the components that
  // registered for it before.
  void SetTicksPaused(uint8_t ticks, bool paused);
  uint8_t PhysicsCallbackMask() const { return physicsMask_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  friend class UpdateDispatcher;
  template <class T> friend T* CreateComponent();
  GameObject* gameObject_ = nullptr;
  uint8_t tickMask_ = kTickNone;
  uint8_t pausedTicks_ = kTickNone;
  uint8_t physicsMask_ = kPhysicsNone;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable called, OnDisable pending
  bool started_ = false;
  bool startQueued_ = false;
  int32_t dispatchSlot_[3] = {-1, -1, -1};
};

class Behaviour : public Component {
 public:
  bool IsEnabled() const override { return enabled_; }
  bool enabled() const { return enabled_; }
  // Calls OnEnable / OnDisable when the object is active; disabling does not stop routines.
  void SetEnabled(bool value);

  // Routines owned by this behaviour (see routine.h).
  RoutineHandle StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
  void StopRoutine(RoutineHandle h) { Routines::Stop(h); }
  void StopAllRoutines() { Routines::StopAll(this); }

 private:
  bool enabled_ = true;
};

// Which frame ticks a component class overrides.
template <class T> constexpr uint8_t TicksOf() {
  uint8_t m = kTickNone;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kTickUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kTickFixed;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kTickLate;
  return m;
}

template <class T> constexpr uint8_t PhysicsCallbacksOf() {
  using C = void (Component::*)(const Collision2D&);
  using K = void (Component::*)(Collider2D*);
  uint8_t m = kPhysicsNone;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), C>) m |= kCollisionEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), C>) m |= kCollisionStay;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit2D), C>) m |= kCollisionExit;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), K>) m |= kTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), K>) m |= kTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), K>) m |= kTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnJointBreak2D), void (Component::*)(Joint2D*)>) m |= kJointBreak;
  return m;
}

// The one way components are constructed (AddComponent, templates, clones).
template <class T> T* CreateComponent() {
  T* c = new T();
  static_cast<Component*>(c)->tickMask_ = TicksOf<T>();
  static_cast<Component*>(c)->physicsMask_ = PhysicsCallbacksOf<T>();
  return c;
}

}  // namespace engine
