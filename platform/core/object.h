// Base of every engine object (game objects and components). Each object owns a generation-checked slot,
// so weak references (Ref<T>) read as missing once it is destroyed, in O(1).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectHandle {
  uint32_t index = 0;  // 0 is null
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle GetHandle() const { return handle_; }
  // Unique for the whole process run; never reused.
  int64_t GetInstanceID() const { return instanceId_; }
  // Set once Destroy was requested; the object still exists until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }
  // Engine internal: marks the object as on its way out.
  void MarkDestroyRequested() { destroyRequested_ = true; }

  // Resolves a handle to its live object, or nullptr. Inline: the per-frame passes resolve handles by
  // the thousand.
  static Object* Resolve(ObjectHandle h) {
    if (h.index >= slotCount_) return ResolveOutOfRange(h);
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
  }
  // Asks the cache for the handle's slot ahead of a Resolve: a pass that resolves a batch of handles
  // asks for all their slots first, so the loads overlap.
  static void PrefetchSlot(ObjectHandle h) {
    if (h.index < slotCount_) __builtin_prefetch(&slots_[h.index]);
  }
  // How many objects have been destroyed since start: lets caches of handles skip a sweep when
  // nothing went.
  static uint64_t DestroyedCount();

 protected:
  friend class Engine;
  friend class GameObject;
  bool destroyRequested_ = false;

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  friend struct SlotTable;
  static Object* ResolveOutOfRange(ObjectHandle h);
  // The slot table's storage, kept here for the inline Resolve; slot 0 is the null handle's.
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;

  ObjectHandle handle_;
  int64_t instanceId_;
};

}  // namespace engine
