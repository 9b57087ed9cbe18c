#include "platform/render/internal/polygon_clip.h"

namespace engine::internal {
namespace {
using Poly = std::vector<Vertex2D>;

Vertex2D Mix(const Vertex2D& p, const Vertex2D& q, float t) {
  auto lerp = [t](float a, float b) { return a + (b - a) * t; };
  return {
      {lerp(p.position.x, q.position.x), lerp(p.position.y, q.position.y)},
      {lerp(p.color.r, q.color.r), lerp(p.color.g, q.color.g), lerp(p.color.b, q.color.b), lerp(p.color.a, q.color.a)},
      {lerp(p.uv.x, q.uv.x), lerp(p.uv.y, q.uv.y)}};
}

// Signed distance to the edge a→b: positive on the left (inside of a counter-clockwise outline).
float Side(Vec2 a, Vec2 b, Vec2 p) { return Vec2::Cross(b - a, p - a); }

// Keeps the part of poly on the kept side of the edge a→b.
Poly ClipEdge(const Poly& poly, Vec2 a, Vec2 b, bool keepLeft) {
  Poly out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex2D& p = poly[i];
    const Vertex2D& q = poly[(i + 1) % poly.size()];
    float dp = Side(a, b, p.position), dq = Side(a, b, q.position);
    if (!keepLeft) dp = -dp, dq = -dq;
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) == (dq >= 0)) continue;
    // The crossing is worked out from the same end whichever way the edge runs, so that two triangles
    // sharing the edge get the same point and no crack opens between them.
    bool forward = p.position.x < q.position.x || (p.position.x == q.position.x && p.position.y <= q.position.y);
    out.push_back(forward ? Mix(p, q, dp / (dp - dq)) : Mix(q, p, dq / (dq - dp)));
  }
  return out;
}

void Fan(const Poly& poly, std::vector<Vertex2D>& out) {
  for (size_t i = 1; i + 1 < poly.size(); ++i) {
    out.push_back(poly[0]);
    out.push_back(poly[i]);
    out.push_back(poly[i + 1]);
  }
}

Poly Inside(Poly poly, const MaskShape& m) {
  for (size_t i = 0; i < m.corners.size() && poly.size() >= 3; ++i)
    poly = ClipEdge(poly, m.corners[i], m.corners[(i + 1) % m.corners.size()], true);
  return poly;
}

// The pieces of poly outside the convex mask: outside edge i while inside edges 0..i-1.
std::vector<Poly> Outside(Poly poly, const MaskShape& m) {
  std::vector<Poly> pieces;
  for (size_t i = 0; i < m.corners.size() && poly.size() >= 3; ++i) {
    Vec2 a = m.corners[i], b = m.corners[(i + 1) % m.corners.size()];
    Poly out = ClipEdge(poly, a, b, false);
    if (out.size() >= 3) pieces.push_back(std::move(out));
    poly = ClipEdge(poly, a, b, true);
  }
  return pieces;
}
}  // namespace

std::vector<Vertex2D> ClipTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                                   const std::vector<MaskShape>& masks, bool inside) {
  std::vector<Vertex2D> out;
  if (inside) {
    for (const MaskShape& m : masks) Fan(Inside({a, b, c}, m), out);
    return out;
  }
  std::vector<Poly> pieces{{a, b, c}};
  for (const MaskShape& m : masks) {
    std::vector<Poly> next;
    for (Poly& p : pieces)
      for (Poly& q : Outside(std::move(p), m)) next.push_back(std::move(q));
    pieces = std::move(next);
  }
  for (const Poly& p : pieces) Fan(p, out);
  return out;
}

}  // namespace engine::internal
