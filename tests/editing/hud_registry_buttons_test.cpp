/*
 * Taps the Undo, Redo and Delete buttons of the top-left panel with a simulated pointer and checks
 * what the registry holds afterwards. A parameterised test places props A and B, optionally
 * selects one or both, plays a string of button letters, and compares the registry's active
 * children and the size of its removed stack. A second test switches the stored language and reads
 * the texts on the panel. Both share a teardown that puts the language back before the HUD goes
 * away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/top_left_panel.h"
#include "foundation/localization/localization_system.h"
#include "platform/storage/preferences.h"
#include "tests/editing/hud_fixture.h"

namespace game::test {
namespace {

// The top-left Undo, Redo and Delete buttons, tapped with the pointer, act on the registry.
class HudRegistryButtonsTest : public HudTest {
 protected:
  // The language is kept as a stored preference and as the applied current language, so both are
  // reset. Deleting the key alone would leave the Russian texts applied for the next test.
  void TearDown() override {
    Preferences::DeleteKey(LocalizationSystem::LanguageSave);
    LocalizationSystem::SetCurrentLanguage();
    HudTest::TearDown();
  }
  void TapButton(const Button* b) {
    Tap(CentreOf(b));
    Frames(1);
  }
  // A letter other than U or R selects the delete button, so a mistyped case string deletes
  // instead of failing.
  Button* ButtonNamed(char name) const {
    return name == 'U' ? hud.undoButton : name == 'R' ? hud.redoButton : hud.deleteButton;
  }
  // Names of the active objects under the registry, in child order.
  std::vector<std::string> ActiveChildren() const {
    std::vector<std::string> names;
    for (Transform* child : registry->transform()->children())
      if (child->gameObject()->activeSelf()) names.push_back(child->gameObject()->name);
    return names;
  }
};

struct ButtonsCase {
  const char* name;
  bool selectB;      // B is the actual and selected object
  bool multiAB;      // A and B form the multi-selection
  const char* taps;  // U(ndo), R(edo), D(elete) in order
  std::vector<std::string> active;
  size_t removed;  // entries on the removed stack
  friend void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }
};

class HudRegistryButtonsCases : public HudRegistryButtonsTest, public testing::WithParamInterface<ButtonsCase> {};

TEST_P(HudRegistryButtonsCases, TapsChangeTheSceneAsTheRegistryOperations) {
  const ButtonsCase& c = GetParam();
  SelectableItem* a = Prop("A", {-2, 0});
  SelectableItem* b = Prop("B", {2, 0});
  Frames(1);
  // Delete works on actualObject, while the last check reads the selected object. The two are
  // separate state, so both are set.
  if (c.selectB) {
    registry->actualObject = b->gameObject();
    registry->SetSelectedObject(b->gameObject());
  }
  if (c.multiAB) {
    multi->AddInList(a->gameObject());
    multi->AddInList(b->gameObject());
  }
  // Letters act in order on the same scene. For "UUR" the taps hide B, then A, and the redo brings
  // back A, the latest one hidden, which leaves B as the single removed entry.
  for (const char* t = c.taps; *t; ++t) TapButton(ButtonNamed(*t));
  Frames(1);
  EXPECT_EQ(ActiveChildren(), c.active);
  EXPECT_EQ(registry->deletedObjects.size(), c.removed);
  // Redo after Delete restores the object without selecting it again, so "DR" expects an empty
  // selection just as "D" does.
  if (c.selectB && std::string(c.taps).find('D') != std::string::npos) {
    EXPECT_EQ(registry->selectedObject(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Taps, HudRegistryButtonsCases,
                         testing::Values(ButtonsCase{"UndoHidesTheNewest", false, false, "U", {"A"}, 1},
                                         ButtonsCase{"RedoBringsItBack", false, false, "UR", {"A", "B"}, 0},
                                         ButtonsCase{"UndoTwiceThenRedoOnce", false, false, "UUR", {"A"}, 1},
                                         ButtonsCase{"DeleteTakesTheActualObject", true, false, "D", {"A"}, 1},
                                         ButtonsCase{"RedoRestoresTheDeletedCopy", true, false, "DR", {"A", "B"}, 0},
                                         ButtonsCase{
                                             "DeleteWithoutActualDoesNothing", false, false, "D", {"A", "B"}, 0},
                                         ButtonsCase{"DeleteTakesTheMultiSelection", false, true, "D", {}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The top-left texts follow a live language change.
TEST_F(HudRegistryButtonsTest, TopLeftTextsFollowALiveLanguageChange) {
  Preferences::SetInt(LocalizationSystem::LanguageSave, static_cast<int>(LocalizationSystem::Language::Russian));
  LocalizationSystem::SetCurrentLanguage();
  Frames(1);
  auto textUnder = [](const Component* c) { return c->GetComponentInChildren<Text>()->text; };
  EXPECT_EQ(textUnder(hud.undoButton), "Отменить");
  EXPECT_EQ(textUnder(hud.redoButton), "Повторить");
  EXPECT_EQ(textUnder(hud.deleteButton), "Удалить");
  // Checked before use because textUnder dereferences its argument.
  Transform* coins = hud.topLeftPanel->transform()->Find("CoinsText");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(textUnder(coins), "Монеты");
}

}  // namespace
}  // namespace game::test
