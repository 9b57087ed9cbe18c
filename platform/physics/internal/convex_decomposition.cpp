#include "platform/physics/internal/convex_decomposition.h"

#include <algorithm>

namespace engine::physics {
namespace {
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise outline.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> tris;
  int guard = static_cast<int>(p.size() * p.size()) + 8;
  while (p.size() > 3 && guard-- > 0) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float cross = Vec2::Cross(b - a, c - b);
      if (cross <= 1e-9f) {
        if (std::abs(cross) <= 1e-9f) {  // collinear: drop the middle vertex
          p.erase(p.begin() + static_cast<long>(i));
          clipped = true;
          break;
        }
        continue;
      }
      bool ear = true;
      for (size_t k = 0; k < n && ear; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (InTriangle(p[k], a, b, c)) ear = false;
      }
      if (!ear) continue;
      tris.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // self-intersecting outline: keep what was clipped
  }
  if (p.size() == 3 && SignedArea(p) > 1e-9f) tris.push_back(p);
  return tris;
}

bool IsConvex(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]) < -1e-7f) return false;
  return true;
}

// Joins two counter-clockwise polygons along a shared edge, or returns empty.
std::vector<Vec2> Merge(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    Vec2 a0 = a[i], a1 = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      if (!(b[j] == a1 && b[(j + 1) % b.size()] == a0)) continue;
      std::vector<Vec2> out;
      for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);  // a1 … a0
      for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);     // after a0 in b
      return out;
    }
  }
  return {};
}
}  // namespace

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices) {
  if (outline.size() < 3) return {};
  std::vector<Vec2> p = outline;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) return {p};
  auto pieces = Triangulate(p);
  // Greedy merge of neighbours while the result stays convex and small enough.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        auto m = Merge(pieces[i], pieces[j]);
        if (m.empty() || static_cast<int>(m.size()) > maxVertices || !IsConvex(m)) continue;
        pieces[i] = std::move(m);
        pieces.erase(pieces.begin() + static_cast<long>(j));
        merged = true;
      }
  }
  return pieces;
}

}  // namespace engine::physics
