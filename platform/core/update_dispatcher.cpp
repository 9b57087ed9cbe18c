/*
 * Keeps one list of component pointers per tick and calls its entries in registration order. Each
 * component stores its own index in each list, with -1 for absent, so removal needs no search.
 * Removal only blanks the entry; the gaps are closed once no pass is walking that list, so
 * callbacks can register and unregister components without shifting entries under the loop.
 */
#include "platform/core/update_dispatcher.h"

#include "platform/core/engine_assert.h"

namespace engine {
namespace {
struct List {
  std::vector<Component*> items;
  int running = 0;
  bool holes = false;
};
List& Lists(int i) {
  static List lists[3];
  return lists[i];
}
constexpr uint8_t kMask[3] = {kTickUpdate, kTickFixed, kTickLate};

}  // namespace

// Slides the live entries down in order and rewrites their slots: [A, null, C] becomes [A, C], and
// C's slot goes from 2 to 1. It does nothing during a pass, because moving entries would make the
// loop skip some; Run calls it again at the end.
void UpdateDispatcher::Compact(int tick) {
  List& l = Lists(tick);
  if (l.running || !l.holes) return;
  size_t w = 0;
  for (size_t r = 0; r < l.items.size(); ++r) {
    if (!l.items[r]) continue;
    l.items[w] = l.items[r];
    l.items[w]->dispatchSlot_[tick] = static_cast<int32_t>(w);
    ++w;
  }
  l.items.resize(w);
  l.holes = false;
}

void UpdateDispatcher::Add(Component* c, int tick) {
  if (c->dispatchSlot_[tick] >= 0) return;
  List& l = Lists(tick);
  c->dispatchSlot_[tick] = static_cast<int32_t>(l.items.size());
  l.items.push_back(c);
}

void UpdateDispatcher::Remove(Component* c, int tick) {
  int32_t slot = c->dispatchSlot_[tick];
  if (slot < 0) return;
  List& l = Lists(tick);
  ENGINE_ASSERT(static_cast<size_t>(slot) < l.items.size() && l.items[slot] == c,
                "a component's dispatch slot names another component");
  l.items[slot] = nullptr;
  l.holes = true;
  c->dispatchSlot_[tick] = -1;
  Compact(tick);
}

void UpdateDispatcher::Register(Component* c) {
  for (int t = 0; t < 3; ++t)
    if (c->tickMask_ & ~c->pausedTicks_ & kMask[t]) Add(c, t);
}

void UpdateDispatcher::Unregister(Component* c) {
  for (int t = 0; t < 3; ++t) Remove(c, t);
}

void UpdateDispatcher::Refresh(Component* c) {
  for (int t = 0; t < 3; ++t) {
    if (!(c->tickMask_ & kMask[t])) continue;
    if (c->pausedTicks_ & kMask[t]) Remove(c, t);
    else Add(c, t);
  }
}

void UpdateDispatcher::Run(Tick tick) {
  int t = static_cast<int>(tick);
  List& l = Lists(t);
  ++l.running;
  size_t n = l.items.size();  // components registered during the pass wait for the next one
  for (size_t i = 0; i < n; ++i) {
    // Reads through the index each time, since a callback may add a component and make the vector
    // reallocate.
    Component* c = l.items[i];
    if (!c || !c->started_) continue;
    switch (tick) {
      case Tick::Update: c->Update(); break;
      case Tick::Fixed: c->FixedUpdate(); break;
      case Tick::Late: c->LateUpdate(); break;
    }
  }
  --l.running;
  Compact(t);
}

size_t UpdateDispatcher::Count(Tick tick) {
  size_t n = 0;
  for (Component* c : Lists(static_cast<int>(tick)).items) n += c != nullptr;
  return n;
}

void UpdateDispatcher::Clear() {
  for (int t = 0; t < 3; ++t) {
    for (Component* c : Lists(t).items)
      if (c) c->dispatchSlot_[t] = -1;
    Lists(t).items.clear();
    Lists(t).holes = false;
  }
}

}  // namespace engine
