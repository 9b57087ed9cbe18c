// Characters from the real template under the editing tools: a mirrored catalogue drop, the lock, and
// every use of a character's position after its body has been thrown far from where it was dropped.
#include <gtest/gtest.h>

#include "characters/health_bar.h"
#include "editing/drag_n_drop_object.h"
#include "editing/sandbox_world.h"
#include "editing/scaler.h"
#include "editing/selectable_item_player.h"
#include "editing/selection_box.h"
#include "editing/utils_duplicate.h"
#include "foundation/utils/utils.h"
#include "platform/render/camera.h"
#include "tests/characters/ragdoll_fixture.h"
#include "weapons/map_container.h"

namespace game::test {
namespace {

// Drops the depth, so that distances compare places in the plane and ignore drawing order.
Vec2 PositionOf(const Component* c) {
  Vec3 p = c->transform()->position();
  return {p.x, p.y};
}

class CharacterEditingTest : public RagdollTest {
 protected:
  // The lowest body segment stands for the place of the whole body in these tests.
  Vec2 Pelvis(const Player* p) const { return PositionOf(p->bodyLow.Get()); }

  // Thrown to the right: the body lands far from the drop point and comes to rest.
  Player* ThrownCharacter() {
    Player* p = Spawn();
    Seconds(0.5f);
    // One velocity for all segments carries the body away as a whole instead of pulling at its
    // joints.
    for (const Ref<BalanceHip>& hip : p->hips) hip->rb->SetVelocity({14, 6});
    Seconds(4);
    return p;
  }
};

TEST_F(CharacterEditingTest, AMirroredCatalogueDropTurnsTheCharacterRoundThroughItsSkeleton) {
  auto* g = new GameObject("Preview");
  g->transform()->SetPosition({0, kRootHeight, 4});
  // A negative x scale is how the preview expresses a mirrored drop.
  g->transform()->SetLocalScale({-1, 1, 1});
  auto* preview = g->AddComponent<DragNDropObject>();
  preview->prefabPath = "Assets/Resources/Items/Characters/Character.prefab";
  Frames(1);
  GameObject* created = preview->Activate();
  ASSERT_NE(created, nullptr);
  auto* p = created->GetComponent<Player>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isFlipped);
  EXPECT_LT(created->transform()->localScale().x, 0);
  // The balance of each segment must be reversed along with the picture; otherwise the segments
  // would turn towards the angles of the unmirrored pose.
  for (const Ref<BalanceHip>& hip : p->hips) EXPECT_TRUE(hip->isReverse) << hip->gameObject()->name;
  Seconds(3);
  EXPECT_TRUE(p->active());
  EXPECT_LT(WorstTilt(p), 25) << "a character mirrored by scale alone would fold up";
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.25f);
}

TEST_F(CharacterEditingTest, ALockedCharacterHoldsStillAndShowsItsLock) {
  Player* p = Spawn();
  Seconds(1);
  auto* item = p->GetComponent<SelectableItemPlayer>();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->lockedImage) << "the template carries a lock icon";
  EXPECT_FALSE(item->lockedImage->activeInHierarchy());

  item->Lock(true);
  EXPECT_TRUE(item->Locked);
  EXPECT_TRUE(item->lockedImage->activeInHierarchy());
  for (const Ref<BalanceHip>& hip : p->hips) EXPECT_EQ(hip->rb->constraints(), RigidbodyConstraints2D::FreezeAll);
  // A shove that would throw a free character leaves a locked one where it stands.
  Vec2 head = PositionOf(p->head.Get());
  for (const Ref<BalanceHip>& hip : p->hips) hip->rb->AddForce({30, 20}, ForceMode2D::Impulse);
  Seconds(1);
  EXPECT_LT((PositionOf(p->head.Get()) - head).Magnitude(), 0.01f);

  // The same call again unlocks: with this argument Lock works as a toggle, so a caller cannot
  // repeat it to make sure of a locked state.
  item->Lock(true);
  EXPECT_FALSE(item->Locked);
  EXPECT_FALSE(item->lockedImage->activeInHierarchy());
  for (const Ref<BalanceHip>& hip : p->hips) {
    EXPECT_EQ(hip->rb->constraints(), RigidbodyConstraints2D::None);
    // A body left asleep after the constraints are lifted would hang where it is until something
    // touched it.
    EXPECT_TRUE(hip->rb->IsAwake());
  }
  Seconds(2);
  EXPECT_TRUE(p->active());
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.25f) << "unlocked, it stands on";
}

TEST_F(CharacterEditingTest, AtTheSandboxCameraACharacterReadsClearly) {
  Camera* cam = BuildSandboxWorld();
  ASSERT_NE(cam, nullptr);
  Player* p = Spawn();
  Seconds(1);
  Bounds body = Utils::GetGameObjectBounds(p->gameObject());
  // Both terms are half heights, so each is doubled. A body 2 units high in a view 10 units high
  // would give 0.2.
  float share = body.extents.y * 2 / (cam->orthographicSize * 2);
  EXPECT_GT(share, 0.17f) << "about a fifth of the screen";
  EXPECT_LT(share, 0.3f) << "with room to throw it about";
}

TEST_F(CharacterEditingTest, TheHealthBarRidesLevelAboveTheHead) {
  Player* p = Spawn();
  Seconds(1);
  HealthBar* bar = p->GetComponentInChildren<HealthBar>();
  ASSERT_NE(bar, nullptr);
  // Compares the bar with the head in world space, so the same check holds for any pose: level,
  // straight above and at least 0.2 higher.
  auto levelAboveHead = [&](const char* when) {
    Vec2 head = PositionOf(p->head.Get());
    Vec2 at = PositionOf(bar);
    EXPECT_NEAR(Mathf::DeltaAngle(bar->transform()->rotation(), 0), 0, 0.5f) << when;
    EXPECT_NEAR(at.x, head.x, 0.01f) << when;
    EXPECT_GT(at.y, head.y + 0.2f) << when;
  };
  levelAboveHead("standing");
  // Balance is switched off first, so the throw leaves the body lying instead of being corrected
  // at once.
  p->DeactivateBalance();
  for (const Ref<BalanceHip>& hip : p->hips) hip->rb->SetVelocity({4, 2});
  Seconds(3);
  // An upright head has a body rotation of 270, the same as -90. A deviation above 45 proves the
  // character has really fallen, without which the next check would only repeat the standing case.
  ASSERT_GT(std::abs(Mathf::DeltaAngle(p->head->rb->rotation(), 270)), 45) << "the character lies down";
  levelAboveHead("lying");
  // Flipping mirrors the body the bar belongs to, and the bar must still come out level.
  p->Flip();
  Frames(1);
  levelAboveHead("turned round");
}

TEST_F(CharacterEditingTest, TheRootFollowsTheBodyFarFromTheDropPoint) {
  Player* p = ThrownCharacter();
  Vec2 body = Pelvis(p);
  ASSERT_GT(body.x, 8) << "the throw carried the body away";
  // Tools that ask the root for its position get the place of the body, even over 8 units from the
  // drop.
  EXPECT_LT((PositionOf(p) - body).Magnitude(), 0.02f);
}

TEST_F(CharacterEditingTest, BoxSelectionPicksTheCharacterWhereItLies) {
  Player* p = ThrownCharacter();
  auto* camObject = new GameObject("Main Camera");
  camObject->tag = "MainCamera";
  // Centred between the drop point and where the throw ends, so both places can be turned into
  // screen points.
  camObject->transform()->SetPosition({5, 1, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 10;
  auto* box = (new GameObject("Box"))->AddComponent<SelectionBox>();
  box->sceneObjectsContainer = registry;
  box->cam = cam;
  // Selection works in screen pixels, so the world point is projected and becomes the centre of an
  // 80 by 80 square.
  auto around = [cam](Vec2 world) {
    Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return Rect{s.x - 40, s.y - 40, 80, 80};
  };
  box->rect = around({0, kRootHeight + 3});  // the sky above the drop point
  box->SelectUnits();
  // An empty result here shows that the old drop position no longer selects anything.
  EXPECT_EQ(box->_objectsEntered, 0);
  box->rect = around(Pelvis(p));
  box->SelectUnits();
  EXPECT_EQ(box->_objectsEntered, 1);
}

TEST_F(CharacterEditingTest, FlipScaleAndDuplicateActWhereTheBodyIs) {
  Player* p = ThrownCharacter();
  Vec2 body = Pelvis(p);

  p->Flip();
  Frames(1);
  EXPECT_LT((Pelvis(p) - body).Magnitude(), 0.05f) << "the flip turns the body in place";

  auto* handle = (new GameObject("ScaleHandle"))->AddComponent<Scaler>();
  handle->objectToScale = p->gameObject();
  // The handle needs frames to run before it sits at the body it was given.
  Frames(2);
  EXPECT_LT((PositionOf(handle) - Pelvis(p)).Magnitude(), 0.05f) << "the handle sits on the body";
  // Measured again, because the flip may have shifted the body slightly and the growth should be
  // judged on its own.
  body = Pelvis(p);
  handle->ScaleObject(1);
  Frames(1);
  EXPECT_LT((Pelvis(p) - body).Magnitude(), 0.3f) << "the body grows in place (and settles on the ground)";

  // The free places of a copy lie inside the map's walls.
  auto* map = (new GameObject("Map"))->AddComponent<MapContainer>();
  for (float x : {-100.f, 100.f}) {
    auto* wall = new GameObject("Wall");
    wall->transform()->SetPosition({x, 0});
    map->wallsBound.emplace_back(wall);
  }
  // Filled in by the callback through a reference, so it must outlive the duplication. The frames
  // run before the check give the copy time to arrive.
  GameObject* copy = nullptr;
  const uint32_t ground = 1u << 0;  // the ground's layer is no obstacle to a free place
  UtilsDuplicate::DuplicateGameObject(
      p->gameObject(), [&copy](GameObject* c) { copy = c; }, ground);
  Frames(2);
  ASSERT_NE(copy, nullptr);
  Vec2 copied = Pelvis(copy->GetComponent<Player>());
  // The body lies more than 8 units from the drop point, so a copy within 6 units of it cannot
  // have been placed there.
  EXPECT_LT(std::abs(copied.x - body.x), 6) << "the copy lands beside the body, not at the drop point";
}

}  // namespace
}  // namespace game::test
