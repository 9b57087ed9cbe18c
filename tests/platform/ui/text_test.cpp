/*
 * Renders text components on a test canvas and judges them by the opaque pixels of their texture
 * and by their reported size, with no reference images. MakeText builds each component in a
 * centred rectangle of its own, and the parameterised suites run one set of checks over many
 * scripts and box sizes. The tests change fields and then read mainTexture or RenderedSize at
 * once, with no frame in between, so both have to pick up a change on demand.
 */
#include <gtest/gtest.h>

#include "platform/render/texture_2d.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  // Both anchors sit at the parent's centre, so size is the actual size of the rectangle. Tests
  // compare heights against the font size of 40 set here, so changing it shifts their expected
  // sizes.
  template <class T = Text> T* MakeText(const std::string& s, Vec2 size = {800, 200}) {
    RectTransform* rt = MakeRect(canvas, "text", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    auto* t = rt->gameObject()->AddComponent<T>();
    t->text = s;
    t->fontSize = 40;
    return t;
  }
  // Counts pixels with alpha above 128, which leaves out faint glyph edges. A null texture counts
  // as 0. The sample ends up as the last counted pixel and stays unwritten when there is none, so
  // check the count before reading it.
  static int InkPixels(const Texture2D* tex, Color32* sample = nullptr) {
    if (!tex) return 0;
    int n = 0;
    for (const Color32& c : tex->GetPixels32())
      if (c.a > 128) {
        ++n;
        if (sample) *sample = c;
      }
    return n;
  }
  Canvas* canvas = nullptr;
};

struct Script {
  const char* name;
  const char* text;
};

class TextScripts : public TextTest, public ::testing::WithParamInterface<Script> {};

TEST_P(TextScripts, RendersInk) {
  Text* t = MakeText(GetParam().text);
  EXPECT_GT(InkPixels(t->mainTexture()), 50) << GetParam().name;
  EXPECT_GT(t->RenderedSize().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextScripts,
                         ::testing::Values(Script{"Latin", "Hello, Vietnamese Tiếng Việt"},
                                           Script{"Cyrillic", "Привет, мир"}, Script{"ChineseSimplified", "你好世界"},
                                           Script{"Japanese", "こんにちは"}, Script{"Korean", "안녕하세요"},
                                           Script{"Arabic", "مرحبا بالعالم"}, Script{"Hindi", "नमस्ते दुनिया"},
                                           Script{"Thai", "สวัสดีชาวโลก"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, TextureIsCachedUntilTheTextChanges) {
  Text* t = MakeText("Score");
  const Texture2D* first = t->mainTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(t->mainTexture(), first);
  Vec2 before = t->RenderedSize();
  t->text = "Score: 12345";
  EXPECT_GT(t->RenderedSize().x, before.x);
  t->text.clear();
  // Empty text yields no texture at all rather than a blank one.
  EXPECT_EQ(t->mainTexture(), nullptr);
}

TEST_F(TextTest, LongTextWrapsToTheRectWidth) {
  Text* t = MakeText("one two three four five six seven eight nine ten", {300, 400});
  EXPECT_LE(t->RenderedSize().x, 300.5f);
  EXPECT_GT(t->RenderedSize().y, 100);  // several lines
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_GT(t->RenderedSize().x, 300);
  // Without wrapping the text stays on one line, so its rendered width meets the preferred width.
  EXPECT_NEAR(t->PreferredSize().x, t->RenderedSize().x, 1);
}

// Best fit shrinks the size until no word is split and the block fits the rectangle, in every script;
// without it a word wider than the rectangle breaks across lines.
struct FitCase {
  const char* name;
  const char* text;
  Vec2 box;
};

class TextBestFit : public TextTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextBestFit, ShrinksUntilTheTextFitsBetweenWords) {
  const FitCase& c = GetParam();
  Text* t = MakeText(c.text, c.box);
  t->resizeTextMinSize = 8;
  // Height of one line at the unshrunk size 40, measured on a separate text in a roomy box.
  float oneLine = MakeText("Ag", {800, 200})->RenderedSize().y;
  t->resizeTextForBestFit = true;
  Vec2 fitted = t->RenderedSize();
  EXPECT_LE(fitted.x, c.box.x + 0.5f);
  EXPECT_LE(fitted.y, c.box.y + 0.5f);
  EXPECT_GT(InkPixels(t->mainTexture()), 20);
  // Shrunk, not clipped: wider than half the box, so the size is no smaller than it needs to be.
  EXPECT_GT(fitted.x, c.box.x * 0.5f);
  // Allows a wrap onto two lines but not three at full size.
  EXPECT_LT(fitted.y, oneLine * 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Words, TextBestFit,
                         ::testing::Values(FitCase{"RussianLongWord", "Автосохранение", {200, 60}},
                                           FitCase{"RussianTwoWords", "Бросать предметы при смерти", {260, 90}},
                                           FitCase{"JapaneseButton", "メインメニュー", {150, 90}},
                                           FitCase{"German", "Rückgängig", {120, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, WithoutBestFitALongWordBreaksAndAFittingTextKeepsItsSize) {
  Text* t = MakeText("Автосохранение", {200, 60});
  float lineHeight = MakeText("Автосохранение")->RenderedSize().y;
  // One line would give a ratio near 1 and two lines near 2, so 1.5 tells them apart.
  EXPECT_GT(t->RenderedSize().y, lineHeight * 1.5f) << "split over two lines";
  Text* fits = MakeText("Да", {200, 60});
  float natural = fits->RenderedSize().y;
  fits->resizeTextForBestFit = true;
  // Best fit must leave a text that already fits at size 40, neither shrinking nor enlarging it.
  EXPECT_FLOAT_EQ(fits->RenderedSize().y, natural);
}

TEST_F(TextTest, RichTextColoursAndStripsUnknownTags) {
  auto* rich = MakeText<RichText>("<color=#ff0000>Red</color>");
  Color32 ink;
  // This has to be an ASSERT: ink is written only if at least one pixel was counted.
  ASSERT_GT(InkPixels(rich->mainTexture(), &ink), 0);
  EXPECT_GT(ink.r, 200);
  EXPECT_LT(ink.g, 60);

  auto* tagged = MakeText<RichText>("<unknown>Plain<b></b></unknown>");
  auto* plain = MakeText("Plain");
  EXPECT_NEAR(tagged->RenderedSize().x, plain->RenderedSize().x, 0.5f);
  // A plain text shows the markup as written.
  auto* literal = MakeText("<b>Plain</b>");
  EXPECT_GT(literal->RenderedSize().x, plain->RenderedSize().x);

  auto* big = MakeText<RichText>("<size=80>Plain</size>");
  // Size 80 is twice the default 40 of MakeText, so the height should about double; 1.5 leaves
  // slack for font metrics.
  EXPECT_GT(big->RenderedSize().y, plain->RenderedSize().y * 1.5f);
}

}  // namespace
