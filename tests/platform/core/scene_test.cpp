/*
 * Registers two scenes whose factories each create one root object, then checks when a load takes
 * effect, what survives it and how an unknown scene is handled. LoadSceneNow puts a starting scene
 * in place at once, while LoadScene only asks for a switch that Engine::Tick carries out. The last
 * test needs no scene: it pins the range ends of Random and shows that equal seeds give equal
 * values.
 */
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    SceneManager::Register(0, "Startup", [] { new GameObject("startup-root"); });
    SceneManager::Register(1, "MainMenu", [] { new GameObject("menu-root"); });
  }
};

TEST_F(SceneTest, LoadsAtFrameEndByIndexOrNameAndKeepsPersistentObjects) {
  SceneManager::LoadSceneNow(0);
  auto* keeper = new GameObject("keeper");
  keeper->dontDestroyOnLoad = true;
  // Ref turns false once its object is destroyed, so it can still be tested after the load.
  Ref<GameObject> startup(FindGameObject("startup-root"));
  ASSERT_TRUE(startup);
  SceneManager::LoadScene("MainMenu");
  EXPECT_TRUE(startup) << "the load waits for the end of the frame";
  Engine::Tick(0.02f);
  EXPECT_FALSE(startup);
  EXPECT_NE(FindGameObject("menu-root"), nullptr);
  EXPECT_NE(FindGameObject("keeper"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
  SceneManager::LoadSceneNow(0);
  LogCapture log(LogType::Error);
  SceneManager::LoadScene(7);
  SceneManager::LoadScene("Nowhere");
  Engine::Tick(0.02f);
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 0);
  // One line for index 7 and one for the name.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(RandomTest, RangesAreClosedForFloatsAndHalfOpenForInts) {
  Random::InitState(7);
  bool sawTop = false;
  for (int i = 0; i < 20000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawTop |= v == 2;
    float f = Random::Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    ASSERT_LE(f, 1.f);
    ASSERT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.f);
  }
  EXPECT_TRUE(sawTop);
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  float a = Random::value();
  Random::InitState(42);
  EXPECT_EQ(a, Random::value());
}
