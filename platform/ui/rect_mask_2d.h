// RectMask2D: clips the drawing and the pointer hits of everything below it to its rectangle (scroll
// view ports). Nested masks intersect.
#pragma once
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;

class RectMask2D final : public Behaviour {
 public:
  // The screen rectangle (bottom-left origin) that clips g, or nothing when no mask is above it.
  static std::optional<Rect> ClipRectFor(const GameObject* g);

  template <class V> void Visit(V&) {}
};

}  // namespace engine
