// Small builders for the flat HUD style: rectangles, panels, pictures, texts and buttons under a
// parent, with the palette shared by every screen.
#pragma once
#include <string>

#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

struct HudStyle {
  static constexpr Color ink{40 / 255.f, 36 / 255.f, 48 / 255.f, 1};
  static constexpr Color paper{1, 1, 1, 0.94f};
  static constexpr Color accent{1, 196 / 255.f, 40 / 255.f, 1};
  // The yellow of an active state (build mode on).
  static constexpr Color building{1, 235 / 255.f, 4 / 255.f, 1};
  static constexpr Color tab{0.93f, 0.93f, 0.96f, 1};
};

struct HudWidgets {
  // A rectangle under parent (a canvas or another rectangle).
  static RectTransform* Rect(Component* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                             Vec2 position, Vec2 size);
  // Stretches the rectangle over its parent with the given insets (left, bottom, right, top).
  static void Fill(RectTransform* r, float left = 0, float bottom = 0, float right = 0, float top = 0);
  // An image from a sprite resource path (sliced when the sprite has a border); null sprite paths draw
  // a plain colour.
  static Image* Picture(RectTransform* r, const std::string& sprite, Color color = Color::white());
  // A text that shrinks from size to fit r (best fit), so no word is split.
  static Text* Label(RectTransform* r, const std::string& text, float size, TextAnchor alignment,
                     Color color = HudStyle::ink);
  // A white button with a centred icon; returns the button. Toggles that turn use the round, unsliced
  // background.
  static Button* IconButton(Component* parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                            const std::string& icon, bool round = false);
  // A slider over r: a flat track in trackColor, an accent fill and a round white handle that stays on
  // the track.
  static Slider* ValueSlider(RectTransform* r, Color trackColor);
};

}  // namespace game
