/*
 * Turns the solid pixels of a sprite into closed outlines for a polygon collider. Regenerate picks
 * the pixels to scan, UnitEdges cuts their border into one-pixel segments, Chain joins the
 * segments into paths, and Straighten drops the points a straight run does not need. Regenerate
 * then converts the corners from pixels to the sprite's local units around its pivot. No outline
 * is kept between calls, so Regenerate has to run again whenever the pixels change.
 */
#include "weapons/pixel_collider2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PixelCollider2D);

namespace {

using Path = std::vector<Vec2>;

// One two-point path per side of a solid pixel that borders a pixel that is not.
std::vector<Path> UnitEdges(const Texture2D& t, float cutoff) {
  std::vector<Path> edges;
  for (int x = 0; x < t.width(); ++x)
    for (int y = 0; y < t.height(); ++y) {
      if (!t.AlphaSolid(x, y, cutoff)) continue;
      auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Pixel (2, 3) with nothing solid above it gives the segment (2, 4) to (3, 4). At the rim
      // the neighbour lies outside the texture, and the outline closes there only because
      // AlphaSolid reports such a pixel as not solid.
      if (!t.AlphaSolid(x, y + 1, cutoff)) edges.push_back({{fx, fy + 1}, {fx + 1, fy + 1}});
      if (!t.AlphaSolid(x, y - 1, cutoff)) edges.push_back({{fx, fy}, {fx + 1, fy}});
      if (!t.AlphaSolid(x + 1, y, cutoff)) edges.push_back({{fx + 1, fy}, {fx + 1, fy + 1}});
      if (!t.AlphaSolid(x - 1, y, cutoff)) edges.push_back({{fx, fy}, {fx, fy + 1}});
    }
  return edges;
}

// Joins edge to the path at either end, either way round; false when they share no end.
bool Join(Path& path, const Path& edge) {
  for (int turn = 0; turn < 2; ++turn) {
    Path e = edge;
    if (turn) std::reverse(e.begin(), e.end());
    if (path.back() == e.front()) {
      // The shared point goes first because the edge brings it along: (0, 0), (1, 0) joined with
      // (1, 0), (1, 1) becomes three points, not four.
      path.pop_back();
      path.insert(path.end(), e.begin(), e.end());
      return true;
    }
    if (path.front() == e.back()) {
      path.erase(path.begin());
      path.insert(path.begin(), e.begin(), e.end());
      return true;
    }
  }
  return false;
}

std::vector<Path> Chain(std::vector<Path> edges) {
  std::vector<Path> paths;
  while (!edges.empty()) {
    Path path = edges.front();
    edges.erase(edges.begin());
    // An edge passed over early may fit once the path has grown, so the passes repeat until one of
    // them joins nothing.
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t i = 0; i < edges.size();) {
        if (Join(path, edges[i])) {
          edges.erase(edges.begin() + static_cast<long>(i));
          joined = true;
        } else {
          ++i;
        }
      }
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

// Drops points on a straight run between their neighbours.
void Straighten(Path& p) {
  for (size_t j = 0; j < p.size() && p.size() > 1;) {
    Vec2 prev = p[j == 0 ? p.size() - 1 : j - 1];
    Vec2 next = p[j + 1 == p.size() ? 0 : j + 1];
    Vec2 u = (p[j] - prev).Normalized(), v = (next - prev).Normalized();
    // With neighbours (0, 0) and (2, 0) the point (1, 0) sees the same direction twice and goes;
    // with (0, 0) and (1, 1) the directions differ and it stays. The repeated end point of a
    // closed path goes the same way, since its next point is itself. After an erase j stays put,
    // because the following point has moved into its place.
    if ((u - v).SqrMagnitude() < 1e-10f) p.erase(p.begin() + static_cast<long>(j));
    else ++j;
  }
}

// The pixels of the sprite's rectangle, the texture itself when the rectangle spans its width.
std::shared_ptr<Texture2D> Scanned(const Sprite& sprite) {
  if (static_cast<int>(sprite.rect.width) == sprite.texture->width()) return sprite.texture;
  int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
  // Copying moves the rectangle's corner to (0, 0), so the outlines come out relative to the
  // rectangle: with rect.x 32, column 0 of the copy holds source column 32.
  auto copy = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      copy->SetPixel32(
          x, y, sprite.texture->GetPixel32(x + static_cast<int>(sprite.rect.x), y + static_cast<int>(sprite.rect.y)));
  copy->Apply();
  return copy;
}

}  // namespace

std::vector<std::vector<Vec2>> PixelCollider2D::PixelOutlines(const Texture2D& texture, float alphaCutoff) {
  std::vector<Path> paths = Chain(UnitEdges(texture, alphaCutoff));
  for (Path& p : paths) Straighten(p);
  return paths;
}

void PixelCollider2D::Regenerate() {
  alphaCutoff = std::clamp(alphaCutoff, 0.f, 1.f);
  auto* collider = GetComponent<PolygonCollider2D>();
  if (!collider) {
    Log::Error("PixelCollider2D: no PolygonCollider2D on '", gameObject()->name, "'");
    return;
  }
  auto* renderer = GetComponent<SpriteRenderer>();
  const Sprite* sprite = renderer ? renderer->sprite.get() : nullptr;
  // This does not return: sprite is null without a renderer, so the next test also empties the
  // collider.
  if (!renderer) Log::Error("PixelCollider2D: no SpriteRenderer on '", gameObject()->name, "'");
  if (!sprite || !sprite->texture) {
    collider->SetPathCount(0);
    return;
  }
  std::shared_ptr<Texture2D> scanned = Scanned(*sprite);
  std::vector<Path> paths = PixelOutlines(*scanned, alphaCutoff);
  float w = sprite->rect.width / sprite->pixelsPerUnit, h = sprite->rect.height / sprite->pixelsPerUnit;
  auto W = static_cast<float>(scanned->width()), H = static_cast<float>(scanned->height());
  float px = sprite->pivot.x * sprite->rect.width, py = sprite->pivot.y * sprite->rect.height;
  // For a rectangle 100 pixels wide at 100 pixels per unit with its pivot at 0.5, w is 1 and px is
  // 50, so corner x 0 becomes -0.5 and corner x 100 becomes 0.5.
  for (Path& p : paths)
    for (Vec2& v : p) v = {w * v.x / W - px * w / W, h * v.y / H - py * h / H};
  collider->SetPaths(std::move(paths));
}

}  // namespace game
