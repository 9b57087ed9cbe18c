// Groups are the connected components of the links between registered parts, one shared member list
// per group; the registry takes a part once and forgets a disabled part everywhere.
#include <set>

#include "platform/physics/fixed_joint2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/vehicles/vehicle_part_fixture.h"
#include "vehicles/vehicle_state_dump.h"

namespace game::test {
namespace {

// Checks vehicle grouping by wiring parts together with fixed joints, regrouping, and reading each
// part's member list back as a set. Tests build parts with MakePart, link them with Join and call
// DetermineGroup on one part; that single call regroups the registered parts, so the others are
// read without a call of their own. A joint has to be added after the VehiclePart component,
// because one that is already there counts as initial and links nothing. The registry
// VehiclePart::parts and the counter VehiclePart::layer are static and shared by all parts.
class VehicleGroupsTest : public VehiclePartFixture {
 protected:
  static Joint2D* Join(VehiclePart* from, VehiclePart* to) {
    auto* j = from->gameObject()->AddComponent<FixedJoint2D>();
    j->SetConnectedBody(Body(to));
    return j;
  }
  // Compares by identity and ignores list order. A set also swallows duplicates, so a test that
  // cares about a part listed twice has to check size() as well.
  static std::set<VehiclePart*> Members(const VehiclePart* p) {
    std::set<VehiclePart*> out;
    for (const Ref<VehiclePart>& m : p->currentObject) out.insert(m.Get());
    return out;
  }
};

// The labels in groupOf are only compared with each other, so their values are arbitrary: {0, 0,
// 1, 1} puts parts 0 and 1 together and 2 and 3 together. It needs one label per part.
struct LinkCase {
  const char* name;
  int parts;
  std::vector<std::pair<int, int>> links;  // joint on first, to second
  std::vector<int> groupOf;                // expected group label of each part
};

TEST_F(VehicleGroupsTest, GroupsAreTheConnectedComponentsOfTheLinks) {
  const LinkCase cases[] = {
      {"chain", 4, {{0, 1}, {1, 2}, {2, 3}}, {0, 0, 0, 0}},
      {"chain joined from the far end", 4, {{3, 2}, {2, 1}, {1, 0}}, {0, 0, 0, 0}},
      {"star", 5, {{1, 0}, {2, 0}, {0, 3}, {4, 0}}, {0, 0, 0, 0, 0}},
      // X = {0, 1}, Y = {2, 3}, Z = {4} linked to both: a single merge pass would leave two overlapping groups.
      {"three groups joined by the last", 5, {{0, 1}, {2, 3}, {4, 1}, {4, 3}}, {0, 0, 0, 0, 0}},
      {"two apart", 4, {{0, 1}, {3, 2}}, {0, 0, 1, 1}},
      {"alone", 2, {}, {0, 1}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    std::vector<VehiclePart*> p;
    // Three units apart leaves a gap of two between the one-unit-wide boxes, so only the joints
    // relate the parts.
    for (int i = 0; i < c.parts; ++i) p.push_back(MakePart({.at = {3.f * i, 0}}));
    for (auto [a, b] : c.links) Join(p[a], p[b]);
    // Asked of part 0 alone, although in "two apart" parts 2 and 3 cannot be reached from it. The
    // call has to cover the whole registry, not just the caller's component.
    p[0]->DetermineGroup();
    for (int i = 0; i < c.parts; ++i)
      for (int j = 0; j < c.parts; ++j) {
        // Runs over ordered pairs including i == j, so a part must also be in its own group. In
        // "two apart", i = 0 with j = 1 compares labels 0 and 0 and expects membership; j = 2
        // compares 0 and 1 and expects none.
        EXPECT_EQ(Members(p[i]).contains(p[j]), c.groupOf[i] == c.groupOf[j]) << i << " " << j;
        if (c.groupOf[i] == c.groupOf[j]) {
          // Equal contents are not enough: members must hold the very same list, or an edit
          // through one would not reach the rest.
          EXPECT_TRUE(p[i]->currentObject.SameListAs(p[j]->currentObject));
        }
      }
    for (VehiclePart* part : p) {
      EXPECT_TRUE(part->currentObject.SameListAs(part->groupInfo.elements));
      // Unlike the member list, groups1 is the same for parts of different groups.
      EXPECT_EQ(part->groups1, p[0]->groups1);
    }
    Frames(1);
    for (VehiclePart* part : p) part->gameObject()->SetActive(false);
  }
}

TEST_F(VehicleGroupsTest, OnlyLinksJoinParts) {
  auto* templated = new GameObject("Templated");
  templated->AddComponent<Rigidbody2D>();
  VehiclePart* other = MakePart({.name = "Other"});
  templated->AddComponent<FixedJoint2D>()->SetConnectedBody(Body(other));  // an initial joint
  // Added last on purpose: the joint above then exists before the part does, which is what makes
  // it initial.
  VehiclePart* own = templated->AddComponent<VehiclePart>();
  auto* rider = new GameObject("NotAPart");
  rider->AddComponent<Rigidbody2D>();
  VehiclePart* seat = MakePart({.name = "Seat", .at = {4, 0}});
  // This joint is added after its part, so it is not initial; it fails to link only because the
  // body at its other end carries no VehiclePart.
  seat->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(rider->GetComponent<Rigidbody2D>());

  own->DetermineGroup();

  EXPECT_EQ(Members(own), (std::set<VehiclePart*>{own}));
  EXPECT_EQ(Members(other), (std::set<VehiclePart*>{other}));
  EXPECT_EQ(Members(seat), (std::set<VehiclePart*>{seat}));
  EXPECT_TRUE(VehiclePart::Links(seat).empty());
}

TEST_F(VehicleGroupsTest, AChangeThroughOneMemberIsSeenByAll) {
  VehiclePart* a = MakePart({.name = "A"});
  VehiclePart* b = MakePart({.name = "B", .at = {2, 0}});
  VehiclePart* c = MakePart({.name = "C", .at = {4, 0}});
  Join(a, b);
  Join(b, c);
  a->DetermineGroup();

  // Edits the list only. The joint from B to C stays, so nothing may regroup between this line and
  // the checks.
  a->currentObject.Remove(c);

  EXPECT_EQ(Members(b), (std::set<VehiclePart*>{a, b}));
  EXPECT_EQ(b->groupInfo.elements.size(), 2u);
}

TEST_F(VehicleGroupsTest, TheRegistryTakesAPartOnceAndLeavesOutCopiesThatMayNotEnter) {
  VehiclePart* a = MakePart({.name = "A"});
  // Switching off and on takes the part out of the registry and enters it again, which must leave
  // one entry, not two.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  auto* copy = GameObject::CreateDormant("BlockCopy");
  copy->AddComponent<Rigidbody2D>();
  // The flag is cleared while the object is still dormant, so it already holds when GoLive brings
  // the part to life.
  copy->AddComponent<VehiclePart>()->canAddInList = false;
  copy->GoLive();

  EXPECT_EQ(VehiclePart::parts->size(), 1u);
  EXPECT_EQ((*VehiclePart::parts)[0].Get(), a);
}

TEST_F(VehicleGroupsTest, ADisabledPartIsForgottenByEveryOtherPart) {
  VehiclePart* hub = MakePart({.name = "Hub"});
  VehiclePart* gone = MakePart({.name = "Gone", .at = {2, 0}});
  VehiclePart* kept = MakePart({.name = "Kept", .at = {-2, 0}});
  Join(hub, gone);
  Join(hub, gone);  // two joints, and below two records, in a row
  Join(hub, kept);
  // Two equal neighbours catch a removal loop that steps past the element sliding into the erased
  // slot. The same holds for the two joints to Gone.
  hub->connectedInfo = {{nullptr, gone->transform()}, {nullptr, gone->transform()}, {nullptr, kept->transform()}};
  hub->DetermineGroup();
  ASSERT_EQ(hub->currentObject.size(), 3u);

  gone->gameObject()->SetActive(false);

  // No frame runs after SetActive(false), so joints, records, group and registry must all be
  // cleaned up within that call.
  ASSERT_EQ(hub->GetComponents<Joint2D>().size(), 1u);
  EXPECT_EQ(hub->GetComponents<Joint2D>()[0]->connectedBody(), Body(kept));
  ASSERT_EQ(hub->connectedInfo.size(), 1u);
  EXPECT_EQ(hub->connectedInfo[0].mainTransfrom.Get(), kept->transform());
  EXPECT_EQ(Members(hub), (std::set<VehiclePart*>{hub, kept}));
  EXPECT_EQ(VehiclePart::parts->size(), 2u);
}

TEST_F(VehicleGroupsTest, TheStateDumpListsEachGroupOnce) {
  VehiclePart* a = MakePart({.name = "A"});
  VehiclePart* b = MakePart({.name = "B", .at = {2, 0}});
  MakePart({.name = "C", .at = {6, 0}});
  Join(b, a);
  a->DetermineGroup();
  // Set by hand, because these parts include no motor or wheel that would make the group a car.
  a->isCar = b->isCar = true;

  const Json dump = DumpVehicleGroups();

  ASSERT_EQ(dump["groups"].size(), 2u);
  EXPECT_EQ(dump["groups"][0]["parts"], (Json{"A", "B"}));
  EXPECT_TRUE(dump["groups"][0]["isCar"].get<bool>());
  EXPECT_FALSE(dump["groups"][0]["startEngine"].get<bool>());
  EXPECT_TRUE(dump["groups"][0]["container"].is_null());
  // C has no links and still gets an entry of its own: a lone part is a group of one.
  EXPECT_EQ(dump["groups"][1]["parts"], (Json{"C"}));
}

TEST_F(VehicleGroupsTest, EachNewPartTakesTheNextSortingOrder) {
  auto sprited = [](const char* name) {
    auto* g = new GameObject(name);
    g->AddComponent<SpriteRenderer>();
    return g->AddComponent<VehiclePart>();
  };
  // The counter is static, so the expected orders are taken relative to its value here.
  const int before = VehiclePart::layer;
  VehiclePart* a = sprited("A");
  VehiclePart* b = sprited("B");
  EXPECT_EQ(a->sprite->sortingOrder, before + 1);
  EXPECT_EQ(b->sprite->sortingOrder, before + 2);
  b->sprite->sortingOrder = 40;
  // A starts with before + 1 and B with 40, so the counter ends at 40, the order of the part that
  // started last.
  Frames(1);  // a starting part sets the counter to its sprite's order
  EXPECT_EQ(VehiclePart::layer, 40);
}

}  // namespace
}  // namespace game::test
