// Text: a string drawn with the installed fonts (per-script fallback, shaping for Arabic, Hindi and Thai,
// right-to-left lines), wrapped to the rectangle between words and aligned in it. With best fit the
// size shrinks (down to resizeTextMinSize) until no word has to be split and the block fits the
// rectangle. The string is drawn into a texture
// once and drawn again only when the text, size, style, colour, width or canvas scale changes.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_run.h"
#include "platform/ui/text_anchor.h"

namespace engine {

struct TextLayoutParams;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  std::string text;
  // Canvas units.
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1;
  // Shrinks the size from fontSize until the text fits the rectangle (canvas units).
  bool resizeTextForBestFit = false;
  float resizeTextMinSize = 10;

  void PopulateMesh(UiMesh& mesh) const override;
  const Texture2D* mainTexture() const override;
  // The unwrapped size of the text in canvas units.
  Vec2 PreferredSize() const override;
  // The size of the drawn text block in canvas units (after wrapping).
  Vec2 RenderedSize() const;
  // Picks the regional Han glyph forms for the language code (e.g. "zh-CN", "zh-TW", "ja", "ko").
  static void SetLanguage(std::string_view code);

  template <class V> void Visit(V& v) {
    Graphic::Visit(v);
    v("text", text);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("alignment", alignment);
    v("horizontalOverflow", horizontalOverflow);
    v("lineSpacing", lineSpacing);
    v("resizeTextForBestFit", resizeTextForBestFit);
    v("resizeTextMinSize", resizeTextMinSize);
  }

 protected:
  // The styled runs to draw: the whole string in one style for plain text.
  virtual std::vector<TextRun> Runs() const;
  // Runs() at the best-fit scale for the layout, or as they are without best fit.
  std::vector<TextRun> FittedRuns(const TextLayoutParams& p) const;
  TextRun BaseRun() const;

 private:
  float PixelsPerUnit() const;
  void Refresh() const;
  mutable std::string key_;
  mutable std::shared_ptr<Texture2D> texture_;
  mutable Vec2 size_;
};

}  // namespace engine
