// The catalogue's explosives as a player gets them: each template is an "Explosive" whose selection's
// active button lights the fuse; it goes off after its delay and leaves the scene.
#include <string>

#include "characters/hip_collider.h"
#include "editing/selectable_item.h"
#include "foundation/damage/shot.h"
#include "foundation/foundation_services.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/render_system.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"
#include "tests/support/engine_fixture.h"
#include "weapons/explosive.h"

namespace game::test {
namespace {

// These tests load explosive templates from the resource catalogue and drop them on a wide ground
// under normal gravity, so they check the saved data together with the code. The parameterised
// test takes a template from loading through the active button and the fuse to its removal. The
// other shoots an acid barrel and follows the leak to a character segment. Both let the object
// rest for 20 frames before touching it.
struct ExplosiveCase {
  const char* name;
  bool holdable;
};

class CatalogueExplosive : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AddFoundationServices();
    auto* ground = new GameObject("Ground");
    ground->transform()->SetPosition({0, -1});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
  }
  // The scene goes first, while the cached templates its objects came from still exist; then the
  // cache is emptied so that the next test loads afresh.
  void TearDown() override {
    EngineTest::TearDown();
    Resources::ClearCache();
  }
};

class ExplosiveTemplate : public CatalogueExplosive, public ::testing::WithParamInterface<ExplosiveCase> {};

TEST_P(ExplosiveTemplate, LightsFromTheActiveButtonAndGoesOffAfterItsDelay) {
  const std::string path = std::string("Items/Explosives/") + GetParam().name;
  Ref<GameObject> object = Instantiate(Templates::Load(path), Vec3{0, 0, 0}, 0);
  ASSERT_TRUE(object) << path;
  EXPECT_EQ(object->tag, "Explosive");
  // Checked both ways: a holdable explosive must be on the Weapon layer and the others must not
  // be.
  EXPECT_EQ(object->layer == LayerMask::NameToLayer("Weapon"), GetParam().holdable);
  auto* explosive = object->GetComponent<Explosive>();
  ASSERT_TRUE(explosive);
  EXPECT_TRUE(explosive->activeClip && explosive->explodeClip);
  Frames(20);
  object->GetComponent<SelectableItem>()->Active();
  EXPECT_TRUE(explosive->IsFuseLit());
  // The delay is turned into frames of 0.02 s, so 3 s would be 150. The cast cuts fractions off,
  // and two spare frames cover that.
  Frames(static_cast<int>(explosive->Delay / 0.02f) + 2);
  EXPECT_TRUE(explosive->Exploded());
  // The object outlives its explosion for a while, so the removal is checked 3 s later, through
  // the Ref.
  Frames(150);
  EXPECT_FALSE(object.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ExplosiveTemplate,
                         ::testing::Values(ExplosiveCase{"Dynamite", true}, ExplosiveCase{"Grenade", true},
                                           ExplosiveCase{"ExplosiveBarrel", false}, ExplosiveCase{"AcidBarrel", false},
                                           ExplosiveCase{"Mine", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueExplosive, TheAcidBarrelsLeakDissolvesTheSegmentItReaches) {
  RenderSystem::Start();  // the stream's drops fly in the render phase
  Ref<GameObject> barrel = Instantiate(Templates::Load("Items/Explosives/AcidBarrel"), Vec3{0, 0, 0}, 0);
  ASSERT_TRUE(barrel);
  auto* segment = new GameObject("Segment");
  // The segment spans x 1.05 to 1.35 and is 3 tall, so it stands across the path of a stream
  // leaving the barrel's right side.
  segment->transform()->SetPosition({1.2f, 0});
  segment->AddComponent<BoxCollider2D>()->SetSize({0.3f, 3});
  auto* hip = segment->AddComponent<HipCollider>();
  Frames(20);
  // The bounds are read after the barrel has come to rest, so the hole lies on its real right face
  // at mid height.
  const Bounds box = barrel->GetComponent<BoxCollider2D>()->bounds();
  barrel->SendMessage("Shot", Shot{{-1, 0}, {box.max().x, box.center.y}, 19, {}});
  Frames(40);
  EXPECT_TRUE(hip->isAciding);
  // A single bullet only opens a leak; the segment dissolves from the stream, not from a burst.
  EXPECT_FALSE(barrel->GetComponent<Explosive>()->Exploded());
}

}  // namespace
}  // namespace game::test
