/*
 * Exercises the scene registry that records placed objects, the selection and the teams. Props
 * enter the history in order of creation; Undo and Delete move entries to a removed stack, and
 * Redo takes them back from its end. Most tests set up a scene, attach an EventLog, run one
 * operation and then compare the two lists, the child objects and the events raised. Since
 * destruction may take effect only with the next frame, tests that use Destroy run a frame before
 * checking.
 */
#include <functional>

#include "platform/core/engine.h"
#include "platform/serial/object_tree.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/case_name.h"
#include "weapons/water_pool.h"

namespace game::test {
namespace {

using RegistryTest = EditingTest;

// A dead reference becomes a visible marker instead of being dereferenced, so a stale entry shows
// up as a readable difference in the comparison.
std::vector<std::string> Names(const std::vector<Ref<GameObject>>& list) {
  std::vector<std::string> out;
  for (const Ref<GameObject>& g : list) out.push_back(g ? g->name : "<destroyed>");
  return out;
}

// Lists direct children whether active or not, so a hidden object left under the registry would
// still show up.
std::vector<std::string> ChildNames(const Transform* t) {
  std::vector<std::string> out;
  for (Transform* c : t->children()) out.push_back(c->gameObject()->name);
  return out;
}

// Counts the selected-object events and the team-refresh event.
struct EventLog {
  // Counting starts here, so a test creates the log after its setup to keep the setup's own events
  // out. The handlers hold a pointer to this log, which must stay where it is until it is
  // destroyed.
  explicit EventLog(SceneObjectsContainer* r) : registry(r) {
    selectionToken = r->OnSelectedObjectChanged.Add([this](GameObject* g) { selections.push_back(g); });
    teamToken = BottomLeftPanel::OnSetTeam.Add([this] { ++teamRefreshes; });
  }
  ~EventLog() {
    // A test may destroy the registry before the log, so its event is touched only while the
    // reference is alive. The team event is static and outlives the test, so its handler must be
    // removed in either case.
    if (registry) registry->OnSelectedObjectChanged.Remove(selectionToken);
    BottomLeftPanel::OnSetTeam.Remove(teamToken);
  }
  Ref<SceneObjectsContainer> registry;
  EventToken selectionToken, teamToken;
  // Plain pointers, kept for comparison. A null entry records that the selection was cleared.
  std::vector<GameObject*> selections;
  int teamRefreshes = 0;
};

TEST_F(RegistryTest, ObjFindsTheSceneRegistry) { EXPECT_EQ(SceneObjectsContainer::obj(), registry); }

TEST_F(RegistryTest, UndoAndRedoMoveTheNewestEntryBetweenTheTwoStacks) {
  Prop("A", {0, 0});
  SelectableItem* b = Prop("B", {2, 0});
  GameObject* bObject = b->gameObject();
  EventLog log(registry);

  registry->Undo();
  EXPECT_EQ(Names(registry->addedObjects), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Names(registry->deletedObjects), (std::vector<std::string>{"B"}));
  EXPECT_FALSE(bObject->activeSelf());
  // Kept outside the registry, so saving the registry's children leaves it out.
  EXPECT_EQ(ChildNames(registry->transform()), (std::vector<std::string>{"A"}));
  EXPECT_EQ(bObject->transform()->parent(), registry->RemovedHolder());

  registry->Redo();
  EXPECT_EQ(Names(registry->addedObjects), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(registry->deletedObjects.empty());
  EXPECT_TRUE(bObject->activeInHierarchy());
  EXPECT_EQ(bObject->transform()->parent(), registry->transform());

  registry->Redo();  // nothing left to restore
  EXPECT_EQ(Names(registry->addedObjects), (std::vector<std::string>{"A", "B"}));
  // One refresh for the undo and one for the first redo. The redo with an empty stack raises none.
  EXPECT_EQ(log.teamRefreshes, 2);
}

TEST_F(RegistryTest, DeleteKeepsAnInactiveCopyThatRedoBringsBackAfterTheEarlierEntry) {
  Prop("A", {0, 0});
  // Held as a Ref because the object is destroyed below. A plain pointer would dangle and could
  // not show that it is gone.
  Ref<SelectableItem> b = Prop("B", {3, 1});
  registry->actualObject = b->gameObject();
  registry->SetSelectedObject(b->gameObject());
  EventLog log(registry);

  registry->DeleteActualObject();
  Frames(1);
  EXPECT_FALSE(b);  // the object itself is destroyed
  EXPECT_EQ(registry->selectedObject(), nullptr);
  EXPECT_EQ(log.selections, (std::vector<GameObject*>{nullptr}));
  ASSERT_EQ(registry->deletedObjects.size(), 1u);
  // Redo must bring back this very copy, so the pointer is kept and checked again after the stack
  // has been emptied.
  GameObject* copy = registry->deletedObjects[0].Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(ChildNames(registry->transform()), (std::vector<std::string>{"A"}));
  Json saved = ObjectTree::Write(registry->gameObject());
  // Searches for the name with its quotes, so that a capital B inside some other word of the saved
  // text does not match.
  EXPECT_EQ(saved.dump().find("\"B\""), std::string::npos);

  // Undo takes the entry before the deleted one; Redo restores that one first, then the copy.
  registry->Undo();
  EXPECT_TRUE(registry->addedObjects.empty());
  registry->Redo();
  EXPECT_EQ(Names(registry->addedObjects), (std::vector<std::string>{"A"}));
  registry->Redo();
  EXPECT_EQ(Names(registry->addedObjects), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform()->parent(), registry->transform());
  EXPECT_NEAR(copy->transform()->position().x, 3, 1e-4);
  EXPECT_NE(copy->GetComponent<SelectableItem>(), nullptr);
  // The delete, the undo and the two redos each raise one refresh.
  EXPECT_EQ(log.teamRefreshes, 4);
}

struct NoOpCase {
  const char* name;
  // Prepares the scene before counting starts. Null means that the scene is used as it is.
  std::function<void(SceneObjectsContainer*)> setUp;
  std::function<void(SceneObjectsContainer*)> run;
};

class RegistryNoOps : public EditingTest, public ::testing::WithParamInterface<NoOpCase> {};

// Operations with nothing to act on change nothing and raise no team refresh.
TEST_P(RegistryNoOps, ChangeNothing) {
  if (GetParam().setUp) GetParam().setUp(registry);
  // Taken after setUp, which may itself add an entry, so that the comparison covers the operation
  // alone.
  size_t added = registry->addedObjects.size();
  EventLog log(registry);
  GetParam().run(registry);
  EXPECT_EQ(log.teamRefreshes, 0);
  EXPECT_TRUE(log.selections.empty());
  EXPECT_EQ(registry->addedObjects.size(), added);
  EXPECT_TRUE(registry->deletedObjects.empty());
}

// DeleteWithoutActual puts an object into the history first, which shows that Delete does not fall
// back on the newest entry when there is no actual object.
INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryNoOps,
    ::testing::Values(NoOpCase{"UndoOnEmptyHistory", nullptr, [](SceneObjectsContainer* r) { r->Undo(); }},
                      NoOpCase{"RedoOnEmptyStack", nullptr, [](SceneObjectsContainer* r) { r->Redo(); }},
                      NoOpCase{"DeleteWithoutActual",
                               [](SceneObjectsContainer* r) { r->AddObject(new GameObject("loose")); },
                               [](SceneObjectsContainer* r) { r->DeleteActualObject(); }},
                      NoOpCase{"DeleteOfDestroyedActual",
                               [](SceneObjectsContainer* r) {
                                 auto* g = new GameObject("gone");
                                 r->actualObject = g;
                                 // The registry still refers to the object when it dies, so Delete
                                 // meets a dead reference instead of an empty one. Both count as
                                 // nothing to delete.
                                 DestroyImmediate(g);
                               },
                               [](SceneObjectsContainer* r) { r->DeleteActualObject(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, UndoClearsTheSelectionOnlyWhenItTakesTheActualObject) {
  SelectableItem* a = Prop("A", {0, 0});
  SelectableItem* b = Prop("B", {2, 0});
  registry->actualObject = a->gameObject();
  registry->SetSelectedObject(a->gameObject());
  EventLog log(registry);

  registry->Undo();  // takes B: the selection stays
  EXPECT_EQ(registry->selectedObject(), a->gameObject());
  EXPECT_TRUE(log.selections.empty());
  EXPECT_FALSE(b->gameObject()->activeSelf());

  // Switched on by hand, so that finding it off afterwards proves that the undo cleared the
  // highlight.
  a->selectedImage->SetActive(true);
  registry->Undo();  // takes A, the actual object
  EXPECT_EQ(registry->selectedObject(), nullptr);
  EXPECT_FALSE(registry->actualObject);
  EXPECT_EQ(log.selections, (std::vector<GameObject*>{nullptr}));
  EXPECT_FALSE(a->selectedImage->activeSelf());
}

TEST_F(RegistryTest, UndoDropsADestroyedEntry) {
  Prop("A", {0, 0});
  SelectableItem* b = Prop("B", {2, 0});
  DestroyImmediate(b->gameObject());
  EventLog log(registry);
  // A dead newest entry uses up this undo: it is dropped without reaching the removed stack, and A
  // stays in place. The refresh is still raised.
  registry->Undo();
  EXPECT_EQ(Names(registry->addedObjects), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(registry->deletedObjects.empty());
  EXPECT_EQ(log.teamRefreshes, 1);
}

TEST_F(RegistryTest, SelectedObjectRaisesEveryTimeAndClearsWhenTheObjectIsDestroyed) {
  SelectableItem* a = Prop("A", {0, 0});
  EventLog log(registry);
  registry->SetSelectedObject(a->gameObject());
  registry->SetSelectedObject(a->gameObject());  // same object: event again, hooked once
  EXPECT_EQ(log.selections.size(), 2u);
  EXPECT_EQ(a->OnDestroyed.Count(), 1u);

  Destroy(a->gameObject());
  Frames(1);
  EXPECT_EQ(registry->selectedObject(), nullptr);
  // Two selections plus one clearing. If the repeated selection had hooked the item twice, its
  // destruction could raise a further event.
  ASSERT_EQ(log.selections.size(), 3u);
  EXPECT_EQ(log.selections.back(), nullptr);
}

TEST_F(RegistryTest, ChangingTheSelectionUnhooksThePreviousItem) {
  SelectableItem* a = Prop("A", {0, 0});
  SelectableItem* b = Prop("B", {2, 0});
  registry->SetSelectedObject(a->gameObject());
  registry->SetSelectedObject(b->gameObject());
  // The old item must lose its hook at once. Otherwise destroying A would clear a selection that
  // by now belongs to B.
  EXPECT_EQ(a->OnDestroyed.Count(), 0u);
  EventLog log(registry);
  Destroy(a->gameObject());
  Frames(1);
  EXPECT_EQ(registry->selectedObject(), b->gameObject());
  EXPECT_TRUE(log.selections.empty());
}

TEST_F(RegistryTest, ASelectedObjectOutlivingTheRegistryIsUnhooked) {
  SelectableItem* a = Prop("A", {0, 0});
  a->transform()->SetParent(nullptr);  // a root object, torn down after the registry
  registry->SetSelectedObject(a->gameObject());
  Destroy(registry->gameObject());
  Frames(1);
  // The registry removes its handler when it is destroyed. A handler left on the surviving item
  // would later call into the freed registry.
  EXPECT_EQ(a->OnDestroyed.Count(), 0u);
  Destroy(a->gameObject());
  Frames(1);  // its destroy event reaches no freed registry
}

TEST_F(RegistryTest, TryDeselectIsIgnoredWithinHalfASecondOfASelection) {
  SelectableItem* a = Prop("A", {0, 0});
  registry->SetSelectedObject(a->gameObject());
  a->selectedImage->SetActive(true);
  registry->TryDeselect();
  EXPECT_EQ(registry->selectedObject(), a->gameObject());

  // Moves the stored selection time back one second instead of waiting, which puts it beyond the
  // half-second limit.
  registry->lastSelectedTime = SceneObjectsContainer::Clock::now() - std::chrono::seconds(1);
  registry->TryDeselect();
  EXPECT_EQ(registry->selectedObject(), nullptr);
  EXPECT_FALSE(a->selectedImage->activeSelf());
}

TEST_F(RegistryTest, ClearAllDestroysPlacedAndRemovedObjectsAndTheSelection) {
  SelectableItem* a = Prop("A", {0, 0});
  Prop("B", {2, 0});
  Ref<SelectableItem> c = Prop("C", {4, 0});
  // A child without a history entry. Clearing by the lists alone would leave it behind, so the
  // child count below covers it.
  auto* unregistered = new GameObject("child only");
  unregistered->transform()->SetParent(registry->transform());
  // An undone object lies outside the registry's children, so ClearAll can reach it only through
  // the removed stack.
  registry->Undo();  // C to the removed stack
  registry->actualObject = a->gameObject();
  registry->SetSelectedObject(a->gameObject());
  bar->OpenPanel();
  multi->selectedObjects.emplace_back(a);
  EventLog log(registry);

  registry->ClearAll();
  Frames(1);
  EXPECT_TRUE(registry->addedObjects.empty());
  EXPECT_TRUE(registry->deletedObjects.empty());
  EXPECT_EQ(registry->transform()->childCount(), 0);
  EXPECT_FALSE(c);
  EXPECT_EQ(registry->selectedObject(), nullptr);
  EXPECT_FALSE(bar->Opened());
  EXPECT_TRUE(multi->selectedObjects.empty());
  // The whole clear raises a single refresh, however many objects it destroys.
  EXPECT_EQ(log.teamRefreshes, 1);
}

// The parameter is a pointer to the registry method, so the same checks run on both ways of
// clearing.
class ClearAllLiquids : public RegistryTest, public ::testing::WithParamInterface<void (SceneObjectsContainer::*)()> {};

// Both clear-alls leave no liquid drop in the scene; the pool and its drops stay for reuse.
TEST_P(ClearAllLiquids, DeactivatesEveryPooledDrop) {
  auto* pool = (new GameObject("WaterPool"))->AddComponent<WaterPool>();
  // The pool needs a template for each of its four kinds. They are inactive, so a drop does not
  // count as poured until the test activates it.
  for (Ref<GameObject>* t : {&pool->prefab, &pool->lavaPrefab, &pool->impactPrefab, &pool->ruberoidPrefab}) {
    auto* templ = new GameObject("drop");
    templ->SetActive(false);
    *t = templ;
  }
  Prop("A", {0, 0});
  Frames(1);
  std::vector<Ref<GameObject>> poured = {pool->GetWater(), pool->GetLava(), pool->GetRuberoid(), pool->GetImpact()};
  // Activated explicitly, so that finding the drops inactive later is the work of the clear.
  for (const Ref<GameObject>& d : poured) d->SetActive(true);

  (registry->*GetParam())();
  Frames(1);
  EXPECT_EQ(registry->transform()->childCount(), 0);
  for (const Ref<GameObject>& d : poured) {
    // The drop must still exist: clearing switches it off for reuse and does not destroy it.
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, ClearAllLiquids,
                         ::testing::Values(&SceneObjectsContainer::ClearAll, &SceneObjectsContainer::ClearAllNoAds),
                         [](const auto& info) {
                           // A method pointer has no printable name, so the test name is chosen by
                           // comparing it with one of the two.
                           bool noAds = info.param == &SceneObjectsContainer::ClearAllNoAds;
                           return std::string(noAds ? "ClearAllNoAds" : "ClearAll");
                         });

TEST_F(RegistryTest, LookupsSkipDestroyedAndUnregisteredObjects) {
  SelectableItem* a = Prop("A", {0, 0});
  SelectableItem* b = Prop("B", {2, 0});
  auto* loose = new GameObject("loose");
  loose->AddComponent<Rigidbody2D>();

  Rigidbody2D* body = nullptr;
  EXPECT_TRUE(registry->TryGetValue(b->transform(), body));
  EXPECT_EQ(body, b->GetComponent<Rigidbody2D>());
  // The loose object does have a Rigidbody2D, so the lookup fails because it is not registered.
  // The output is then reset to null and does not keep the body found before.
  EXPECT_FALSE(registry->TryGetValue(loose->transform(), body));
  EXPECT_EQ(body, nullptr);

  // The oldest entry is now dead but has not been removed from the history, so the search for the
  // first object has to step over it to B.
  DestroyImmediate(a->gameObject());
  EXPECT_EQ(registry->GetFirstObject<SelectableItem>(), b->gameObject());
  registry->SetLastObjectToActual();
  EXPECT_EQ(registry->actualObject.Get(), b->gameObject());
}

struct TeamCase {
  const char* name;
  float friendlyFire;  // < 0: not stored
  Player::Team team;
  size_t colliders;
};

class RegistryTeams : public EditingTest, public ::testing::WithParamInterface<TeamCase> {};

TEST_P(RegistryTeams, TeamCollidersFollowFriendlyFireAndPruneDestroyedMembers) {
  // A negative value leaves the setting unsaved. The "Unset" case then expects the same result as
  // "Off".
  if (GetParam().friendlyFire >= 0) SaveStore::Save("FriendlyFire", GetParam().friendlyFire);
  SelectableItem* a = Prop("A", {0, 0});
  SelectableItem* b = Prop("B", {2, 0});
  SelectableItem* gone = Prop("gone", {4, 0});
  // A collider on a child of B. With friendly fire on, the red team yields one from A, one from B
  // and this one, 3 in all.
  auto* part = new GameObject("arm");
  part->transform()->SetParent(b->transform());
  part->AddComponent<BoxCollider2D>();
  registry->redTeamObjects = {a->gameObject(), gone->gameObject(), b->gameObject()};
  DestroyImmediate(gone->gameObject());

  std::vector<Collider2D*> colliders = registry->GetTeamColliders(GetParam().team);
  EXPECT_EQ(colliders.size(), GetParam().colliders);
  // Dead members are removed in each case, even when friendly fire is off or another team is asked
  // for.
  EXPECT_EQ(Names(registry->redTeamObjects), (std::vector<std::string>{"A", "B"}));
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryTeams,
                         ::testing::Values(TeamCase{"Unset", -1, Player::Team::Red, 0},
                                           TeamCase{"On", 1, Player::Team::Red, 3},
                                           TeamCase{"Off", 0, Player::Team::Red, 0},
                                           TeamCase{"OtherTeam", 1, Player::Team::Green, 0},
                                           TeamCase{"NoTeam", 1, Player::Team::None, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, ClearTeamsListRemovesTheObjectFromEveryTeam) {
  SelectableItem* a = Prop("A", {0, 0});
  SelectableItem* b = Prop("B", {2, 0});
  registry->redTeamObjects = {a->gameObject(), b->gameObject()};
  // A is listed in two teams at once, so the removal must go on after the first list in which it
  // is found.
  registry->yellowTeamObjects = {a->gameObject()};
  registry->ClearTeamsList(a->gameObject());
  EXPECT_EQ(Names(registry->redTeamObjects), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(registry->yellowTeamObjects.empty());
}

}  // namespace
}  // namespace game::test
