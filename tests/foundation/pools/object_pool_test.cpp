/*
 * Drives object pools through PoolGenerator: RequestPrefab hands out an active copy of a template,
 * GetFor finds the pool behind that template, and Return puts a copy back to wait for the next
 * request. PoolListener sits on the template, so its copies count the messages sent at each
 * hand-out. Later tests reach the pool indirectly, through an object's destruction, a scene unload
 * or a particle effect that ends. The last test covers SpawnBlood, which creates copies by a call
 * counter and needs no generator.
 */
#include <gtest/gtest.h>

#include "foundation/pools/destroy_entity.h"
#include "foundation/pools/object_pool_behaviour.h"
#include "foundation/pools/pool_generator.h"
#include "foundation/pools/poolable_particle_system_helper.h"
#include "foundation/pools/poolable_size_helper.h"
#include "foundation/pools/spawn_blood.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/serial/type_registry.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// Counts the pool messages a copy receives.
class PoolListener : public Behaviour {
  // The pool reaches these methods by message name, so the strings must match the names it sends.
  ENGINE_MESSAGES(PoolListener, Behaviour, MessageHandler("OnPoolableInitialised", &PoolListener::Initialised),
                  MessageHandler("OnPoolableReinitialised", &PoolListener::Reinitialised))
 public:
  void Initialised(ObjectPoolBehaviour* p) {
    ++initialised;
    pool = p;
  }
  void Reinitialised(ObjectPoolBehaviour*) { ++reinitialised; }
  int initialised = 0, reinitialised = 0;
  ObjectPoolBehaviour* pool = nullptr;
};
ENGINE_REGISTER_COMPONENT(PoolListener);

class ObjectPoolTest : public EngineTest {
 protected:
  // The template is switched off so that it does not act in the scene itself; copies still come
  // out active.
  void SetUp() override {
    prefab = new GameObject("Spark");
    prefab->AddComponent<PoolListener>();
    prefab->SetActive(false);
    generator = (new GameObject("Pools"))->AddComponent<PoolGenerator>();
  }
  GameObject* prefab = nullptr;
  PoolGenerator* generator = nullptr;
};

TEST_F(ObjectPoolTest, HandsOutUpToTheLimitThenReusesReturnedCopies) {
  generator->PoolSize = 256;
  std::vector<GameObject*> copies;
  for (int i = 0; i < 256; ++i) copies.push_back(generator->RequestPrefab(prefab, {1, 2}));
  ObjectPoolBehaviour* pool = nullptr;
  ASSERT_TRUE(generator->GetFor(prefab, pool));
  EXPECT_EQ(pool->gameObject()->name, "Spark pool");
  EXPECT_EQ(pool->GetPoolSize(), 256);
  EXPECT_EQ(pool->GetActivePoolSize(), 256);
  EXPECT_EQ(generator->RequestPrefab(prefab, {0, 0}), nullptr) << "the 257th request";

  GameObject* first = copies.front();
  EXPECT_EQ(first->transform()->position(), Vec3(1, 2, 0));
  auto* listener = first->GetComponent<PoolListener>();
  // Initialised is sent at every hand-out, Reinitialised only when a returned copy is reused,
  // hence 1 and 0 here and 2 and 1 after the reuse below.
  EXPECT_EQ(listener->initialised, 1);
  EXPECT_EQ(listener->reinitialised, 0);
  EXPECT_EQ(listener->pool, pool);

  pool->Return(first);
  // Were the copy queued twice, two later requests could receive the same object.
  pool->Return(first);  // twice changes nothing
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool->GetInactivePoolSize(), 1);
  GameObject* again = generator->RequestPrefab(prefab, {3, 4});
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform()->position(), Vec3(3, 4, 0));
  EXPECT_EQ(listener->initialised, 2);
  EXPECT_EQ(listener->reinitialised, 1);
}

TEST_F(ObjectPoolTest, ReturningAStrangerIsLoggedAndChangesNeitherPool) {
  auto* other = new GameObject("Other");
  other->SetActive(false);
  GameObject* mine = generator->RequestPrefab(prefab, {});
  GameObject* theirs = generator->RequestPrefab(other, {});
  ObjectPoolBehaviour *pool = nullptr, *otherPool = nullptr;
  generator->GetFor(prefab, pool);
  generator->GetFor(other, otherPool);
  LogCapture log(LogType::Error);
  pool->Return(theirs);
  pool->Return(nullptr);
  EXPECT_TRUE(log.Contains("Invalid object being returned to the pool"));
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(theirs->activeSelf());
  EXPECT_EQ(pool->GetInactivePoolSize(), 0);
  EXPECT_EQ(otherPool->GetInactivePoolSize(), 0);
  EXPECT_TRUE(mine->activeSelf());
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreDroppedAndTheRequestIsStillServed) {
  generator->PoolSize = 2;
  GameObject* a = generator->RequestPrefab(prefab, {});
  GameObject* b = generator->RequestPrefab(prefab, {});
  ObjectPoolBehaviour* pool = nullptr;
  generator->GetFor(prefab, pool);
  pool->Return(a);
  Destroy(a);  // destroyed while waiting
  Destroy(b);  // destroyed while in use
  // The frame completes the two Destroy calls; the dead entries are then found and dropped by the
  // next request.
  Frames(1);
  LogCapture log(LogType::Error);
  GameObject* c = generator->RequestPrefab(prefab, {});
  EXPECT_TRUE(log.Contains("A poolable object has been destroyed!"));
  ASSERT_NE(c, nullptr) << "destroyed copies no longer count toward the limit";
  // Only the new copy counts; with a limit of 2, two dead entries would have blocked the request.
  EXPECT_EQ(pool->GetPoolSize(), 1);
  EXPECT_EQ(pool->GetInactivePoolSize(), 0);
}

TEST_F(ObjectPoolTest, AnIdlePoolIsClearedOnlyOnceEveryCopyIsBack) {
  GameObject* a = generator->RequestPrefab(prefab, {});
  ObjectPoolBehaviour* pool = nullptr;
  generator->GetFor(prefab, pool);
  pool->InactivityThresholdInSeconds = 1;
  Ref<GameObject> first = a;
  Frames(60);  // 1.2 s idle, but the copy is still in use
  EXPECT_TRUE(first);
  pool->Return(a);
  // The idle time has already passed the 1 s threshold, so the return alone lets the pool be
  // cleared.
  Frames(2);
  EXPECT_FALSE(first) << "cleared in the next frame once the copy came back";
  EXPECT_EQ(pool->GetPoolSize(), 0);
  GameObject* fresh = generator->RequestPrefab(prefab, {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetComponent<PoolListener>()->reinitialised, 0) << "a new copy, not a reused one";
}

TEST_F(ObjectPoolTest, DestroyEffectIsScaledAndItsRecordedScaleComesBackOnReuse) {
  prefab->AddComponent<PoolableSizeHelper>();
  // This scale is what the helper restores on reuse, after DestroyEntity has set the effect to 3
  // on each axis.
  prefab->transform()->SetLocalScale({0.5f, 0.5f, 1});
  auto* crate = new GameObject("Crate");
  crate->transform()->SetPosition({4, 5});
  crate->AddComponent<DestroyEntity>()->onDestroyEffect = prefab;
  Destroy(crate);
  Frames(1);
  ObjectPoolBehaviour* pool = nullptr;
  ASSERT_TRUE(generator->GetFor(prefab, pool));
  ASSERT_EQ(pool->GetActivePoolSize(), 1);
  GameObject* shown = nullptr;
  // The copy was made during the crate's destruction, so it has to be searched for. The pool's own
  // object, "Spark pool", also begins with "Spark", which is why it matters that the loop keeps
  // the last match.
  for (GameObject* g : Scene::Active().objects())
    if (g && g != prefab && g->name.find("Spark") == 0 && g->activeSelf()) shown = g;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->localScale(), Vec3(3, 3, 3));
  EXPECT_EQ(shown->transform()->position(), Vec3(4, 5, 0));
  pool->Return(shown);
  GameObject* reused = generator->RequestPrefab(prefab, {});
  ASSERT_EQ(reused, shown);
  EXPECT_EQ(reused->transform()->localScale(), Vec3(0.5f, 0.5f, 1));
}

TEST_F(ObjectPoolTest, NothingIsSpawnedWhileTheSceneUnloads) {
  // The builder runs for each load, so prefab and generator point to the objects of the latest
  // scene.
  SceneManager::Register(7, "pool-unload", [this] {
    prefab = new GameObject("Spark");
    prefab->SetActive(false);
    generator = (new GameObject("Pools"))->AddComponent<PoolGenerator>();
    (new GameObject("Crate"))->AddComponent<DestroyEntity>()->onDestroyEffect = prefab;
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow(7));
  // The second load unloads the first scene and with it the crate, whose destroy effect must stay
  // away.
  ASSERT_TRUE(SceneManager::LoadSceneNow(7));
  int sparks = 0;
  for (GameObject* g : Scene::Active().objects())
    if (g && g->name.find("Spark") == 0 && g != prefab) ++sparks;
  // A pool object would be counted as well, since its name starts with "Spark".
  EXPECT_EQ(sparks, 0);
}

TEST_F(ObjectPoolTest, AStoppedParticleEffectGoesBackToItsPool) {
  RenderSystem::Start();  // particles simulate in the render phase
  auto* ps = prefab->AddComponent<ParticleSystem>();
  // A looping effect would not stop by itself. At 0.1 s of emission plus 0.1 s of life, the 30
  // frames (0.6 s) below are ample.
  ps->main.loop = false;
  ps->main.duration = 0.1f;
  ps->main.startLifetime = {0.1f, 0.1f};
  prefab->AddComponent<PoolableParticleSystemHelper>();
  GameObject* effect = generator->RequestPrefab(prefab, {});
  ObjectPoolBehaviour* pool = nullptr;
  generator->GetFor(prefab, pool);
  Frames(30);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(pool->GetInactivePoolSize(), 1);
}

TEST(SpawnBlood, OnlyEveryTenthOrEverySecondCallCreatesACopy) {
  auto* original = new GameObject("Blood");
  original->SetActive(false);
  int counter = 0;
  std::vector<int> made;
  for (int call = 1; call <= 20; ++call)
    if (SpawnBlood::InstantiateBlood(original, {}, 0, counter)) made.push_back(call);
  EXPECT_EQ(made, (std::vector<int>{10, 20}));
  auto* parent = new GameObject("Parent");
  counter = 0;
  made.clear();
  for (int call = 1; call <= 6; ++call)
    if (GameObject* g = SpawnBlood::InstantiateBlood(original, {}, 0, parent->transform(), counter)) {
      made.push_back(call);
      EXPECT_EQ(g->transform()->parent(), parent->transform());
    }
  EXPECT_EQ(made, (std::vector<int>{2, 4, 6}));
  // A value other than 0 shows that a null template neither advances nor resets the counter.
  counter = 5;
  EXPECT_EQ(SpawnBlood::InstantiateBlood(nullptr, {}, 0, counter), nullptr);
  EXPECT_EQ(counter, 5) << "a missing template leaves the counter alone";
  // This test has no fixture, so it clears the objects it made itself.
  Engine::Reset();
}

}  // namespace
}  // namespace game
