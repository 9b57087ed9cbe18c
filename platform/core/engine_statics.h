// Game-wide statics (singletons, static events, caches, counters) outlive every object. Each one
// registers where it is defined and Engine::Reset returns it to a fresh state, so a second engine run in
// the same process never sees the first run's objects or listeners.
#pragma once
#include <functional>

namespace engine {

class EngineStatics {
 public:
  // Adds a function Engine::Reset calls once every object is gone, in registration order. Returns true,
  // so a registration can initialise a namespace-scope constant beside the static's definition.
  static bool Register(std::function<void()> clear);
  // Engine internal: runs every registered function.
  static void ResetAll();
};

namespace internal {
template <class T> void ResetStatic(T& value) {
  if constexpr (requires { value.Clear(); }) value.Clear();
  else value = T{};
}
}  // namespace internal

// Registers statics that Engine::Reset clears: an event or anything with Clear() is cleared, anything
// else takes its value-initialised default (a Ref or pointer reads as missing, a flag false, a count 0).
//   static inline const bool staticsReset_ = ResetOnEngineReset(current_, OnChanged);  // in the class
template <class... T> bool ResetOnEngineReset(T&... statics) {
  return EngineStatics::Register([&statics...] { (internal::ResetStatic(statics), ...); });
}

}  // namespace engine
