// The effect tools of the effects panel, made from their real templates and driven by the pointer in a
// stepped world: the blast, the black hole, the flame thrower and the atomic bomb.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/serial/templates.h"
#include "platform/render/render_system.h"
#include "tests/weapons/explosion_fixture.h"
#include "tests/weapons/ground_fixture.h"
#include "weapons/atomic_bomb.h"
#include "weapons/atomic_bomb_spawner.h"
#include "weapons/black_hole_effect.h"
#include "weapons/blast_effect.h"
#include "weapons/flame_thrower_effect.h"
#include "weapons/inflamable.h"
#include "weapons/map_digger_effect.h"
#include "weapons/map_grid.h"
#include "weapons/map_grid_cell.h"
#include "weapons/water_pool.h"

namespace game::test {
namespace {

// The blast range without gravity, with a camera for the pointer; particles simulate in the render phase.
class EffectToolsTest : public ExplosionTest {
 protected:
  // The base range has to exist before the camera is put into it. The last frame lets the new
  // objects start before a test sends pointer events.
  void SetUp() override {
    ExplosionTest::SetUp();
    Input::Install();
    RenderSystem::Start();
    auto* camObject = new GameObject("Main Camera");
    // The tools are not handed a camera in these tests; the tag marks this one as the main camera.
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = 12;
    Frames(1);
  }
  // Input events carry screen positions while the tests think in world points, so pointer targets
  // pass through here. The result depends on where the camera stands at the time of the call.
  Vec2 ScreenOf(Vec2 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The tool of that template at the world point, as the effects panel places it (depth 4).
  static GameObject* Tool(const char* path, Vec2 at) {
    // gtest's ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer, hence EXPECT.
    GameObject* templ = Templates::Load(path);
    EXPECT_NE(templ, nullptr) << path;
    return Instantiate(templ, Vec3{at.x, at.y, 4}, 0);
  }
  // The frame after the event lets the scene see the button go down. Tests press before they make
  // a tool, so the tool wakes with the pointer already held.
  void Press(Vec2 world) {
    Input::PushMouseButton(0, true, ScreenOf(world));
    Frames(1);
  }
  void MoveTo(Vec2 world) {
    Input::PushMouseMotion(ScreenOf(world));
    Frames(1);
  }
  // Releases at the last pointer position, so letting go does not also move the tool's target.
  void Release() {
    Input::PushMouseButton(0, false, Input::mousePosition());
    Frames(1);
  }
  // Button 1 plays the second touch. It stays down until the test releases it itself.
  static void SecondFinger() {
    Input::PushMouseButton(1, true, Input::mousePosition());
    Frames(1);
  }
  // No Rigidbody2D is added, so the floor stays put. It is 1 high, which places its top at at.y +
  // 0.5.
  static void Floor(Vec2 at, float width) {
    auto* g = new GameObject("floor");
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider2D>()->SetSize({width, 1});
  }
  // Matches the whole name, so objects made by Instantiate have to be asked for with their
  // "(Clone)" ending.
  static size_t Named(const char* name) {
    size_t n = 0;
    for (Transform* t : FindObjectsOfType<Transform>())
      if (t->gameObject()->name == name) ++n;
    return n;
  }

  Camera* camera = nullptr;
};

TEST_F(EffectToolsTest, TheBlastPushesOnceAndIsGoneAfterItsDelay) {
  Rigidbody2D* crate = Body({2, 0});
  Ref<GameObject> tool = Tool("Effects/Tools/BlastEffect", {0, 0});
  auto* blast = tool->GetComponent<BlastEffect>();
  // Checked before any frame has run: making the tool is enough to set it off.
  EXPECT_TRUE(blast->_exploded);
  EXPECT_FALSE(tool->activeSelf()) << "switched off at once";
  Frames(2);
  // Kept as the baseline for the second Fire. With no gravity in this range, another push would be
  // the obvious cause of a jump in speed.
  float speed = crate->velocity().x;
  EXPECT_GT(speed, 1) << "pushed away from the blast";
  blast->Fire();
  Frames(1);
  EXPECT_NEAR(crate->velocity().x, speed, 0.5f) << "a second Fire does nothing";
  EXPECT_EQ(Named("BlastParticles(Clone)"), 1u);
  // With the three frames above this is 2.16 s after the blast: the particles are gone but the
  // tool, due at 2.2 s, is not. The next wait reaches 2.36 s.
  Seconds(2.1f);
  EXPECT_EQ(Named("BlastParticles(Clone)"), 0u);
  EXPECT_TRUE(tool) << "the tool stays 2.2 s";
  Seconds(0.2f);
  EXPECT_FALSE(tool);
}

TEST_F(EffectToolsTest, TheBlackHoleDrawsBodiesInAndFollowsThePointer) {
  Rigidbody2D* near = Body({4, 0});
  Rigidbody2D* far = Body({-15, 0});
  // The hole lives only while the pointer is held, so the press has to come before the tool is
  // made.
  Press({0, 0});
  Ref<GameObject> tool = Tool("Effects/Tools/BlackHoleEffect", {0, 0});
  Frames(20);
  EXPECT_LT(near->position().x, 3.5f) << "drawn toward the hole";
  EXPECT_LT(near->velocity().x, -2);
  Frames(20);
  EXPECT_LT(near->position().x, 2);
  // Compared with the start value and not with a range, because a body out of reach should get no
  // pull at all and there is no gravity to move it.
  EXPECT_FLOAT_EQ(far->position().x, -15) << "out of reach";
  // The hole is checked one frame after the move's own frame, and the small tolerance leaves room
  // for the round trip through screen coordinates.
  MoveTo({-2, 3});
  Frames(1);
  EXPECT_NEAR(tool->transform()->position().x, -2, 0.05f);
  EXPECT_NEAR(tool->transform()->position().y, 3, 0.05f);
  Release();
  Frames(1);
  EXPECT_FALSE(tool) << "gone on release";
}

// The black hole, the flame thrower and the bomb tool end at once when a second finger touches.
TEST_F(EffectToolsTest, ASecondFingerEndsTheTool) {
  for (const char* path :
       {"Effects/Tools/BlackHoleEffect", "Effects/Tools/FlameThrowerEffect", "Effects/Tools/AtomicBombSpawner"}) {
    Press({1, 1});
    Ref<GameObject> tool = Tool(path, {1, 1});
    // The tool must survive its first frames under one finger, or its end below would prove
    // nothing about the second.
    Frames(2);
    ASSERT_TRUE(tool) << path;
    SecondFinger();
    Frames(1);
    EXPECT_FALSE(tool) << path;
    // Both buttons go up before the next path, so it starts with a single finger. For the bomb
    // tool this release is also the moment that normally drops a bomb, which the second finger
    // must have cancelled.
    Input::PushMouseButton(1, false, Input::mousePosition());
    Release();
    Seconds(0.5f);
    EXPECT_EQ(FindObjectOfType<AtomicBomb>(), nullptr) << path << ": no bomb falls";
  }
}

TEST_F(EffectToolsTest, TheFlameThrowerAimsAtThePointerAndSetsWhatItTouchesOnFire) {
  auto* target = new GameObject("target");
  target->transform()->SetPosition({0, 4});
  target->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  auto* burnable = target->AddComponent<Inflamable>();
  auto* other = new GameObject("stone");
  other->transform()->SetPosition({4, 0});
  other->AddComponent<BoxCollider2D>()->SetSize({1, 1});

  Press({0, 4});
  Ref<GameObject> tool = Tool("Effects/Tools/FlameThrowerEffect", {0, 0});
  Frames(1);
  // From the origin to (0, 4) the direction is straight up, 90 degrees measured from the x axis.
  EXPECT_NEAR(tool->transform()->rotation(), 90, 0.5f) << "the emitter turns to the pointer";
  EXPECT_NEAR(tool->GetComponent<FlameThrowerWffect>()->pointingTarget.y, 4, 0.05f);
  // Catching fire takes contact over time, so the flame is held on the target for a second before
  // the flag is read.
  Seconds(1);
  EXPECT_TRUE(burnable->OnFire);
  Release();
  Frames(1);
  EXPECT_FALSE(tool);
}

class MapDiggerTest : public EffectToolsTest {
 protected:
  // A ground of unit cells on the digger's layer, its top edge at y 0.
  static MeshCreator* Ground(float left, int width) {
    // Three rows of unit cells starting at y -3 put the top edge at 0. A point such as (2.5, -0.5)
    // is then the middle of a top-row cell.
    MeshCreator* ground = MakeGround(width, 3, {left, -3, 0});
    // The digger's ray looks for this layer; ground left on another one would not be dug.
    ground->gameObject()->layer = LayerMask::NameToLayer("DiggableGround");
    AddMask(ground);
    return ground;
  }
  // Relies on removedTriangles gaining one entry per dug cell, although a cell is made of two
  // triangles.
  static int Digs(const MeshCreator* ground) { return static_cast<int>(ground->removedTriangles.size()); }
  // The ring's scale follows the dig timer, so half a second of digging reads as about 0.5.
  static float Ring(const MapDiggerEffect* digger) { return digger->timerCircleTransform->localScale().x; }
  static bool RingShown(const MapDiggerEffect* digger) { return digger->timerCircle->gameObject()->activeSelf(); }
};

TEST_F(MapDiggerTest, DigsACellASecondAndTheRingStartsAgainAtEachRelease) {
  MeshCreator* ground = Ground(0, 6);
  auto* drop = new GameObject("ruberoid");
  drop->layer = LayerMask::NameToLayer("Ruberoid");
  // The drop lies inside the cell under the pointer, which spans x 2 to 3 and y -1 to 0, and so
  // has to go with it.
  drop->transform()->SetPosition({2.5f, -0.4f});
  drop->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  Press({2.5f, -0.5f});
  auto* digger = Tool("Effects/Tools/MapDiggerEffect", {2.5f, -0.5f})->GetComponent<MapDiggerEffect>();
  Seconds(0.5f);
  EXPECT_TRUE(RingShown(digger));
  EXPECT_NEAR(Ring(digger), 0.5f, 0.05f) << "the ring grows with the timer";
  EXPECT_EQ(Digs(ground), 0);
  // The two waits add up to 1.02 s, just past the second that a cell takes.
  Seconds(0.52f);
  EXPECT_EQ(Digs(ground), 1) << "one cell after a second";
  EXPECT_FALSE(drop->activeSelf()) << "ruberoid on the dug cell vanishes";
  Seconds(1);
  EXPECT_EQ(Digs(ground), 1) << "nothing left under the pointer";
  // Over the hole there is no ground to hit, so the timer stays at 0 and no time is saved up for
  // the next cell.
  EXPECT_FLOAT_EQ(digger->timer, 0);

  MoveTo({3.5f, -0.5f});
  Seconds(0.6f);
  EXPECT_GT(digger->timer, 0.5f);
  Release();
  // Release has run one frame, which is enough to throw away the 0.6 s already spent on this cell.
  EXPECT_FLOAT_EQ(digger->timer, 0);
  EXPECT_FALSE(RingShown(digger));
  Press({3.5f, -0.5f});
  Seconds(0.6f);
  // Had the timer kept its earlier 0.6 s, the total would now be 1.2 s and the cell would be gone.
  EXPECT_EQ(Digs(ground), 1) << "the new press starts the cell from nothing";
  // Brings the new press to a little over 1.05 s, so the second cell falls from this press alone.
  Seconds(0.45f);
  EXPECT_EQ(Digs(ground), 2);
}

// A press that slides from one ground onto another digs the one under the pointer.
TEST_F(MapDiggerTest, DigsTheMeshItsRayHit) {
  MeshCreator* left = Ground(0, 4);
  // The grounds cover x 0 to 4 and 5 to 9, so the gap between them keeps the ray from touching
  // both.
  MeshCreator* right = Ground(5, 4);
  Press({1.5f, -0.5f});
  auto* digger = Tool("Effects/Tools/MapDiggerEffect", {1.5f, -0.5f})->GetComponent<MapDiggerEffect>();
  Seconds(1.1f);
  EXPECT_EQ(Digs(left), 1);
  // The button stays down during the move, so the digger has to pick up the new ground without a
  // fresh press.
  MoveTo({6.5f, -1.5f});
  Seconds(1.1f);
  EXPECT_EQ(Digs(right), 1);
  EXPECT_EQ(Digs(left), 1);
  // The digger's own reference has to follow the ray; if it kept the first mesh, the second dig
  // would be made on the wrong ground.
  EXPECT_EQ(digger->meshCreator.Get(), right);
  for (MeshCreator* ground : {left, right})
    EXPECT_EQ(ground->GetComponent<MeshCreatorGenerateGridMask>()->destroyedmask.size(), 1u) << "its own mask cell";
}

// The cell-object step (no scene has such ground yet): the map cell under the pointer goes after a
// second of digging, and only that cell.
TEST_F(MapDiggerTest, TheCellStepRemovesTheMapCellUnderThePointer) {
  auto* gridObject = new GameObject("MapGrid");
  auto* grid = gridObject->AddComponent<MapGrid>();
  for (int i = 0; i < 2; ++i) {
    auto* cell = new GameObject("Cell");
    cell->layer = LayerMask::NameToLayer("DiggableGround");
    cell->transform()->SetParent(gridObject->transform(), false);
    // The cells stand at x 0.5 and 1.5, so the press at 1.5 is over index 1, the index expected in
    // RemovedCells.
    cell->transform()->SetPosition({i + 0.5f, -0.5f});
    cell->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    cell->AddComponent<Cell>();
    grid->Cells.emplace_back(cell);
  }
  Press({1.5f, -0.5f});
  auto* digger = Tool("Effects/Tools/MapDiggerEffect", {1.5f, -0.5f})->GetComponent<MapDiggerEffect>();
  // Disabled, the digger no longer runs its own per-frame work, so the timer advances only through
  // the direct calls to raycast2D.
  digger->SetEnabled(false);  // only the cell step runs
  int frames = 0;
  // Stops at the first removed cell; the limit of 100 frames, 2 s, keeps a digger that never
  // removes one from hanging the test.
  for (; grid->RemovedCells.empty() && frames < 100; ++frames) {
    Frames(1);
    digger->raycast2D();
  }
  EXPECT_EQ(grid->RemovedCells, (std::vector<int>{1}));
  // About 50 frames of 0.02 s make the second; the tolerance allows two frames either way.
  EXPECT_NEAR(frames * 0.02f, 1, 0.05f);
  EXPECT_FALSE(grid->Cells[1]->activeSelf());
  EXPECT_TRUE(grid->Cells[0]->activeSelf());
  EXPECT_FLOAT_EQ(digger->timer, 0);
}

class AtomicBombTest : public EffectToolsTest {
 protected:
  void SetUp() override {
    EffectToolsTest::SetUp();
    // The blast range has no gravity, but the bomb needs it to fall and to land hard. It is set
    // after the base SetUp so that it is not overwritten.
    Physics2D::SetGravity({0, -9.81f});
  }
  // A pool with plain drops; the first drop of each kind is out in the world.
  void Pour() {
    auto drop = [](const char* name) {
      auto* g = new GameObject(name);
      g->SetActive(false);
      return g;
    };
    auto* pool = (new GameObject("WaterPool"))->AddComponent<WaterPool>();
    // The four prefabs are assigned before the frame below runs, so the pool has them by the time
    // drops are requested.
    pool->prefab = drop("water");
    pool->lavaPrefab = drop("lava");
    pool->impactPrefab = drop("impact");
    pool->ruberoidPrefab = drop("ruberoid");
    Frames(1);
    for (GameObject* d : {pool->GetWater(), pool->GetLava(), pool->GetRuberoid()}) {
      d->SetActive(true);
      // Held as Ref so that the test can look at the drops again after the explosion.
      poured.emplace_back(d);
    }
  }
  // Runs the whole gesture: press, place the tool, give it a frame to aim, release. The bomb
  // appears on the release; the result is null if none did.
  AtomicBomb* Dropped(Vec2 at) {
    Press(at);
    Tool("Effects/Tools/AtomicBombSpawner", at);
    Frames(1);
    Release();
    return FindObjectOfType<AtomicBomb>();
  }
  std::vector<Ref<GameObject>> poured;
};

TEST_F(AtomicBombTest, TheMarkersStayOnTheLandingLineAndTheBombFallsFromHigh) {
  Press({3, 5});
  Ref<GameObject> tool = Tool("Effects/Tools/AtomicBombSpawner", {3, 5});
  auto* spawner = tool->GetComponent<AtomicBombSpawner>();
  Frames(1);
  Vec3 marker = spawner->targetHitPointSprite->position();
  EXPECT_FLOAT_EQ(marker.x, 3);
  // The pointer is at y 5, yet the marker stays at the fixed landing height; only x follows the
  // pointer.
  EXPECT_FLOAT_EQ(marker.y, AtomicBomb::kMarkerHeight);
  MoveTo({-6, 9});
  marker = spawner->targetHitPointSprite->position();
  EXPECT_NEAR(marker.x, -6, 0.05f);
  EXPECT_FLOAT_EQ(marker.y, AtomicBomb::kMarkerHeight);
  EXPECT_EQ(FindObjectOfType<AtomicBomb>(), nullptr) << "nothing falls while aiming";

  Release();
  EXPECT_FALSE(tool);
  std::vector<AtomicBomb*> bombs = FindObjectsOfType<AtomicBomb>();
  ASSERT_EQ(bombs.size(), 1u);
  Vec3 at = bombs[0]->transform()->position();
  EXPECT_NEAR(at.x, -6, 0.05f);
  // The bomb starts far above the pointer's y of 9, so its height does not come from where the
  // finger was.
  EXPECT_GT(at.y, 79);
  GameObject* fall = bombs[0]->fallPositionSprite.Get();
  ASSERT_NE(fall, nullptr);
  EXPECT_TRUE(fall->activeSelf());
  // With a parent, the marker would be carried down by the falling bomb and leave the landing
  // line.
  EXPECT_EQ(fall->transform()->parent(), nullptr) << "detached: it stays while the bomb falls";
  EXPECT_NEAR(fall->transform()->position().x, -6, 0.05f);
  EXPECT_FLOAT_EQ(fall->transform()->position().y, AtomicBomb::kMarkerHeight);
}

TEST_F(AtomicBombTest, DestroyingTheToolDropsNoBomb) {
  Press({0, 0});
  Ref<GameObject> tool = Tool("Effects/Tools/AtomicBombSpawner", {0, 0});
  Frames(1);
  // The button is still held here, so a bomb could only come from the tool's destruction, which
  // must not count as a release.
  Destroy(tool.Get());  // the scene unloads, or the panel lets the tool go
  Seconds(0.2f);
  EXPECT_EQ(FindObjectOfType<AtomicBomb>(), nullptr);
}

// The bomb lands across the gap between two blocks: two hard contacts in one step, one explosion.
TEST_F(AtomicBombTest, SeveralHardContactsGiveOneExplosionThatClearsEveryLiquid) {
  Pour();
  // The blocks cover x -1.1 to -0.1 and 0.1 to 1.1. The bomb comes down at x 0 over a gap of 0.2
  // and touches both.
  Floor({-0.6f, 0}, 1);
  Floor({0.6f, 0}, 1);
  AtomicBomb* bomb = Dropped({0, 0});
  ASSERT_NE(bomb, nullptr);
  // Taken while the bomb is alive: the object is destroyed soon after the blast, and a Ref then
  // tests false where a raw pointer would dangle.
  Ref<GameObject> bombObject = bomb->gameObject();
  // A free fall from about 79 m takes about 4 s, or 200 frames; 400 leaves room and still ends if
  // the bomb never explodes.
  for (int i = 0; i < 400 && !bomb->Exploded(); ++i) Frames(1);
  ASSERT_TRUE(bomb->Exploded());
  // Four frames are 0.08 s, past the 0.05 s the bomb outlives its blast, and enough for a second
  // contact to have shown a second explosion.
  Frames(4);
  EXPECT_EQ(Named("AtomicExplosion(Clone)"), 1u);
  EXPECT_EQ(Named("AtomicGroundMark(Clone)"), 1u);
  EXPECT_FALSE(bombObject) << "gone 0.05 s after the blast";
  for (const Ref<GameObject>& d : poured) EXPECT_FALSE(d->activeSelf()) << d->name << " cleared";
}

TEST_F(AtomicBombTest, ASoftLandingDoesNotExplode) {
  Floor({0, 0}, 40);
  AtomicBomb* bomb = Dropped({0, 0});
  ASSERT_NE(bomb, nullptr);
  auto* body = bomb->GetComponent<Rigidbody2D>();
  // The floor's top is at y 0.5, so at most 0.7 m of fall is left. Starting at 1 m/s that gives
  // less than 4 m/s on contact, against nearly 40 m/s for the full drop.
  bomb->transform()->SetPosition({0, 1.2f});  // set down gently instead of dropped
  // Replaces the speed the bomb has gained since its release, which would otherwise add to the
  // landing.
  body->SetVelocity({0, -1});
  // Long enough for the bomb to reach the floor, so the checks below follow a real contact and not
  // a bomb still in the air.
  Seconds(1);
  EXPECT_FALSE(bomb->Exploded());
  EXPECT_EQ(Named("AtomicExplosion(Clone)"), 0u);
}

}  // namespace
}  // namespace game::test
