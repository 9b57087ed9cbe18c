// Routines: C++20 coroutines owned by a Behaviour and resumed by the frame loop.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   handle = StartRoutine(Blink());
//
// A routine runs synchronously until its first wait; one that finishes without waiting gives an empty
// handle. A wait always lasts until a later frame (end-of-frame waits end later in the same frame).
// Deactivating or destroying the owner stops its routines; disabling the component does not.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, FixedStep, EndOfFrame, Condition };

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t sinceFrame = 0;
    int64_t sinceFixedStep = 0;
    std::function<bool()> condition;  // true when the wait is over
    bool done = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  ~Routine() { Reset(); }
  bool Done() const { return !h_ || h_.promise().done; }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a routine waits until it has finished (it runs under the awaiting routine's owner).
  bool await_ready() const { return Done(); }
  void await_suspend(Handle parent);
  void await_resume() {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
struct WaitAwaitable {
  WaitKind kind;
  double duration = 0;
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const {}
};
}  // namespace detail

// Scaled seconds: pause holds it.
inline detail::WaitAwaitable WaitForSeconds(float s) { return {WaitKind::Seconds, s, {}}; }
// Real seconds: runs during pause.
inline detail::WaitAwaitable WaitForSecondsRealtime(float s) { return {WaitKind::RealSeconds, s, {}}; }
inline detail::WaitAwaitable NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline detail::WaitAwaitable WaitForFixedUpdate() { return {WaitKind::FixedStep, 0, {}}; }
inline detail::WaitAwaitable WaitForEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline detail::WaitAwaitable WaitUntil(std::function<bool()> c) { return {WaitKind::Condition, 0, std::move(c)}; }
inline detail::WaitAwaitable WaitWhile(std::function<bool()> c) {
  return {WaitKind::Condition, 0, [c = std::move(c)] { return !c(); }};
}

// The scheduler, driven by the frame loop.
class Routines {
 public:
  static RoutineHandle Start(Behaviour* owner, Routine routine);
  static void Stop(RoutineHandle h);
  static void StopAll(const Behaviour* owner);
  static bool IsRunning(RoutineHandle h);
  enum class Phase { Fixed, Frame, EndOfFrame };
  static void Resume(Phase phase);
  static size_t Count();
  static void Clear();
};

}  // namespace engine
