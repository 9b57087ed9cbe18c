/*
 * Cuts outlines into convex counter-clockwise polygons. DecomposeConvex returns an outline whole
 * when it already fits, and otherwise clips ears and merges neighbouring pieces. DecomposeEvenOdd
 * does this per outline unless one lies inside another; then Slabs cuts all of them together from
 * left to right. Both paths join pieces through Merge, which compares corners exactly, so a corner
 * that differs by rounding leaves an extra piece.
 */
#include "platform/physics/internal/convex_decomposition.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics {
namespace {
// Shoelace sum, positive for counter-clockwise order: (0,0), (1,0), (1,1), (0,1) gives 1, and the
// reverse order gives -1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

// Needs a counter-clockwise triangle. Its border counts as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise outline.
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> p) {
  std::vector<std::vector<Vec2>> tris;
  // A pass that lets the loop go on removes one vertex, so this limit is only a backstop: five
  // vertices need two passes and get 33.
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
        // A reflex corner can't be an ear now, but may become convex once a neighbour is clipped.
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
  // After an early exit more than three vertices are left, and that remainder is dropped.
  if (p.size() == 3 && SignedArea(p) > 1e-9f) tris.push_back(p);
  return tris;
}

// Expects counter-clockwise order. Straight corners pass, and the small negative tolerance absorbs
// rounding.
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
      // Counter-clockwise neighbours run along their shared edge in opposite directions. Triangles
      // (0,0), (1,0), (1,1) and (0,0), (1,1), (0,1) share the diagonal and join into the
      // four-corner unit square.
      if (!(b[j] == a1 && b[(j + 1) % b.size()] == a0)) continue;
      std::vector<Vec2> out;
      for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);  // a1 … a0
      for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);      // after a0 in b
      return out;
    }
  }
  return {};
}
// Even-odd test that flips for each edge crossed to the right of q. Horizontal edges fail the
// first comparison, so the division never sees a zero height.
bool Contains(const std::vector<Vec2>& outline, Vec2 q) {
  bool inside = false;
  for (size_t i = 0, n = outline.size(), j = n - 1; i < n; j = i++) {
    Vec2 a = outline[i], b = outline[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// A point strictly inside the outline near its first vertex, for nesting tests that must not fall on
// a shared corner.
Vec2 InnerPoint(const std::vector<Vec2>& outline) {
  Vec2 c;
  for (Vec2 v : outline) c = c + v;
  c = c * (1.f / static_cast<float>(outline.size()));
  // Tries ten points from the first vertex towards the vertex average, at 0.001, 0.002 and so on
  // up to 0.512 of the way.
  for (float t = 1e-3f; t < 1; t *= 2) {
    Vec2 q = outline[0] + (c - outline[0]) * t;
    if (Contains(outline, q)) return q;
  }
  return c;
}

bool AnyNested(const std::vector<std::vector<Vec2>>& outlines) {
  for (size_t i = 0; i < outlines.size(); ++i) {
    if (outlines[i].size() < 3) continue;
    Vec2 q = InnerPoint(outlines[i]);
    for (size_t j = 0; j < outlines.size(); ++j)
      if (j != i && outlines[j].size() >= 3 && Contains(outlines[j], q)) return true;
  }
  return false;
}

void DropCollinear(std::vector<Vec2>& p) {
  // The index stays put after an erase, because the next vertex has moved into that slot.
  for (size_t i = 0; p.size() > 3 && i < p.size();) {
    size_t n = p.size();
    Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    if (std::abs(Vec2::Cross(b - a, c - b)) <= 1e-9f || b == a) p.erase(p.begin() + static_cast<long>(i));
    else ++i;
  }
}

struct Edge {
  Vec2 a, b;  // a.x < b.x
  float YAt(float x) const { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); }
};

// Counter-clockwise trapezoids between consecutive pairs of edges crossing each slab; a trapezoid joins
// the piece left of it when they share the whole vertical side and the union stays convex and small.
std::vector<std::vector<Vec2>> Slabs(const std::vector<std::vector<Vec2>>& outlines, int maxVertices) {
  std::vector<Edge> edges;
  std::vector<float> xs;
  for (const auto& o : outlines) {
    if (o.size() < 3) continue;
    for (size_t i = 0, n = o.size(); i < n; ++i) {
      Vec2 a = o[i], b = o[(i + 1) % n];
      xs.push_back(a.x);
      // A vertical edge would divide by zero in YAt; its x still bounds a slab.
      if (a.x == b.x) continue;
      edges.push_back(a.x < b.x ? Edge{a, b} : Edge{b, a});
    }
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<std::vector<Vec2>> pieces;
  std::vector<const Edge*> crossing;
  // Pieces whose right side lies on the slab boundary just passed: (bottom y, top y, piece index).
  std::vector<std::array<float, 2>> openSides, nextSides;
  std::vector<size_t> openPieces, nextPieces;
  for (size_t s = 0; s + 1 < xs.size(); ++s) {
    float x0 = xs[s], x1 = xs[s + 1], xm = (x0 + x1) / 2;
    crossing.clear();
    // Slab borders are vertex positions, so an edge either spans the whole slab or stays out of
    // its interior.
    for (const Edge& e : edges)
      if (e.a.x <= x0 && e.b.x >= x1) crossing.push_back(&e);
    // Sorted at the middle because edges meeting in a vertex tie at the border.
    std::sort(crossing.begin(), crossing.end(), [xm](const Edge* l, const Edge* r) { return l->YAt(xm) < r->YAt(xm); });
    nextSides.clear();
    nextPieces.clear();
    // Inside lies between the first and second edge, the third and fourth, and so on. A square
    // from 0 to 10 with a hole from 4 to 6 has edges at y 0, 4, 6 and 10 in the middle slab,
    // giving pieces 0 to 4 and 6 to 10.
    for (size_t k = 0; k + 1 < crossing.size(); k += 2) {
      const Edge& lo = *crossing[k];
      const Edge& hi = *crossing[k + 1];
      float lo0 = lo.YAt(x0), hi0 = hi.YAt(x0);
      std::vector<Vec2> t{{x0, lo0}, {x1, lo.YAt(x1)}, {x1, hi.YAt(x1)}, {x0, hi0}};
      DropCollinear(t);
      if (t.size() < 3 || SignedArea(t) <= 1e-9f) continue;
      size_t at = pieces.size();
      for (size_t o = 0; o < openSides.size(); ++o) {
        if (openSides[o][0] != lo0 || openSides[o][1] != hi0) continue;
        std::vector<Vec2> m = Merge(pieces[openPieces[o]], t);
        // Two boxes side by side merge into six corners; dropping the straight ones leaves four,
        // so they don't use up maxVertices.
        DropCollinear(m);
        if (!m.empty() && static_cast<int>(m.size()) <= maxVertices && IsConvex(m)) {
          at = openPieces[o];
          pieces[at] = std::move(m);
        }
        break;
      }
      if (at == pieces.size()) pieces.push_back(std::move(t));
      // Recorded for joined pieces too, so that the next slab can extend the same piece.
      nextSides.push_back({lo.YAt(x1), hi.YAt(x1)});
      nextPieces.push_back(at);
    }
    std::swap(openSides, nextSides);
    std::swap(openPieces, nextPieces);
  }
  return pieces;
}
}  // namespace

std::vector<std::vector<Vec2>> DecomposeEvenOdd(const std::vector<std::vector<Vec2>>& outlines, int maxVertices) {
  std::vector<std::vector<Vec2>> pieces;
  if (!AnyNested(outlines)) {
    for (const auto& o : outlines)
      for (auto& piece : DecomposeConvex(o, maxVertices)) pieces.push_back(std::move(piece));
    return pieces;
  }
  return Slabs(outlines, maxVertices);
}

std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices) {
  if (outline.size() < 3) return {};
  std::vector<Vec2> p = outline;
  // The ear, convexity and merge tests below all rely on counter-clockwise order.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) return {p};
  auto pieces = Triangulate(p);
  // Greedy merge of neighbours while the result stays convex and small enough.
  for (bool merged = true; merged;) {
    // The search restarts after each merge because the erase shifts indices and the grown piece
    // may join others. Each merge removes one piece, so the loop ends.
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
