// Statics registered with EngineStatics start fresh after Engine::Reset, whatever a run left in them.
#include <gtest/gtest.h>

#include <functional>
#include <unordered_map>

#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
struct Statics {
  static inline Ref<GameObject> current;
  static inline GameObject* raw = nullptr;
  static inline int count = 0;
  static inline Event<> changed;
  static inline std::unordered_map<int, int> cache;
  static inline std::function<void()> action;
  // The initialiser runs at program start and registers the statics by reference; the bool exists
  // to give it a place to run. It stands last so that the statics it names are initialised before
  // it.
  static inline const bool reset = ResetOnEngineReset(current, raw, count, changed, cache, action);
};

class EngineStaticsTest : public EngineTest {};

TEST_F(EngineStaticsTest, ResetReturnsEveryRegisteredStaticToItsDefault) {
  int staleCalls = 0;
  auto* g = new GameObject("Current");
  Statics::current = g;
  Statics::raw = g;
  Statics::count = 3;
  Statics::changed.Add([&staleCalls] { ++staleCalls; });
  Statics::cache[1] = 2;
  Statics::action = [&staleCalls] { ++staleCalls; };

  Engine::Reset();
  // Compares the handle itself, since a Ref to a destroyed object resolves to null even if it was
  // never reset.
  EXPECT_EQ(Statics::current.Handle(), ObjectHandle{});
  EXPECT_EQ(Statics::raw, nullptr);
  EXPECT_EQ(Statics::count, 0);
  EXPECT_TRUE(Statics::changed.Empty());
  EXPECT_TRUE(Statics::cache.empty());
  EXPECT_FALSE(Statics::action);
  Statics::changed.Invoke();
  EXPECT_EQ(staleCalls, 0);
}

TEST_F(EngineStaticsTest, AStaticFirstUsedDuringAResetIsClearedInTheSameReset) {
  static int lazy = 0;
  static bool registeredLazy = false;
  // The callback stays registered after this test, so it touches only statics, and the flag makes
  // later resets skip it. During the first reset it sets lazy to 7 and registers it; reading 0
  // afterwards shows that the new registration took effect before Reset returned.
  EngineStatics::Register([] {
    if (registeredLazy) return;
    registeredLazy = true;
    lazy = 7;
    ResetOnEngineReset(lazy);  // a function-local static that registers on first use
  });
  Engine::Reset();
  EXPECT_TRUE(registeredLazy);
  EXPECT_EQ(lazy, 0);
}

}  // namespace
