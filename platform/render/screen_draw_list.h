// The screen-space pass: textured, coloured triangles drawn after every camera's world pass (the UI draws
// through it). Coordinates are screen pixels with the origin at the bottom-left corner, y up.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/texture_2d.h"

namespace engine {

struct Vertex2D {
  Vec2 position;  // screen pixels (bottom-left origin) or world units, depending on the list
  Color color = Color::white();
  Vec2 uv;  // normalised texture coordinates, (0, 0) at the texture's bottom-left
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

struct ScreenDraw {
  // Not owned; must stay alive until the frame is drawn. nullptr draws vertex colours only.
  const Texture2D* texture = nullptr;
  std::vector<Vertex2D> vertices;
  std::vector<int> indices;  // three per triangle
  // Lower keys draw first; equal keys keep submission order.
  int sortKey = 0;
  // Pixels outside this rectangle (bottom-left origin) are not drawn.
  std::optional<RectInt> clip;
  BlendMode blend = BlendMode::Alpha;
  // Flat colour added over the texture's shape (rgb, a = strength).
  Color add = Color::clear();
};

class ScreenDrawList {
 public:
  // Queues triangles for this frame's screen pass. Call from a pass callback (or any time before the
  // render phase); the queue is drawn and cleared every rendered frame.
  static void Submit(ScreenDraw draw);
  // Adds a callback that runs every rendered frame after the world pass, in order, to submit its draws.
  static int AddPass(std::function<void()> pass, int order = 0);
  static void RemovePass(int token);

  // Engine internal: runs the passes, draws the queue sorted, clears it.
  static void Flush();
  static void Clear();
};

}  // namespace engine
