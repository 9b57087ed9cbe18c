// Calls registered components once per frame, once per physics step and once late in each frame, in
// the order in which they registered. Components register while enabled and active.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace engine {

class UpdateDispatcher {
 public:
  enum class Tick { Update = 0, Fixed = 1, Late = 2 };
  static void Register(Component* c);
  static void Unregister(Component* c);
  // Brings a registered component's lists in line with its paused ticks.
  static void Refresh(Component* c);
  static void Run(Tick tick);
  static size_t Count(Tick tick);
  static void Clear();

 private:
  static void Add(Component* c, int tick);
  static void Remove(Component* c, int tick);
  static void Compact(int tick);
};

}  // namespace engine
