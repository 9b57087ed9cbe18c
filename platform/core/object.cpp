#include "platform/core/object.h"

#include "platform/core/engine_assert.h"

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
  std::vector<uint32_t> freeList;
  int64_t nextId = 1;
  uint64_t destroyed = 0;
};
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

Object* Object::Resolve(ObjectHandle h) {
  auto& t = Table();
  if (h.index == 0) return nullptr;
  if (!ENGINE_VERIFY(h.index < t.slots.size(), "a handle that no object ever had")) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace engine
