// Every text of the localisation table, in every language, lays out and draws at label widths from
// roomy to narrower than one glyph (line breaking splits words and pieces there).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/localization/localization_system.h"
#include "platform/ui/internal/text_layout.h"
#include "platform/ui/text_run.h"

namespace game {
namespace {

using Language = LocalizationSystem::Language;

TEST(LocalizedTextLayout, EveryTextOfEveryLanguageFitsEveryWidth) {
  LocalizationSystem::Init();
  const float widths[] = {0, 600, 160, 40, 3};
  for (int i = 0; i < LocalizationSystem::LanguageCount; ++i) {
    const LocalizedMap* map = LocalizationSystem::MapOf(static_cast<Language>(i));
    ASSERT_NE(map, nullptr) << i;
    for (const auto& [key, text] : *map) {
      engine::TextRun base;
      base.size = 28;
      const std::vector<engine::TextRun> runs = engine::ParseRichText(text, base);
      for (float width : widths) {
        SCOPED_TRACE(::testing::Message() << "language " << i << ", key " << key << ", width " << width);
        engine::TextLayoutParams params;
        params.wrapWidth = width;
        engine::Vec2 size = engine::MeasureText(runs, params);
        ASSERT_TRUE(std::isfinite(size.x) && std::isfinite(size.y));
        EXPECT_GT(size.y, 0);
        // A roomy label holds every line.
        if (width >= 600) {
          EXPECT_LE(size.x, width + 0.5f);
        }
        if (SDL_Surface* s = engine::RenderText(runs, params)) SDL_FreeSurface(s);
      }
    }
  }
}

}  // namespace
}  // namespace game
