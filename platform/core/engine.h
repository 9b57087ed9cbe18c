// The frame loop. One frame: input → fixed steps (FixedUpdate, physics step with its callbacks,
// fixed-step routines) → Update → routines → tweens → LateUpdate → render → end-of-frame routines →
// end-of-frame destruction → pending scene load.
#pragma once
#include <functional>

#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace engine {

enum class EnginePhase { Input, PhysicsStep, Tweens, Render, FrameEnd, Count };

class Engine {
 public:
  // Engine modules hook into the loop; lower order runs first. Returns a token for RemoveSystem.
  static int AddSystem(EnginePhase phase, std::function<void()> fn, int order = 0);
  static void RemoveSystem(int token);
  // Advances one frame by realDelta seconds of real time.
  static void Tick(float realDelta);
  // Destroys every object, routine and registration, resets the clocks and every game-wide static
  // registered with EngineStatics (tests, shutdown).
  static void Reset();
  // Raised at the end of Reset, so engine modules (physics, tweens, input) drop their state too.
  static Event<>& OnReset();

  // Destruction: at the end of the frame, after delay scaled seconds, or at once.
  static void Destroy(Object* obj, float delay = 0);
  static void DestroyImmediate(Object* obj);
  static void ProcessDestroyQueue();
  static void RunPendingStarts();
  static void QueueStart(Component* c);
};

inline void Destroy(Object* obj, float delay = 0) { Engine::Destroy(obj, delay); }
inline void DestroyImmediate(Object* obj) { Engine::DestroyImmediate(obj); }

}  // namespace engine
