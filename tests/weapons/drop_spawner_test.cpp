// The pourers of the effects panel, made from the game's tool templates, pouring from the liquid pool into
// a stepped world under a real pointer.
#include <functional>

#include "editing/camera_panning.h"
#include "foundation/settings/map_selection.h"
#include "platform/core/layers.h"
#include "platform/physics/circle_collider2d.h"
#include "tests/support/case_name.h"
#include "tests/weapons/ground_fixture.h"
#include "tests/weapons/liquids_fixture.h"
#include "weapons/lava.h"
#include "weapons/ruberoid.h"

namespace game::test {
namespace {

// Inside the ground box, below its top.
constexpr Vec2 kOnGround{0, -1.2f};

struct RateCase {
  const char* name;
  const char* tool;
  int WaterPool::*cursor;
};

class DropRateCases : public LiquidsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(DropRateCases, AFrameOfATenthOfASecondPlacesThreeDrops) {
  DropSpawner* pourer = Pourer(GetParam().tool);
  PressAt(kOnGround);
  Frames(1, 0.1f);
  EXPECT_EQ(pool->*GetParam().cursor, 3);
  EXPECT_NEAR(pourer->cooldown, 0.02f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropRateCases,
                         ::testing::Values(RateCase{"Water", "WaterDropSpawner", &WaterPool::index},
                                           RateCase{"Lava", "LavaDropSpawner", &WaterPool::lavaIndex}),
                         CaseName());

// Water and lava poured apart (water that touches a burning lava drop puts its flame out and vanishes).
TEST_F(LiquidsTest, PouredDropsLandNearTheFingerAtTheirDepthAndSettle) {
  struct Pour {
    const char* tool;
    Vec2 finger;
    std::vector<Ref<GameObject>> WaterPool::*drops;
    float depth;
  };
  for (const Pour& p : {Pour{"WaterDropSpawner", {-3, 0}, &WaterPool::water, 0},
                        Pour{"LavaDropSpawner", {3, 0}, &WaterPool::lava, DropSpawner::kPouredDepth}}) {
    DropSpawner* pourer = Pourer(p.tool);
    PressAt(p.finger);
    Frames(1);
    GameObject* drop = (pool->*p.drops).front().Get();
    ASSERT_TRUE(drop->activeSelf()) << p.tool;
    EXPECT_EQ(drop->transform()->position().z, p.depth);
    EXPECT_LE(Vec2::Distance(Vec2(drop->transform()->position()), p.finger), DropSpawner::kSpread + 1e-4f);
    Frames(10);
    Input::PushMouseButton(0, false, ScreenOf(p.finger));
    Frames(1);
    Destroy(pourer->gameObject());
  }
  Frames(100);
  for (auto* drops : {&pool->water, &pool->lava})
    for (int i = 0; i < 5; ++i) {
      const Ref<GameObject>& drop = (*drops)[i];
      EXPECT_NEAR(drop->transform()->position().y, -0.85f, 0.25f) << drop->name;  // spread on the ground
    }
}

// What lies under the finger when ruberoid is poured for a fifth of a second.
struct RuberoidCase {
  const char* name;
  std::function<void(LiquidsTest&, WaterPool*)> build;  // something at the origin, or nothing
  Vec2 finger;                                          // the middle of the finger's sweep, 0.8 wide
  bool placed;
  bool listed;
};

GameObject* Floating(const char* name, const char* layer, const char* tag = "Untagged") {
  auto* g = new GameObject(name);
  g->tag = tag;
  g->layer = LayerMask::NameToLayer(layer);
  g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  g->AddComponent<BoxCollider2D>();
  return g;
}

GameObject* HeldDrop(GameObject* drop) {
  drop->SetActive(true);
  drop->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  return drop;
}

class RuberoidRules : public LiquidsTest, public ::testing::WithParamInterface<RuberoidCase> {};

TEST_P(RuberoidRules, SetsOnlyOnGroundAndBlocks) {
  const RuberoidCase& c = GetParam();
  c.build(*this, pool);
  Frames(1);
  const int before = pool->ruberoidIndex;
  Pourer("RuberoidDropSpawner");
  PressAt(c.finger - Vec2(0.4f, 0));
  for (int i = 1; i <= 20; ++i) {
    MoveAt(c.finger + Vec2(-0.4f + i * 0.04f, 0));
    Frames(1);
  }
  const int placed = pool->ruberoidIndex - before;
  if (c.placed) {
    EXPECT_GE(placed, 3);
  } else {
    EXPECT_EQ(placed, 0);
  }
  EXPECT_EQ(static_cast<int>(pool->activeRuberoid.size()), c.listed ? placed : 0);
  for (int i = before; i < pool->ruberoidIndex; ++i) {
    GameObject* drop = pool->ruberoid[i].Get();
    EXPECT_TRUE(drop->activeSelf());
    EXPECT_EQ(drop->GetComponent<Rigidbody2D>(), nullptr);  // set for good
    EXPECT_EQ(drop->transform()->position().z, DropSpawner::kPouredDepth);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuberoidRules,
    ::testing::Values(
        RuberoidCase{
            "Character", [](LiquidsTest&, WaterPool*) { Floating("body", "Default", "Character"); }, {}, false, false},
        RuberoidCase{"Weapon", [](LiquidsTest&, WaterPool*) { Floating("gun", "Weapon"); }, {}, false, false},
        RuberoidCase{"Vehicle", [](LiquidsTest&, WaterPool*) { Floating("wheel", "Vehicle"); }, {}, false, false},
        RuberoidCase{"Drop",
                     [](LiquidsTest& t, WaterPool* pool) {  // a row of drops along the sweep
                       for (float x = -0.4f; x <= 0.41f; x += 0.2f) {
                         GameObject* drop = pool->GetRuberoid();
                         drop->transform()->SetPosition(kOnGround + Vec2(x, 0));
                         Ruberoid::SetInPlace(drop);
                         drop->SetActive(true);
                         drop->transform()->SetParent(t.ground->transform());
                       }
                     },
                     kOnGround, false, false},
        RuberoidCase{"Water", [](LiquidsTest&, WaterPool* pool) { HeldDrop(pool->GetWater()); }, {}, false, false},
        RuberoidCase{"Lava", [](LiquidsTest&, WaterPool* pool) { HeldDrop(pool->GetLava()); }, {}, false, false},
        RuberoidCase{"Trigger",
                     [](LiquidsTest&, WaterPool*) {
                       (new GameObject("zone"))->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
                     },
                     {},
                     false,
                     false},
        RuberoidCase{"Nothing", [](LiquidsTest&, WaterPool*) {}, {0, 3}, false, false},
        RuberoidCase{"Ground", [](LiquidsTest&, WaterPool*) {}, kOnGround, true, true},
        RuberoidCase{"GroundOnIgnoreRaycast",  // as the maps lay their grounds
                     [](LiquidsTest& t, WaterPool*) { t.ground->layer = LayerMask::NameToLayer("Ignore Raycast"); },
                     kOnGround, true, true},
        RuberoidCase{"Block", [](LiquidsTest&, WaterPool*) { Floating("block", "Default"); }, {}, true, false}),
    CaseName());

// Ruberoid on a block moves with it and goes with it; on the ground it is saved with the slot.
TEST_F(LiquidsTest, RuberoidOnABlockTravelsWithItAndOnTheGroundIsSaved) {
  GameObject* block = Floating("block", "Default");
  Pourer("RuberoidDropSpawner");
  PressAt({0.2f, 0.2f});
  Frames(3);
  Input::PushMouseButton(0, false, ScreenOf({0.2f, 0.2f}));
  Frames(1);
  GameObject* drop = pool->ruberoid.front().Get();
  ASSERT_EQ(drop->transform()->parent(), block->transform());
  Vec3 offset = drop->transform()->position() - block->transform()->position();
  block->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
  Frames(25);
  EXPECT_GT(block->transform()->position().x, 0.8f);
  EXPECT_LT(Vec3::Distance(drop->transform()->position() - block->transform()->position(), offset), 1e-3f);
  Destroy(block);
  Frames(1);
  EXPECT_FALSE(pool->ruberoid.front());

  PressAt(kOnGround);
  Frames(5);
  SaveGameStruct slot;
  slot.keyName = SaveGameStruct::KeyNameFor(4);
  pool->Save(slot);
  auto saved = SaveStore::Load(WaterPool::RuberoidKey(slot), std::vector<Vec2>{});
  ASSERT_EQ(saved.size(), pool->activeRuberoid.size());
  ASSERT_FALSE(saved.empty());
  EXPECT_LT(Vec2::Distance(saved.front(), kOnGround), DropSpawner::kSpread + 1e-4f);
}

// A long press that places nothing (over a character) owes no more than a few drops when the finger
// reaches the ground, and on the ground the pourer makes one pass per drop.
TEST_F(LiquidsTest, ALongRuberoidPressRunsFewPassesPerFrame) {
  Floating("body", "Default", "Character");
  DropSpawner* pourer = Pourer("RuberoidDropSpawner");
  PressAt({0, 0});
  Frames(500);  // 10 s
  ASSERT_EQ(pool->ruberoidIndex, 0);
  EXPECT_GE(pourer->cooldown, -DropSpawner::kMaxOwedSeconds);

  MoveAt({-8, kOnGround.y});
  Frames(1);
  EXPECT_LE(pool->ruberoidIndex, static_cast<int>(DropSpawner::kMaxOwedSeconds / DropSpawner::kDropInterval) + 1);
  int most = 0;
  const int start = pool->ruberoidIndex;
  for (int frame = 0; frame < 150; ++frame) {  // the finger sweeps the ground at 5 units a second
    MoveAt({-8 + frame * 0.1f, kOnGround.y});
    int before = pool->ruberoidIndex;
    Frames(1);
    most = std::max(most, pool->ruberoidIndex - before);
  }
  EXPECT_EQ(most, 1);  // at most 25 drops a second at 50 frames a second
  EXPECT_GT(pool->ruberoidIndex - start, 30);

  // Ending the press clears what is owed: a new press starts from nothing.
  Input::PushMouseButton(0, false, ScreenOf(kOnGround));
  Frames(1);
  EXPECT_GE(pourer->cooldown, 0);
}

// Over diggable ground the pour shows the mask cells around the finger, and still does when the pool has
// no ruberoid drop to give.
TEST_F(LiquidsTest, RuberoidOverDiggableGroundRevealsItsMask) {
  MeshCreator* dirt = MakeGround(8, 3, {-4, -1});
  MeshCreatorGenerateGridMask* mask = AddMask(dirt);
  const Vec2 finger{0.3f, 0.6f};
  Pourer("RuberoidDropSpawner");
  PressAt(finger);
  Frames(3);
  ASSERT_GT(pool->activeRuberoid.size(), 0u);  // set on the ground
  EXPECT_EQ(pool->ruberoid.front()->transform()->parent(), Outline(dirt)->transform());
  int shown = 0;
  for (int n = 0; n < int(mask->Cells.size()); ++n) {
    Vec2 centre(mask->Cells[n].cellTransform->position());
    EXPECT_EQ(mask->CellShown(n), Vec2::Distance(centre, finger) <
                                      MeshCreatorGenerateGridMask::EffectiveRadius(DropSpawner::kMaskDrawRadius))
        << n;
    shown += mask->CellShown(n);
  }
  EXPECT_GT(shown, 4);

  Input::PushMouseButton(0, false, ScreenOf(finger));
  Frames(1);
  for (auto& c : mask->Cells) c.cellTransform->gameObject()->SetActive(false);
  mask->activemask.clear();
  pool->ruberoid.clear();  // nothing left to pour
  LogCapture log;
  PressAt({-2.5f, 0.6f});
  Frames(2);
  EXPECT_FALSE(mask->activemask.empty());
  EXPECT_TRUE(log.Contains("no ruberoid drop"));
}

// The desert's diggable ground, as the map template lays it, takes ruberoid that is saved with the slot.
TEST_F(LiquidsTest, RuberoidSetsOnTheDesertsGroundAndShowsItsMask) {
  ground->transform()->SetPosition({0, 100});  // out of the way
  MapSelection::StoreFreshWorld(1, 1);
  Instantiate(Templates::Load("Maps/MapContainer"));
  auto grounds = FindObjectsOfType<MeshCreator>();
  ASSERT_EQ(grounds.size(), 1u);
  Frames(1);
  const Vec2 finger(Outline(grounds[0])->bounds().center);
  camera->transform()->SetPosition({finger.x, finger.y, -10});
  Pourer("RuberoidDropSpawner");
  PressAt(finger);
  Frames(3);
  ASSERT_FALSE(pool->activeRuberoid.empty());
  EXPECT_EQ(pool->activeRuberoid.front()->parent(), Outline(grounds[0])->transform());
  EXPECT_FALSE(grounds[0]->GetComponent<MeshCreatorGenerateGridMask>()->activemask.empty());
}

TEST_F(LiquidsTest, ASecondFingerEndsThePourerAndLetsTheCameraMove) {
  auto* panning = camera->gameObject()->AddComponent<CameraPanning>();
  panning->cam = camera;
  DropSpawner* pourer = Pourer("WaterDropSpawner");
  Ref<GameObject> tool(pourer->gameObject());
  PressAt({0, 0});
  Frames(5);
  panning->ActivateBlocker();
  const int poured = pool->index;
  ASSERT_GT(poured, 0);

  Input::PushMouseButton(1, true, ScreenOf({2, 0}));
  Frames(2);
  EXPECT_FALSE(tool);
  EXPECT_FALSE(panning->blockerIsActive());
  EXPECT_EQ(pool->index, poured);
}

TEST_F(LiquidsTest, APourerOfNoKindPoursNothingAndSaysSo) {
  LogCapture log;
  DropSpawner* pourer = Pourer("WaterDropSpawner");
  pourer->isWater = false;
  PressAt({0, 0});
  Frames(3);
  EXPECT_EQ(pool->index, 0);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.Contains("pours no kind of drop"));
}

}  // namespace
}  // namespace game::test
