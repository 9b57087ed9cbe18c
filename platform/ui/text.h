// Text: a string drawn with the installed fonts (per-script fallback, shaping for Arabic, Hindi and Thai,
// right-to-left lines), wrapped to the rectangle and aligned in it. The string is drawn into a texture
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
  }

 protected:
  // The styled runs to draw: the whole string in one style for plain text.
  virtual std::vector<TextRun> Runs() const;
  TextRun BaseRun() const;

 private:
  float PixelsPerUnit() const;
  void Refresh() const;
  mutable std::string key_;
  mutable std::shared_ptr<Texture2D> texture_;
  mutable Vec2 size_;
};

}  // namespace engine
