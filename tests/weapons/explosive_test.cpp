// Explosives: the fuse, the chain-reaction delay (the first delay given wins, game time) and a shot.
#include "weapons/explosive.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace game::test {
namespace {

// Counts its explosions.
class CountingExplosive : public Explosive {
 public:
  void ExplodeNow() override {
    if (BeginExplosion()) ++explosions;
  }
  int explosions = 0;
};

class ExplosiveTest : public EngineTest {
 protected:
  CountingExplosive* Make() { return (new GameObject("grenade"))->AddComponent<CountingExplosive>(); }
  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST_F(ExplosiveTest, ExplodesOnceAfterTheFirstDelayGiven) {
  CountingExplosive* bomb = Make();
  bomb->ExplodeWithDelay(1);
  EXPECT_TRUE(bomb->IsFuseLit());
  Seconds(0.5f);
  bomb->ExplodeWithDelay(0.1f);  // a second explosion nearby neither shortens nor restarts it
  Seconds(0.4f);
  EXPECT_EQ(bomb->explosions, 0);
  Seconds(0.2f);
  EXPECT_EQ(bomb->explosions, 1);
  EXPECT_TRUE(bomb->Exploded());
  EXPECT_FALSE(bomb->IsFuseLit());
  bomb->ExplodeWithDelay(0.1f);
  bomb->Fire();
  Seconds(0.5f);
  EXPECT_EQ(bomb->explosions, 1);
}

TEST_F(ExplosiveTest, TheDelayRunsInGameTime) {
  CountingExplosive* bomb = Make();
  bomb->ExplodeWithDelay(0.5f);
  Time::timeScale = 0;
  Seconds(2);
  EXPECT_EQ(bomb->explosions, 0);
  Time::timeScale = 1;
  Seconds(0.6f);
  EXPECT_EQ(bomb->explosions, 1);
}

TEST_F(ExplosiveTest, FireLightsTheFuseOfDelaySeconds) {
  CountingExplosive* bomb = Make();
  bomb->Delay = 0.4f;
  bomb->Fire();
  Seconds(0.3f);
  bomb->Fire();  // a second press does not restart the fuse
  Seconds(0.2f);
  EXPECT_EQ(bomb->explosions, 1);
}

TEST_F(ExplosiveTest, AShotExplodesItAtOnceEvenWithTheFuseLit) {
  CountingExplosive* bomb = Make();
  bomb->Fire();
  bomb->gameObject()->SendMessage("Shot", Shot{{-1, 0}, {0.1f, 0}, 19, {}});
  EXPECT_EQ(bomb->explosions, 1);
  Seconds(3.5f);
  EXPECT_EQ(bomb->explosions, 1);
}

}  // namespace
}  // namespace game::test
