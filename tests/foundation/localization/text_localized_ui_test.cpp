/*
 * Runs label components through their start-up and checks the text they write into the text
 * component beside them. MakeLabel sets up an object with its key and case flag, Frames(1) brings
 * the first Start, and a later direct call of Start applies a changed LanguageDefault. Two tests
 * capture the error log to check labels whose key or text component is missing; the last one tests
 * ToUpperText alone, without the engine fixture.
 */
#include "foundation/localization/text_localized_ui.h"

#include <gtest/gtest.h>

#include "foundation/localization/localization_system.h"
#include "foundation/localization/text_mesh_localized_ui.h"
#include "foundation/localization/upper_case.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using Language = LocalizationSystem::Language;

class TextLocalizedUITest : public EngineTest {
 protected:
  TextLocalizedUI* MakeLabel(const char* key, bool upper, float fontSize) {
    auto* go = new GameObject("Label");
    go->AddComponent<Text>()->fontSize = fontSize;
    auto* label = go->AddComponent<TextLocalizedUI>();
    label->localizedString = key;
    label->useUpper = upper;
    return label;
  }
};

TEST_F(TextLocalizedUITest, ShowsTheKeyAndRefreshesOnRestart) {
  TextLocalizedUI* label = MakeLabel("close", true, 30);
  Frames(1);
  ASSERT_NE(label->textField, nullptr);
  EXPECT_EQ(label->textField->text, "CLOSE");
  LocalizationSystem::LanguageDefault = Language::German;
  label->Start();
  // The conversion leaves ß as it is instead of widening it to SS.
  EXPECT_EQ(label->textField->text, "SCHLIEßEN");
  LocalizationSystem::LanguageDefault = Language::Russian;
  label->Start();
  EXPECT_EQ(label->textField->text, "ЗАКРЫТЬ");
}

TEST_F(TextLocalizedUITest, MissingKeyLeavesTextEmptyAndLogs) {
  TextLocalizedUI* label = MakeLabel("no_such_key", false, 30);
  // Opened before the first frame, because the error is logged during the label's first Start.
  LogCapture log(LogType::Error);
  Frames(1);
  EXPECT_EQ(label->textField->text, "");
  EXPECT_TRUE(log.Contains("Object <color=yellow>Label</color> with text: <color=green>no_such_key</color>"));
}

TEST_F(TextLocalizedUITest, FontSizeIsTheOneRecordedAtFirstStart) {
  TextLocalizedUI* label = MakeLabel("yes", false, 30);
  Frames(1);
  label->textField->fontSize = 12;  // e.g. shrunk by a layout
  label->Start();
  // Start puts back the 30 seen in the first frame, not the 12 written since.
  EXPECT_EQ(label->textField->fontSize, 30);
}

TEST_F(TextLocalizedUITest, RichTextIsFilledAndMissingTextIsLogged) {
  auto* go = new GameObject("Title");
  go->AddComponent<RichText>();
  auto* title = go->AddComponent<TextMeshLocalizedUI>();
  title->localizedString = "game_saved";
  auto* bare = (new GameObject("Bare"))->AddComponent<TextMeshLocalizedUI>();
  LocalizationSystem::LanguageDefault = Language::Japanese;
  LogCapture log(LogType::Error);
  Frames(1);
  ASSERT_NE(title->textField, nullptr);
  EXPECT_EQ(title->textField->text, "セーブしました");
  // Without a RichText on its object the label keeps a null textField and logs an error naming the
  // object.
  EXPECT_EQ(bare->textField, nullptr);
  EXPECT_TRUE(log.Contains("Bare"));
}

TEST(UpperCase, CoversTheGameLanguagesCasedScripts) {
  // Case mapping ignores the language: Turkish i and ı both become I. Scripts without case pass
  // unchanged, and an invalid UTF-8 byte is kept while the letters after it are still converted.
  const std::pair<const char*, const char*> cases[] = {
      {"Save and Exit", "SAVE AND EXIT"},
      {"Élément à côté", "ÉLÉMENT À CÔTÉ"},
      {"Schließen", "SCHLIEßEN"},
      {"Трофей ёж", "ТРОФЕЙ ЁЖ"},
      {"Đường lưu ơi", "ĐƯỜNG LƯU ƠI"},
      {"Kilidi aç ış", "KILIDI AÇ IŞ"},
      {"保存 セーブ 저장 ไทย", "保存 セーブ 저장 ไทย"},
      {"bad \xFF byte", "BAD \xFF BYTE"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(ToUpperText(in), out) << in;
}

}  // namespace
}  // namespace game
