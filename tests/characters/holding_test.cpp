// A character's hands: the three grips, what Take picks, the collision ignores a grab asks for and
// gives back after a flip, a drop and a throw, a dropped explosive's push and a knife's damage.
#include "editing/selectable_item.h"
#include "foundation/settings/settings_keys.h"
#include "platform/storage/save_store.h"
#include "tests/characters/holding_fixture.h"
#include "weapons/explosive.h"
#include "weapons/knife.h"

namespace game::test {
namespace {

using Holding = HoldingTest<>;

// Runs the same grab, hold and drop for each of the three grips; the parameter decides which
// joints are expected to be active.
class Grips : public Holding, public ::testing::WithParamInterface<Grip> {};

TEST_P(Grips, HoldTheItemByTheRightJoints) {
  Player* p = Spawn();
  Seconds(0.5f);
  // The item starts 0.5 units from the hand, so Take has to bring it in; the distance check after
  // a second of standing would not pass by placement alone if the item drifted away.
  Weapon* item = MakeItem(GetParam(), HandPosition(p) + Vec2{0.5f, 0});
  p->Take();

  Grabbing* hands = Hands(p);
  auto* body = item->GetComponent<Rigidbody2D>();
  EXPECT_EQ(p->actualWeapon.Get(), item->gameObject());
  EXPECT_EQ(item->Player.Get(), p);
  EXPECT_TRUE(item->GetComponent<PikableItem>()->InArm);
  // Either parent is accepted: anywhere below the player's hand, or directly under the hand body
  // that Grabbing holds by.
  EXPECT_TRUE(item->transform()->IsChildOf(p->hand->transform()) ||
              item->transform()->parent() == hands->hand->transform());
  bool gun = GetParam() != Grip::Plain;
  // A gun hangs on the character's own hand joint and a two-handed one on the left joint as well.
  // A plain item leaves both alone and uses the fixed joint it carries itself, which MakeItem adds
  // disabled. Checking connectedBody along with enabled catches a joint that is on but still tied
  // to something else.
  EXPECT_EQ(hands->handJoint->enabled() && hands->handJoint->connectedBody() == body, gun);
  EXPECT_EQ(hands->handLeftJoint->enabled() && hands->handLeftJoint->connectedBody() == body,
            GetParam() == Grip::TwoHanded);
  auto* fixed = item->GetComponent<FixedJoint2D>();
  // Guns have no FixedJoint2D, so the null test comes first and gives the expected false for them.
  EXPECT_EQ(fixed && fixed->enabled() && fixed->connectedBody() == hands->hand.Get(), GetParam() == Grip::Plain);

  // Held through a second of standing: the item stays at the hand.
  Seconds(1);
  EXPECT_LT((Vec2(item->transform()->position()) - HandPosition(p)).Magnitude(), 0.5f);

  p->DropWeapon();
  EXPECT_FALSE(p->actualWeapon);
  EXPECT_FALSE(item->Player);
  EXPECT_FALSE(item->GetComponent<PikableItem>()->InArm);
  EXPECT_FALSE(hands->handJoint->enabled());
  EXPECT_FALSE(hands->handLeftJoint->enabled());
  // A dropped item becomes a sibling of the character, so it no longer moves with the hand or
  // shares the character's transform.
  EXPECT_EQ(item->transform()->parent(), p->transform()->parent());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Grips, ::testing::Values(Grip::Plain, Grip::Gun, Grip::TwoHanded),
                         [](const auto& info) { return std::string(GripName(info.param)); });

// One row of the search test. Between 4.5 and 5.6 units sideways lies the limit of reach: the
// first is taken, the second is not.
struct TakeCase {
  const char* name;
  float distance;   // of the free item from the hand
  bool otherHeld;   // a nearer item already held by another character
  bool nearerBare;  // a nearer body on the layer without a pickable component
  bool takesFree;
};

class Takes : public Holding, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(Takes, PickTheFirstFreeItemInReach) {
  const TakeCase& c = GetParam();
  Player* p = Spawn();
  Player* other = Spawn(-6);
  Seconds(0.5f);
  if (c.otherHeld) {
    Weapon* held = MakeItem(Grip::Gun, HandPosition(other));
    other->Take();
    ASSERT_EQ(other->actualWeapon.Get(), held->gameObject());
  }
  if (c.nearerBare) {
    Weapon* bare = MakeItem(Grip::Plain, HandPosition(p) + Vec2{0.2f, 0.5f}, "bare");
    Destroy(bare->GetComponent<PikableItem>());
    // Lets one 0.02 s step pass after Destroy, so that the component is gone when Take searches.
    // What remains is a body on the right layer that cannot be held, and it must not end the
    // search.
    Seconds(0.02f);
  }
  // The free item sits half a unit above the hand's height, so at distance 2 it is about 2.06
  // units away.
  Weapon* free = MakeItem(Grip::Gun, HandPosition(p) + Vec2{c.distance, 0.5f});
  p->Take();
  EXPECT_EQ(p->actualWeapon.Get() == free->gameObject(), c.takesFree);
  if (!c.takesFree) {
    EXPECT_FALSE(p->actualWeapon);
  }
  // currentlyHolding and actualWeapon must agree: a search that finds nothing may not leave the
  // hand marked as busy, whichever case is run.
  EXPECT_FALSE(Hands(p)->currentlyHolding && !p->actualWeapon) << "the hand is marked only with an item";
}

INSTANTIATE_TEST_SUITE_P(Cases, Takes,
                         ::testing::Values(TakeCase{"Near", 2, false, false, true},
                                           TakeCase{"OutOfReach", 5.6f, false, false, false},
                                           TakeCase{"SkipsAnItemInAnotherHand", 4.5f, true, false, true},
                                           TakeCase{"SkipsABodyWithoutAGrip", 3, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Holding, TakeDoesNothingForTheDeadOrAFullHand) {
  Player* p = Spawn();
  Seconds(0.5f);
  Weapon* first = MakeItem(Grip::Gun, HandPosition(p));
  p->Take();
  Weapon* second = MakeItem(Grip::Gun, HandPosition(p) + Vec2{0.3f, 0}, "second");
  p->Take();
  EXPECT_EQ(p->actualWeapon.Get(), first->gameObject());
  EXPECT_FALSE(second->GetComponent<PikableItem>()->InArm);
  // The hand is emptied before death, so the last check sees whether a dead character picks
  // something up and not whether it kept what it had. Both items are still close by at that point.
  p->DropWeapon();
  p->Die();
  p->Take();
  EXPECT_FALSE(p->actualWeapon);
}

enum class Release { Drop, Throw };

// One row: how often the character flips while holding, then how it lets go.
struct IgnoreCase {
  const char* name;
  int flips;
  Release release;
};

// Follows the requests that switch off collisions between a held item and its holder. Each grab
// adds requests and each release must give them back; one left over would let the item pass
// through the character for good.
class Ignores : public Holding, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(Ignores, EndAtZeroAfterGrabFlipAndRelease) {
  const IgnoreCase& c = GetParam();
  Player* p = Spawn();
  Seconds(0.5f);
  Weapon* item = MakeItem(Grip::Gun, HandPosition(p));
  p->Take();
  // The pair is the highest and lowest count over the character's colliders, so (1, 1) means
  // exactly one request on each. It also shows that the collider list is not empty, because an
  // empty list would give a lowest count of 1 << 30.
  EXPECT_EQ(IgnoreCounts(p, item->gameObject()), std::make_pair(1, 1));
  for (int i = 0; i < c.flips; ++i) {
    // A flip lets go of the item and takes it again. If the release were not matched, the count
    // would be 2 after the first flip and 3 after the second.
    p->Flip();
    Seconds(0.3f);
    EXPECT_EQ(p->actualWeapon.Get(), item->gameObject()) << "the flip takes the item again";
    EXPECT_EQ(IgnoreCounts(p, item->gameObject()), std::make_pair(1, 1)) << "flip " << i;
  }
  if (c.release == Release::Drop) {
    p->DropWeapon();
    Seconds(0.5f);
    // The ignores last while the item is near the root, so it is moved 3 units away and given time
    // for them to end. The throw below needs no such move, as it carries the item off itself.
    item->transform()->SetPosition(Vec2(p->transform()->position()) + Vec2{3, 0});  // clear of the body
    Seconds(1.2f);
  } else {
    p->DropWithDistance(3);
    Seconds(1.2f);
  }
  EXPECT_EQ(IgnoreCounts(p, item->gameObject()), std::make_pair(0, 0));
  EXPECT_FALSE(Hands(p)->currentlyHolding);
}

INSTANTIATE_TEST_SUITE_P(Cases, Ignores,
                         ::testing::Values(IgnoreCase{"Drop", 0, Release::Drop},
                                           IgnoreCase{"FlipThenDrop", 2, Release::Drop},
                                           IgnoreCase{"Throw", 0, Release::Throw},
                                           IgnoreCase{"FlipThenThrow", 1, Release::Throw}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Holding, ADroppedItemNearTheBodyPassesThroughItUntilClear) {
  Player* p = Spawn();
  Seconds(0.5f);
  Weapon* item = MakeItem(Grip::Gun, HandPosition(p));
  p->Take();
  p->DropWeapon();
  // A kinematic body neither falls nor gets pushed, so the item stays exactly 0.2 units from the
  // root for the whole wait.
  item->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  item->transform()->SetPosition(Vec2(p->transform()->position()) + Vec2{0.2f, 0});
  Seconds(3);
  // The lowest count is checked here and the highest after the move: 1 as the lowest means no
  // collider was given back early, and 0 as the highest means none was forgotten.
  EXPECT_EQ(IgnoreCounts(p, item->gameObject()).second, 1) << "still within 1 unit of the root";
  item->transform()->SetPosition(Vec2(p->transform()->position()) + Vec2{2, 0});
  Seconds(1.1f);
  EXPECT_EQ(IgnoreCounts(p, item->gameObject()).first, 0);
}

TEST_F(Holding, ADroppedExplosiveIsPushedAlongTheHandsRight) {
  Player* p = Spawn();
  Seconds(0.3f);
  auto* grenade = MakeItem<Explosive>(Grip::Plain, HandPosition(p));
  p->Take();
  Seconds(0.1f);
  p->DropWeapon();
  Vec2 right = Vec2(p->transform()->right());
  Seconds(0.04f);
  Vec2 v = grenade->GetComponent<Rigidbody2D>()->velocity();
  // The dot product keeps only the speed along the character's right, so movement across that
  // direction, such as falling, does not count. A drop must also not set the explosive off.
  EXPECT_GT(Vec2::Dot(v, right), 0.5f) << v.x << ", " << v.y;
  EXPECT_FALSE(grenade->Exploded());
}

struct KnifeCase {
  const char* name;
  int base;
  Release release;
};

// Checks that holding a knife halves its damage only for as long as it is held, for a drop as well
// as a throw.
class KnifeDamage : public Holding, public ::testing::WithParamInterface<KnifeCase> {};

TEST_P(KnifeDamage, HalvedInHandAndRestoredOnRelease) {
  const KnifeCase& c = GetParam();
  Player* p = Spawn();
  Seconds(0.3f);
  Knife* knife = MakeItem<Knife>(Grip::Plain, HandPosition(p));
  // Both values start equal. With 15 the held damage is 15 / 2 = 7, and doubling that on release
  // would give 14; the odd base thus shows that the full value is restored and not recomputed from
  // the half.
  knife->damage = c.base;
  knife->baseDamage = c.base;
  // The second round would reveal a loss carried over from the first, such as halving a value that
  // was never restored.
  for (int round = 0; round < 2; ++round) {
    p->Take();
    ASSERT_EQ(p->actualWeapon.Get(), knife->gameObject());
    EXPECT_EQ(knife->damage, c.base / 2);
    EXPECT_TRUE(knife->inHand);
    EXPECT_EQ(knife->Player.Get(), p);
    if (c.release == Release::Drop) p->DropWeapon();
    else p->DropWithDistance(1);
    Seconds(1.2f);
    EXPECT_EQ(knife->damage, c.base) << "round " << round;
    EXPECT_FALSE(knife->inHand);
    // Brings the knife back to the hand and stops it, so that the next Take finds it in reach.
    knife->transform()->SetPosition(HandPosition(p));
    knife->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KnifeDamage,
                         ::testing::Values(KnifeCase{"OddDropped", 15, Release::Drop},
                                           KnifeCase{"Thrown", 30, Release::Throw}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Repeats the flip for each grip, as each is held by different joints that have to be attached
// again on the other side.
class FlipWhileHolding : public Holding, public ::testing::WithParamInterface<Grip> {};

TEST_P(FlipWhileHolding, KeepsTheItemInHandAndTheCharacterOnItsFeet) {
  Player* p = Spawn();
  Seconds(0.5f);
  Weapon* item = MakeItem(GetParam(), HandPosition(p) + Vec2{0.3f, 0});
  p->Take();
  // A second before the flip lets the hold settle, and two seconds after it give a badly attached
  // joint time to pull the item away or topple the character.
  Seconds(1);
  p->Flip();
  Seconds(2);
  EXPECT_EQ(p->actualWeapon.Get(), item->gameObject());
  EXPECT_LT((Vec2(item->transform()->position()) - HandPosition(p)).Magnitude(), 0.5f);
  EXPECT_TRUE(p->active());
  EXPECT_NEAR(HeadHeight(p), kStandingHead, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlipWhileHolding, ::testing::Values(Grip::Plain, Grip::Gun, Grip::TwoHanded),
                         [](const auto& info) { return std::string(GripName(info.param)); });

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// One row: the saved Drop value and whether the item should leave the hand at death.
struct DeathCase {
  const char* name;
  float dropSetting;
  bool dropped;
};

class DeathWhileHolding : public Holding, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathWhileHolding, DropsTheItemOnlyWithTheDropSetting) {
  SaveStore::Save(SettingsKeys::Drop, GetParam().dropSetting);
  // With Disappear at 0 the body is not dissolved, so the checks see only what death itself does
  // to the hold.
  SaveStore::Save(SettingsKeys::Disappear, 0.f);
  Player* p = Spawn();
  Seconds(0.5f);
  Weapon* item = MakeItem(Grip::Gun, HandPosition(p));
  p->Take();
  p->Die();
  // The three links between character and item must change together: with Drop at 1 all are
  // cleared, with 0 the dead character goes on holding the item.
  EXPECT_EQ(!p->actualWeapon, GetParam().dropped);
  EXPECT_EQ(!item->GetComponent<PikableItem>()->InArm, GetParam().dropped);
  EXPECT_EQ(!item->Player, GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(Settings, DeathWhileHolding,
                         ::testing::Values(DeathCase{"DropOn", 1, true}, DeathCase{"DropOff", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The action bar's buttons reach a character's hands through the bindings of its template.
TEST_F(Holding, TheTemplatesBindingsWireThePickAndDropButtons) {
  Player* p = Spawn();
  Seconds(0.5f);
  Weapon* item = MakeItem(Grip::Gun, HandPosition(p));
  auto* selection = p->GetComponent<SelectableItem>();
  selection->Pick();
  EXPECT_EQ(p->actualWeapon.Get(), item->gameObject());
  selection->Drop();
  EXPECT_FALSE(p->actualWeapon);
  // Called after the drop, so auto-attack can be switched on with an empty hand.
  selection->AutoAttack();
  EXPECT_TRUE(p->isAutoAttack);
}

}  // namespace
}  // namespace game::test
