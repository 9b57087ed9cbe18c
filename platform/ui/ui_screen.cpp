/*
 * Answers layout size queries from a file-wide override when one is in force, otherwise from the
 * current screen dimensions.
 */
#include "platform/ui/ui_screen.h"

#include "platform/render/screen.h"

namespace engine {
namespace {
Vec2 sizeOverride;
}  // namespace

Vec2 UiScreen::Size() {
  // Both sides must be positive, so 800 by 0 counts as no override.
  if (sizeOverride.x > 0 && sizeOverride.y > 0) return sizeOverride;
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UiScreen::SetSizeOverride(Vec2 size) { sizeOverride = size; }

}  // namespace engine
