// The language choice: a language button stores the language, switches it,
// shows its flag, and every localised text follows, whether it was created
// before or after the menu woke, or was hidden meanwhile.
#include "editing/settings_language.h"

#include <string>

#include "foundation/localization/text_localized_ui.h"
#include "foundation/localization/text_mesh_localized_ui.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "tests/editing/settings_fixture.h"

namespace game::test {
namespace {

// Checks how a language choice reaches localised texts, the stored preference and the menu's flag.
// The helpers make plain and rich texts on bare objects, pairing each with a component that holds
// its key, and look up a language's button. The tests differ in when a text is made, hidden or
// destroyed relative to building the menu and choosing a language, since those moments decide
// whether the text is told of the change.
class LanguageTest : public SettingsTest {
 protected:
  Text* PlainText(const char* name, const char* key) {
    auto* g = new GameObject(name);
    g->AddComponent<RectTransform>();
    Text* text = g->AddComponent<Text>();
    g->AddComponent<TextLocalizedUI>()->localizedString = LocalizedString(key);
    return text;
  }
  RichText* Rich(const char* name, const char* key) {
    auto* g = new GameObject(name);
    g->AddComponent<RectTransform>();
    RichText* text = g->AddComponent<RichText>();
    g->AddComponent<TextMeshLocalizedUI>()->localizedString = LocalizedString(key);
    return text;
  }
  LanguageSelectButton* ButtonFor(LocalizationSystem::Language language) {
    // Passing true includes inactive objects: the first test asks for a button while the built
    // menu is still hidden.
    for (LanguageSelectButton* b : FindObjectsOfType<LanguageSelectButton>(true))
      if (b->language == language) return b;
    return nullptr;
  }
};

TEST_F(LanguageTest, AButtonRewritesEveryTextStoresTheLanguageAndShowsItsFlag) {
  Text* before = PlainText("Before", "settings");
  RichText* richBefore = Rich("RichBefore", "music");
  Build();
  Text* after = PlainText("After", "settings");
  Text* hidden = PlainText("Hidden", "language");
  Frames(1);
  EXPECT_EQ(before->text, "Settings");
  EXPECT_EQ(after->text, "Settings");
  // Hidden only after a frame has passed, so this text has started and then misses the change
  // while inactive. It must be right as soon as it is shown again, with no frame in between.
  hidden->gameObject()->SetActive(false);

  LanguageSelectButton* russian = ButtonFor(LocalizationSystem::Language::Russian);
  ASSERT_NE(russian, nullptr);
  russian->SetSelected();

  // The fallback of -1 makes an unwritten preference fail here. Russian is stored as 1, which is
  // also its index into the flag list below.
  EXPECT_EQ(Preferences::GetInt(LocalizationSystem::LanguageSave, -1), 1);
  EXPECT_EQ(LocalizationSystem::LanguageDefault, LocalizationSystem::Language::Russian);
  EXPECT_EQ(before->text, "Настройки");
  EXPECT_EQ(after->text, "Настройки");
  EXPECT_EQ(richBefore->text, "Музыка");
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hidden->text, "Язык");
  ASSERT_EQ(menu->flagImageBase.size(), static_cast<size_t>(LocalizationSystem::LanguageCount));
  EXPECT_NE(menu->flagImageBase[1], nullptr);
  EXPECT_EQ(menu->flagImage->sprite, menu->flagImageBase[1]);
}

TEST_F(LanguageTest, TheMenuShowsTheStoredLanguagesFlagAndTheMenuCaptionsFollowAChange) {
  // Stored before Build, so the first flag comes from the preference. Pressing French then moves
  // the flag from index 7 to 8.
  Preferences::SetInt(LocalizationSystem::LanguageSave, 7);
  LocalizationSystem::SetCurrentLanguage();
  Build();
  EXPECT_EQ(menu->flagImage->sprite, menu->flagImageBase[7]);
  menu->gameObject()->SetActive(true);
  menu->LanguageControl();
  Frames(1);
  ButtonFor(LocalizationSystem::Language::French)->GetComponent<Button>()->Press();
  EXPECT_EQ(menu->flagImage->sprite, menu->flagImageBase[8]);
  Text* title = FindGameObject("Title")->GetComponent<Text>();
  EXPECT_EQ(title->text, "Paramètres");
}

TEST_F(LanguageTest, ADestroyedTextNoLongerListens) {
  Text* gone = PlainText("Gone", "settings");
  // The frame lets the text start before it is destroyed; otherwise there might be nothing to stop
  // listening.
  Frames(1);
  DestroyImmediate(gone->gameObject());
  Build();
  ButtonFor(LocalizationSystem::Language::German)->SetSelected();  // must not touch the destroyed text
  EXPECT_EQ(LocalizationSystem::LanguageDefault, LocalizationSystem::Language::German);
}

}  // namespace
}  // namespace game::test
