// The assert handler is replaceable: a programmer error reaches the installed handler, and the guarded
// code keeps its fallback when the handler returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/engine_assert.h"
#include "platform/core/game_object.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {
// At namespace scope because the handler is a plain function pointer and can carry no state of its
// own.
std::vector<std::string> reported;

// Returns normally, so the code that raised the assert goes on to its fallback, which the tests
// then check.
void Record(const char* condition, const char* message, const char* file, int line) { reported.push_back(message); }

class EngineAssertTest : public EngineTest {
 protected:
  void SetUp() override {
    // Skipping leaves before the handler is installed, but googletest still runs TearDown, so that
    // needs the same condition.
    if (!kAssertsOn) GTEST_SKIP() << "asserts are compiled out in this build";
    reported.clear();
    previous = SetAssertHandler(&Record);
  }
  void TearDown() override {
    if (kAssertsOn) {
      // SetAssertHandler returns the handler it replaces, which also shows that nobody swapped
      // Record out during the test.
      EXPECT_EQ(SetAssertHandler(previous), &Record);
    }
    EngineTest::TearDown();
  }
  AssertHandler previous = nullptr;
};

TEST_F(EngineAssertTest, DestroyingATransformReachesTheHandlerAndLeavesTheObjectWhole) {
  auto* g = new GameObject("Holder");
  Transform* t = g->transform();
  DestroyImmediate(t);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("Transform"), std::string::npos);
  EXPECT_EQ(g->transform(), t);
}

TEST_F(EngineAssertTest, AForgedHandleReachesTheHandlerAndResolvesToNothing) {
  EXPECT_EQ(Object::Resolve({0xFFFFFFu, 1}), nullptr);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(Object::Resolve({}), nullptr);  // the null handle is no error
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(EngineAssertTest, RemovingAnUnknownSystemReachesTheHandler) {
  int token = Engine::AddSystem(EnginePhase::FrameEnd, [] {});
  Engine::RemoveSystem(token);
  EXPECT_TRUE(reported.empty());
  // The token was used up by the first removal, so this second one is the error that gets
  // reported.
  Engine::RemoveSystem(token);
  EXPECT_EQ(reported.size(), 1u);
}

}  // namespace
