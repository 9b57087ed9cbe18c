#include "platform/render/internal/rect_quad.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {
namespace {
// How far, in pixels, a corner may be off the upright rectangle.
constexpr float kSlack = 0.5f;

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a;
}
bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// First pixel whose centre lies at or after edge (the rasteriser's rule for a left or top edge).
int FirstPixel(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }
}  // namespace

std::optional<RectQuad> AsRectQuad(const SDL_Vertex* vertices, const int* t) {
  const SDL_Vertex* corner[4];
  int corners = 0, inBoth = 0;
  bool shared[4] = {false, false, false, false};
  for (int i = 0; i < 6; ++i) {
    const SDL_Vertex& v = vertices[t[i]];
    int found = -1;
    for (int k = 0; k < corners; ++k)
      if (Same(*corner[k], v)) found = k;
    if (found < 0) {
      if (corners == 4) return std::nullopt;
      found = corners;
      corner[corners++] = &v;
    }
    if (i >= 3 && found < 4) {
      // A corner of the second triangle that the first one also has.
      bool inFirst = false;
      for (int j = 0; j < 3; ++j) inFirst = inFirst || Same(vertices[t[j]], v);
      if (inFirst && !shared[found]) {
        shared[found] = true;
        ++inBoth;
      }
    }
  }
  if (corners != 4 || inBoth != 2) return std::nullopt;
  for (int a = 0; a < 2; ++a)  // each triangle has three different corners
    for (int i = 0; i < 3; ++i)
      for (int j = i + 1; j < 3; ++j)
        if (Same(vertices[t[3 * a + i]], vertices[t[3 * a + j]])) return std::nullopt;

  // Two columns and two rows of corners, each within a fraction of a pixel: a quad turned by less than
  // that lands on the pixels of the upright one.
  int byX[4] = {0, 1, 2, 3}, byY[4] = {0, 1, 2, 3};
  std::sort(byX, byX + 4, [&](int a, int b) { return corner[a]->position.x < corner[b]->position.x; });
  std::sort(byY, byY + 4, [&](int a, int b) { return corner[a]->position.y < corner[b]->position.y; });
  auto x = [&](int i) { return corner[byX[i]]->position.x; };
  auto y = [&](int i) { return corner[byY[i]]->position.y; };
  if (x(1) - x(0) > kSlack || x(3) - x(2) > kSlack || x(2) - x(1) <= kSlack) return std::nullopt;
  if (y(1) - y(0) > kSlack || y(3) - y(2) > kSlack || y(2) - y(1) <= kSlack) return std::nullopt;
  int column[4], row[4];
  for (int i = 0; i < 4; ++i) {
    column[byX[i]] = i < 2 ? 0 : 1;
    row[byY[i]] = i < 2 ? 0 : 1;
  }
  RectQuad q;
  q.x0 = (x(0) + x(1)) / 2;
  q.x1 = (x(2) + x(3)) / 2;
  q.y0 = (y(0) + y(1)) / 2;
  q.y1 = (y(2) + y(3)) / 2;
  q.color = corner[0]->color;
  // Every corner of the rectangle once; u follows x alone and v follows y alone.
  bool seen[2][2] = {{false, false}, {false, false}};
  float u[2] = {0, 0}, v[2] = {0, 0};
  bool uSet[2] = {false, false}, vSet[2] = {false, false};
  for (int k = 0; k < 4; ++k) {
    const SDL_Vertex& c = *corner[k];
    if (!SameColor(c.color, q.color)) return std::nullopt;
    int ix = column[k], iy = row[k];
    if (seen[ix][iy]) return std::nullopt;
    seen[ix][iy] = true;
    if (uSet[ix] && u[ix] != c.tex_coord.x) return std::nullopt;
    if (vSet[iy] && v[iy] != c.tex_coord.y) return std::nullopt;
    u[ix] = c.tex_coord.x;
    v[iy] = c.tex_coord.y;
    uSet[ix] = vSet[iy] = true;
  }
  // The shared edge is a diagonal, so the halves do not overlap.
  int diagonal[2], n = 0;
  for (int k = 0; k < 4; ++k)
    if (shared[k]) diagonal[n++] = k;
  if (column[diagonal[0]] == column[diagonal[1]] || row[diagonal[0]] == row[diagonal[1]]) return std::nullopt;
  q.u0 = u[0];
  q.u1 = u[1];
  q.v0 = v[0];
  q.v1 = v[1];
  return q;
}

std::optional<RectQuad> AsTiledRect(const SDL_Vertex* vertices, const int* indices, int count, int textureWidth,
                                    int textureHeight) {
  if (count < 6 || count % 3 != 0) return std::nullopt;
  const SDL_Vertex& first = vertices[indices[0]];
  RectQuad q{first.position.x, first.position.y, first.position.x, first.position.y};
  q.color = first.color;
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& v = vertices[indices[i]];
    if (!SameColor(v.color, q.color)) return std::nullopt;
    q.x0 = std::min(q.x0, v.position.x);
    q.y0 = std::min(q.y0, v.position.y);
    q.x1 = std::max(q.x1, v.position.x);
    q.y1 = std::max(q.y1, v.position.y);
  }
  const double width = q.x1 - q.x0, height = q.y1 - q.y0;
  if (width <= kSlack || height <= kSlack) return std::nullopt;
  double area = 0;
  for (int i = 0; i < count; i += 3) {
    const SDL_FPoint &a = vertices[indices[i]].position, &b = vertices[indices[i + 1]].position,
                     &c = vertices[indices[i + 2]].position;
    area += std::abs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x)) / 2;
  }
  if (std::abs(area - width * height) > 1e-4 * width * height) return std::nullopt;
  // u from x alone and v from y alone, one straight line each, through the vertices at the bounds' edges.
  const SDL_Vertex *left = nullptr, *right = nullptr, *top = nullptr, *bottom = nullptr;
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& v = vertices[indices[i]];
    if (v.position.x == q.x0) left = &v;
    if (v.position.x == q.x1) right = &v;
    if (v.position.y == q.y0) top = &v;
    if (v.position.y == q.y1) bottom = &v;
  }
  q.u0 = left->tex_coord.x, q.u1 = right->tex_coord.x, q.v0 = top->tex_coord.y, q.v1 = bottom->tex_coord.y;
  constexpr float kTexSlack = 1e-4f;
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& v = vertices[indices[i]];
    float u = q.u0 + (v.position.x - q.x0) / float(width) * (q.u1 - q.u0);
    float t = q.v0 + (v.position.y - q.y0) / float(height) * (q.v1 - q.v0);
    if (std::abs(u - v.tex_coord.x) > kTexSlack || std::abs(t - v.tex_coord.y) > kTexSlack) return std::nullopt;
    auto onTexel = [](float c, int size) {
      return size <= 0 || std::abs(c * float(size) - std::round(c * float(size))) < 1e-3f;
    };
    if (!onTexel(v.tex_coord.x, textureWidth) || !onTexel(v.tex_coord.y, textureHeight)) return std::nullopt;
  }
  return q;
}

RectQuad SnapToPixels(const RectQuad& q, int width, int height) {
  auto whole = [](float v) { return float(static_cast<int>(v)); };
  auto texel = [](float t, int size) { return size > 0 ? float(static_cast<int>(t * float(size))) / float(size) : t; };
  RectQuad s = q;
  s.x0 = whole(q.x0), s.y0 = whole(q.y0), s.x1 = whole(q.x1), s.y1 = whole(q.y1);
  s.u0 = texel(q.u0, width), s.u1 = texel(q.u1, width), s.v0 = texel(q.v0, height), s.v1 = texel(q.v1, height);
  return s;
}

SDL_Rect CoveredPixels(const RectQuad& q) {
  int x0 = FirstPixel(q.x0), y0 = FirstPixel(q.y0);
  return {x0, y0, std::max(0, FirstPixel(q.x1) - x0), std::max(0, FirstPixel(q.y1) - y0)};
}

namespace {
// The texels [lo, hi) of a span whose texture coordinates run from t0 to t1 across [e0, e1] in pixels,
// for the pixels [p0, p1) of it; mirrored when t0 > t1.
void SourceSpan(float e0, float e1, float t0, float t1, int p0, int p1, int size, int& lo, int& len, bool& mirrored) {
  auto at = [&](int p) { return (t0 + (float(p) - e0) / (e1 - e0) * (t1 - t0)) * float(size); };
  float a = at(p0), b = at(p1);
  mirrored = a > b;
  if (mirrored) std::swap(a, b);
  int l = std::clamp(static_cast<int>(std::lround(a)), 0, size),
      h = std::clamp(static_cast<int>(std::lround(b)), 0, size);
  if (h <= l) {
    if (l >= size) l = size - 1;
    h = l + 1;
  }
  lo = l;
  len = h - l;
}
}  // namespace

std::optional<RectCopy> ClipRectQuad(const RectQuad& q, int textureWidth, int textureHeight, const SDL_Rect& clip) {
  SDL_Rect covered = CoveredPixels(q);
  RectCopy c;
  if (!SDL_IntersectRect(&covered, &clip, &c.dst)) return std::nullopt;
  if (textureWidth <= 0 || textureHeight <= 0) return c;
  bool mirrorX = false, mirrorY = false;
  SourceSpan(q.x0, q.x1, q.u0, q.u1, c.dst.x, c.dst.x + c.dst.w, textureWidth, c.src.x, c.src.w, mirrorX);
  SourceSpan(q.y0, q.y1, q.v0, q.v1, c.dst.y, c.dst.y + c.dst.h, textureHeight, c.src.y, c.src.h, mirrorY);
  c.flip = static_cast<SDL_RendererFlip>((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
  return c;
}

}  // namespace engine::internal
