// Two engine runs in one process, as the game's own reset at exit and every test fixture make them: the
// sandbox with characters, Engine::Reset, the sandbox again. The second run starts from fresh game
// statics and hears none of the first run's listeners.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "characters/player.h"
#include "editing/bottom_left_panel.h"
#include "editing/drag_n_drop_object.h"
#include "editing/pause_menu.h"
#include "editing/scene_objects_container.h"
#include "editing/selected_container.h"
#include "editing/selection_box.h"
#include "editing/settings_language.h"
#include "editing/top_left_panel.h"
#include "editing/top_right_panel.h"
#include "foundation/localization/localization_system.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/serial/templates.h"
#include "platform/ui/ui_module.h"
#include "services/save_system.h"
#include "services/tutorial_video_manager.h"
#include "tests/platform/storage/data_folder_fixture.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle_parent.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/vehicle_part_control.h"

namespace game::test {
namespace {

// A static event seen through its listener count; a stray listener stands for one a run left behind.
struct StaticEvent {
  std::string name;
  std::function<size_t()> count;
  // The listener keeps the pointer, so the counter must outlive it or the event must drop the
  // listener first.
  std::function<void(int*)> addStray;
  std::function<void()> raise;
};

// Wraps events with different argument lists in one type, so the test can loop over them all. The
// closures hold the event by reference, which suits static events that outlive the test. Raising
// passes value-initialised arguments: an Event<int> is raised with 0, a pointer argument with
// null.
template <class... A> StaticEvent Watch(std::string name, Event<A...>& e) {
  return {std::move(name), [&e] { return e.Count(); }, [&e](int* hits) { e.Add([hits](A...) { ++*hits; }); },
          [&e] { e.Invoke(A{}...); }};
}

// The list is built once and serves both runs: its closures refer to the event objects themselves,
// so they read the live listener count before and after a reset. A new static event is covered
// only once it is added here.
std::vector<StaticEvent> StaticEvents() {
  return {Watch("BottomLeftPanel::OnSetTeam", BottomLeftPanel::OnSetTeam),
          Watch("BottomLeftPanel::UpdateUIEvent", BottomLeftPanel::UpdateUIEvent),
          Watch("BottomLeftPanel::UpdateMyUIEvent", BottomLeftPanel::UpdateMyUIEvent),
          Watch("SelectedContainer::OnDeselectItems", SelectedContainer::OnDeselectItems),
          Watch("SelectedContainer::OnAddInList", SelectedContainer::OnAddInList),
          Watch("SelectedContainer::OnAddInList2", SelectedContainer::OnAddInList2),
          Watch("TopRightPanel::setSprite", TopRightPanel::setSprite),
          Watch("TopRightPanel::setVehicleSprite", TopRightPanel::setVehicleSprite),
          Watch("TopLeftPanel::OnPauseEnable", TopLeftPanel::OnPauseEnable),
          Watch("TopLeftPanel::OnPauseDisable", TopLeftPanel::OnPauseDisable),
          Watch("PauseMenu::MagnifyingGlassChanged", PauseMenu::MagnifyingGlassChanged),
          Watch("DragNDropObject::OnObjectSpawn", DragNDropObject::OnObjectSpawn),
          Watch("LocalizedSettings::ChangeLanguage", LocalizedSettings::ChangeLanguage),
          Watch("LocalizationSystem::LanguageChanged", LocalizationSystem::LanguageChanged()),
          Watch("BuildMode::OnBuildModeChanged", BuildMode::OnBuildModeChanged),
          Watch("VehiclePartControl::Validate", VehiclePartControl::Validate),
          Watch("VehiclePartControl::SetFalseParent", VehiclePartControl::SetFalseParent),
          Watch("VehicleParent::ValidateParents", VehicleParent::ValidateParents),
          Watch("TutorialVideoManager::OnCheckTutorial", TutorialVideoManager::OnCheckTutorial),
          Watch("SaveSystem::ChangeAutoSave", SaveSystem::ChangeAutoSave)};
}

class SandboxRestartTest : public DataFolderTest {
 protected:
  // The base fixture goes first. UiModule::Install returns early after its first call in the
  // process, so repeated set-ups do not register its systems twice.
  void SetUp() override {
    DataFolderTest::SetUp();
    UiModule::Install();
    RegisterRenderResourceLoaders();
  }

  // The sandbox scene as the game opens it, with two characters from the catalogue's template.
  static void LoadSandboxWithCharacters() {
    // Scenes are registered on every load because the helper runs again after Engine::Reset. The
    // ASSERT macros return from the enclosing function, which is why this one returns void.
    RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    Frames(2);
    SceneObjectsContainer* registry = SceneObjectsContainer::obj();
    ASSERT_NE(registry, nullptr);
    GameObject* prefab = Templates::Load("Items/Characters/Character");
    ASSERT_NE(prefab, nullptr);
    // The characters become children of the registry, at x -2 and 2, so they stand apart.
    for (float x : {-2.f, 2.f}) ASSERT_NE(Instantiate(prefab, Vec3{x, 1, 0}, 0, registry->transform()), nullptr);
    // Both runs advance by the same number of frames before their listeners are counted, which
    // makes the counts comparable.
    Frames(5);
  }

  // Keeps the order of events, so position i in two results means the same event.
  static std::vector<size_t> ListenerCounts(const std::vector<StaticEvent>& events) {
    std::vector<size_t> counts;
    for (const StaticEvent& e : events) counts.push_back(e.count());
    return counts;
  }
};

// Loads the sandbox, records its listener counts, dirties the statics, resets, checks that nothing
// survived, then loads again and expects the same counts.
TEST_F(SandboxRestartTest, ASecondRunStartsFromFreshStatics) {
  std::vector<StaticEvent> events = StaticEvents();
  LoadSandboxWithCharacters();
  // Taken before the strays are added, so the baseline holds only what the scene itself
  // subscribed.
  const std::vector<size_t> firstRun = ListenerCounts(events);
  EXPECT_NE(BuildMode::Current, nullptr);
  EXPECT_TRUE(Player::SetTeamAction) << "the action bar serves the characters' team changes";

  // What a run may leave behind: a listener on every static event, a chosen language, a box selection.
  int strayCalls = 0;
  // Every event now has at least one listener, so the zero counts after the reset prove something
  // even for events the scene does not listen to. All strays share one counter.
  for (const StaticEvent& e : events) e.addStray(&strayCalls);
  // Each value set here differs from the one expected after the reset, German against English for
  // instance, so a static that is not restored fails its check.
  LocalizationSystem::LanguageDefault = LocalizationSystem::Language::German;
  SelectionBox::activSelectionBox = true;
  VehiclePart::parts = std::make_shared<std::vector<Ref<VehiclePart>>>();

  Engine::Reset();
  for (const StaticEvent& e : events) {
    EXPECT_EQ(e.count(), 0u) << e.name;
    // Raising the event also checks delivery: a stray that was still called would increase
    // strayCalls, whatever Count reports.
    e.raise();
  }
  EXPECT_EQ(strayCalls, 0);
  EXPECT_EQ(SceneObjectsContainer::obj(), nullptr);
  EXPECT_EQ(BuildMode::Current, nullptr);
  EXPECT_FALSE(Player::SetTeamAction);
  EXPECT_FALSE(PauseMenu::ChangeFlagImage);
  EXPECT_EQ(VehiclePart::parts, nullptr);
  EXPECT_FALSE(SelectionBox::activSelectionBox);
  EXPECT_EQ(LocalizationSystem::LanguageDefault, LocalizationSystem::Language::English);

  LoadSandboxWithCharacters();
  const std::vector<size_t> secondRun = ListenerCounts(events);
  // A higher count than in the first run means a listener was left over or added twice; a lower
  // one means a subscription was made only once per process and not renewed.
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(secondRun[i], firstRun[i]) << events[i].name;
  EXPECT_NE(BuildMode::Current, nullptr);
  // Loading the scene may raise these events itself, so the strays are checked once more.
  EXPECT_EQ(strayCalls, 0);
}

}  // namespace
}  // namespace game::test
