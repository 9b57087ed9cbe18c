// The main menu's world buttons and size chooser: the stored world and the way into the sandbox.
#include "editing/world_selection_button.h"

#include <string>

#include "editing/main_menu.h"
#include "editing/size_panel.h"
#include "foundation/settings/map_selection.h"
#include "foundation/ui/notification_pop_up.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_module.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace game::test {
namespace {

// Runs each case from the built main menu. Scene 2 is registered with a builder that only creates
// a marker object, so reaching the sandbox can be checked by name without building the real scene.
class WorldSelectionTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    UiModule::Install();
    RegisterRenderResourceLoaders();
    SceneManager::Register(2, "Game", [] { new GameObject("SandboxMarker"); });
    // A save slot other than -1 is stored first, so a later -1 proves that the button press wrote
    // it.
    SaveStore::Save("selectedSaveGame", 4);
    BuildMainMenu();
    Frames(1);
    buttons = FindObjectsOfType<WorldSelectionButton>();
    sizes = FindObjectOfType<SizePanel>();
  }
  void TearDown() override {
    // The registration outlives a test, so the marker builder is replaced with an empty one.
    SceneManager::Register(2, "Game", [] {});
    DataFolderTest::TearDown();
  }
  static bool InSandbox() { return FindGameObject("SandboxMarker") != nullptr; }

  std::vector<WorldSelectionButton*> buttons;
  SizePanel* sizes = nullptr;
};

struct WorldCase {
  const char* name;
  int world;
  int sizeButton;  // -1: the size panel is not touched
  int storedSize;
};
class WorldButtonTest : public WorldSelectionTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldButtonTest, StoresAFreshWorldAndOpensTheSandboxAfterLoading) {
  const WorldCase& c = GetParam();
  ASSERT_GE(buttons.size(), 3u);
  ASSERT_NE(sizes, nullptr);
  if (c.sizeButton >= 0) sizes->buttons[c.sizeButton]->Press();
  buttons[c.world]->GetComponent<Button>()->Press();

  // The fallback values differ from the expected ones, so a key that was never written fails the
  // check instead of matching by accident.
  EXPECT_EQ(SaveStore::Load("selectedSaveGame", 0), -1);
  EXPECT_EQ(SaveStore::Load("SelectedMap", -5), c.world);
  EXPECT_EQ(SaveStore::Load(MapSelection::MapSizeKey(c.world), -5), c.storedSize);
  NotificationPopUp* toast = NotificationPopUp::Find();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->notificationText->text, "Loading...");

  // At 0.02 s a frame this is 0.8 s; the 12 frames after it bring the total to 1.04 s, so the
  // scene must change between those two moments.
  Frames(40);  // still sliding in
  EXPECT_FALSE(InSandbox());
  Frames(12);
  EXPECT_TRUE(InSandbox());
  EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldButtonTest,
                         ::testing::Values(WorldCase{"FirstUntouchedSize", 0, -1, 1}, WorldCase{"SecondSmall", 1, 0, 0},
                                           WorldCase{"ThirdLarge", 2, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldSelectionTest, TheSizePanelMarksOnlyTheChosenButton) {
  ASSERT_EQ(sizes->buttons.size(), 3u);
  EXPECT_EQ(sizes->MapSize(), 1);
  // Size 1 is in force from the start, yet no button carries the selected image until one is
  // pressed.
  for (auto& b : sizes->buttons) EXPECT_NE(b->GetComponent<Image>()->sprite, sizes->selectedImage);
  // Two presses in a row show that the second one also takes the mark off button 2.
  sizes->buttons[2]->Press();
  sizes->buttons[0]->Press();
  EXPECT_EQ(sizes->MapSize(), 0);
  EXPECT_EQ(sizes->buttons[0]->GetComponent<Image>()->sprite, sizes->selectedImage);
  EXPECT_EQ(sizes->buttons[1]->GetComponent<Image>()->sprite, sizes->defaultImage);
  EXPECT_EQ(sizes->buttons[2]->GetComponent<Image>()->sprite, sizes->defaultImage);
}

TEST_F(WorldSelectionTest, WithoutAToastTheSandboxOpensAtOnce) {
  // With no toast to wait for, a single frame is enough for the scene to change.
  buttons[1]->notification = nullptr;
  buttons[1]->LoadWorld();
  Frames(1);
  EXPECT_TRUE(InSandbox());
  EXPECT_EQ(SaveStore::Load("SelectedMap", -5), 1);
}

}  // namespace
}  // namespace game::test
