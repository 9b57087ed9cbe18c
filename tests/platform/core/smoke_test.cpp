/*
 * Creates one object, finds it in the active scene and checks that Engine::Reset empties the
 * scene.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"

TEST(Smoke, ObjectLives) {
  new engine::GameObject("a");
  EXPECT_EQ(engine::Scene::Active().objects().size(), 1u);
  engine::Engine::Reset();
  EXPECT_TRUE(engine::Scene::Active().objects().empty());
}
