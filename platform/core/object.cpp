#include "platform/core/object.h"

#include "platform/core/engine_assert.h"

namespace engine {
struct SlotTable {
  std::vector<Object::Slot> slots{Object::Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> freeList;
  int64_t nextId = 1;
  uint64_t destroyed = 0;
  // Publishes the storage to the inline Resolve after the table grew.
  void Publish() {
    Object::slots_ = slots.data();
    Object::slotCount_ = static_cast<uint32_t>(slots.size());
  }
};

namespace {
SlotTable& Table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  auto& t = Table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
    t.Publish();
  }
  t.slots[index].object = this;
  handle_ = {index, t.slots[index].generation};
  instanceId_ = t.nextId++;
}

Object::~Object() {
  auto& t = Table();
  Slot& s = t.slots[handle_.index];
  s.object = nullptr;
  ++s.generation;
  t.freeList.push_back(handle_.index);
  ++t.destroyed;
}

uint64_t Object::DestroyedCount() { return Table().destroyed; }

Object* Object::ResolveOutOfRange(ObjectHandle h) {
  // Before the first object, even the null handle lands here.
  ENGINE_ASSERT(h.index == 0, "a handle that no object ever had");
  return nullptr;
}

}  // namespace engine
