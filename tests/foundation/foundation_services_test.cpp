/*
 * Starts the renderer and adds the foundation services, then checks that they come up with their
 * content and without a log line. One stone impact is then sent through the surface manager to
 * show that its effect prefab has a pool.
 */
#include "foundation/foundation_services.h"

#include <gtest/gtest.h>

#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/vibration_manager.h"
#include "foundation/pools/blood_pool.h"
#include "foundation/pools/pool_generator.h"
#include "foundation/surfaces/surface_manager.h"
#include "platform/render/render_system.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

class FoundationServicesTest : public EngineTest {
 protected:
  void TearDown() override {
    EngineTest::TearDown();
    Resources::ClearCache();  // clips go while the audio device is still open
  }
};

TEST_F(FoundationServicesTest, TheSandboxServicesLoadTheirContentWithoutComplaint) {
  RenderSystem::Start();
  // Capturing begins before the services are added, or complaints made while they load would be
  // missed.
  LogCapture log;
  AddFoundationServices();
  Frames(2);
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_NE(PoolGenerator::Instance(), nullptr);
  ASSERT_NE(SFXManager::Current(), nullptr);
  EXPECT_TRUE(SFXManager::Current()->ButtonClickClip);
  EXPECT_NE(VibrationManager::Current(), nullptr);
  EXPECT_NE(BloodPool::Current(), nullptr);
  ASSERT_NE(SurfaceManager::Current(), nullptr);
  ASSERT_TRUE(SurfaceManager::Current()->Surfaces);
  for (const auto& type : SurfaceManager::Current()->Surfaces->ImpactTypes) {
    SCOPED_TRACE(type.Tag);
    ASSERT_TRUE(type.playAudioEffect);
    for (const auto& clip : type.playAudioEffect->AudioClips) EXPECT_TRUE(clip) << "a clip of the sound tool";
  }
  auto* hit = new GameObject("Rock");
  hit->tag = "Stone";
  SurfaceManager::Current()->HandleImpact(hit, {0, 0, 0});
  ObjectPoolBehaviour* pool = nullptr;
  EXPECT_TRUE(PoolGenerator::Instance()->GetFor(
      SurfaceManager::Current()->Surfaces->GetHitEffect("Stone").SpawnObjectEffect->Prefab.Get(), pool));
  // Covers the impact and the pool lookup as well, since the same capture is still running.
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace game
