/*
 * Builds the triangles an image is drawn with. PopulateMesh settles the rectangle, the texture
 * area and the colour, then hands them to one of three builders chosen by type. The builders
 * append to the given mesh and change nothing on the component, so the result depends on the
 * current fields and the rectangle alone. Without a sprite the texture area is the full unit
 * square.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/serial/type_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
Vec2 At(Rect r, float u, float v) { return {r.x + r.width * u, r.y + r.height * v}; }

// Point on the unit square's boundary (centre 0.5, 0.5) in the direction of the angle in degrees.
Vec2 SquareEdge(float degrees) {
  // Scaling the direction until its larger component is 0.5 puts the point on the boundary: 45
  // degrees gives (0.707, 0.707), m is 0.707, and the result is the corner (1, 1).
  float a = degrees * Mathf::Deg2Rad;
  Vec2 d{std::cos(a), std::sin(a)};
  float m = std::max(std::abs(d.x), std::abs(d.y));
  return Vec2{0.5f, 0.5f} + d * (0.5f / m);
}
}  // namespace

const Texture2D* Image::mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

Vec2 Image::PreferredSize() const {
  if (!sprite) return Graphic::PreferredSize();
  return {sprite->rect.width, sprite->rect.height};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  // Both anchors are joined at the lower one first, so that the size delta stands for the size
  // itself and not for a difference from a stretched span.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta({sprite->rect.width, sprite->rect.height});
}

void Image::PopulateMesh(UiMesh& mesh) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Rect uv = sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
  Color c = DrawColor();
  // A 200 by 100 sprite in a 100 by 100 rectangle has want 2 and have 1, so the height drops to 50
  // around the same centre. The height checks keep the first two divisions from a zero divisor.
  if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0 && type != ImageType::Sliced) {
    float want = sprite->rect.width / sprite->rect.height, have = r.width / r.height;
    Vec2 centre = r.center();
    if (have > want) r.width = r.height * want;
    else r.height = r.width / want;
    r.x = centre.x - r.width / 2;
    r.y = centre.y - r.height / 2;
  }
  switch (type) {
    case ImageType::Simple: AddSimple(mesh, r, uv, c); break;
    case ImageType::Sliced: AddSliced(mesh, r, uv, c); break;
    case ImageType::Filled: AddFilled(mesh, r, uv, c); break;
  }
}

void Image::AddSimple(UiMesh& mesh, Rect r, Rect uv, Color c) const {
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMax()}, c);
}

void Image::AddSliced(UiMesh& mesh, Rect r, Rect uv, Color c) const {
  if (!sprite || sprite->border == SpriteBorder{} || sprite->rect.width <= 0 || sprite->rect.height <= 0) {
    AddSimple(mesh, r, uv, c);
    return;
  }
  const SpriteBorder& b = sprite->border;
  float k = pixelsPerUnitMultiplier > 0 ? 1.f / pixelsPerUnitMultiplier : 1.f;
  float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
  // Borders wider than the rectangle shrink together.
  if (left + right > r.width && left + right > 0) {
    // Borders of 30 and 30 in a width of 40 get s = 2/3 and become 20 each.
    float s = r.width / (left + right);
    left *= s, right *= s;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float s = r.height / (bottom + top);
    bottom *= s, top *= s;
  }
  float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // Texture cuts use the unscaled border in sprite pixels, so a shrunken border shows its artwork
  // squeezed, not cropped.
  float us[4] = {uv.xMin(), uv.xMin() + uv.width * b.left / sprite->rect.width,
                 uv.xMax() - uv.width * b.right / sprite->rect.width, uv.xMax()};
  float vs[4] = {uv.yMin(), uv.yMin() + uv.height * b.bottom / sprite->rect.height,
                 uv.yMax() - uv.height * b.top / sprite->rect.height, uv.yMax()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Skips cells without area, such as the middle column when the borders take the full width.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
    }
}

void Image::AddFilled(UiMesh& mesh, Rect r, Rect uv, Color c) const {
  float amount = Mathf::Clamp01(fillAmount);
  if (amount <= 0) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    float lo = 0, hi = 1;
    // With amount 0.25, origin 1 covers 0.75 to 1 and any other origin covers 0 to 0.25. The same
    // fractions cut rectangle and texture, so the sprite is cropped, not squeezed.
    if (fillOrigin == 1) lo = 1 - amount;
    else hi = amount;
    Vec2 t0 = fillMethod == FillMethod::Horizontal ? Vec2{lo, 0} : Vec2{0, lo};
    Vec2 t1 = fillMethod == FillMethod::Horizontal ? Vec2{hi, 1} : Vec2{1, hi};
    mesh.AddQuad(At(r, t0.x, t0.y), At(r, t1.x, t1.y), At(uv, t0.x, t0.y), At(uv, t1.x, t1.y), c);
    return;
  }
  // Radial: a fan around the centre, with the square's corners inserted so edges stay straight.
  static constexpr float kStart[4] = {270, 0, 90, 180};
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  float sweep = 360 * amount * (fillClockwise ? -1.f : 1.f);
  std::vector<float> angles{start};
  for (float corner : {45.f, 135.f, 225.f, 315.f}) {
    // d is the distance from the start to the corner in the fill direction. Clockwise from 270
    // with amount 0.5, corners 225 and 135 lie 45 and 135 degrees away and are kept; the end angle
    // is 90, which makes three triangles.
    float d = fillClockwise ? Mathf::Repeat(start - corner, 360) : Mathf::Repeat(corner - start, 360);
    if (d > 0 && d < std::abs(sweep)) angles.push_back(start + (fillClockwise ? -d : d));
  }
  angles.push_back(start + sweep);
  // Corners were visited in ascending order, but the fan needs them in sweep order; the start and
  // end angles stay in place.
  std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return fillClockwise ? a > b : a < b; });
  Vertex2D centre{At(r, 0.5f, 0.5f), c, At(uv, 0.5f, 0.5f)};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 p = SquareEdge(angles[i]), q = SquareEdge(angles[i + 1]);
    mesh.AddTriangle(centre, {At(r, p.x, p.y), c, At(uv, p.x, p.y)}, {At(r, q.x, q.y), c, At(uv, q.x, q.y)});
  }
}

ENGINE_REGISTER_COMPONENT(Image);

}  // namespace engine
