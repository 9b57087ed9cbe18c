/*
 * Recognises two triangles that halve a parallelogram, rounds such a shape onto a grid so that
 * nearly equal poses compare equal, and works out which pixel centres its triangles cover and what
 * texture coordinates fall there. AsTurnedQuad produces the TurnedQuad that both SnapTurn and
 * TurnedRaster take as input. No state is kept between calls.
 */
#include "platform/render/internal/turned_quad.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {
namespace {
// How far, in pixels, a corner may be off the parallelogram its other corners make.
constexpr float kSlack = 0.05f;

// Corners are matched by exact value rather than by index, so halves that carry their own copies
// of the diagonal's vertices still pair up.
bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a;
}
bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
SDL_FPoint Minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }
float Length(SDL_FPoint a) { return std::hypot(a.x, a.y); }

// Grid steps in pixels: the centre moves at most 0.18 px, each half edge at most 0.03 px in length and
// 0.025 px in angle, so a corner moves at most 0.3 px before it is rounded down to its pixel.
constexpr float kCentreStep = 1.f / kTurnCentreSteps, kLengthStep = 0.125f, kEndMove = 0.05f;

// An edge as (angle step, length step), and back.
void SnapEdge(SDL_FPoint e, int& angle, int& length, SDL_FPoint& snapped) {
  length = static_cast<int>(std::lround(Length(e) / kLengthStep));
  // Counts as at least one step, so a near-zero edge cannot make the division below divide by
  // zero.
  float l = std::max(1, length) * kLengthStep;
  // The angle step shrinks as the edge grows, to bound how far its end swings: at 10 px the step
  // is 0.01 rad, so rounding turns it by at most 0.005 rad, or 0.05 px at the end. An angle index
  // therefore means something only together with its length index.
  float step = 2 * kEndMove / l;
  angle = static_cast<int>(std::lround(std::atan2(e.y, e.x) / step));
  float a = float(angle) * step;
  snapped = {l * std::cos(a), l * std::sin(a)};
}
}  // namespace

std::optional<TurnedQuad> AsTurnedQuad(const SDL_Vertex* vertices, const int* t) {
  const SDL_Vertex* first[3] = {&vertices[t[0]], &vertices[t[1]], &vertices[t[2]]};
  const SDL_Vertex* second[3] = {&vertices[t[3]], &vertices[t[4]], &vertices[t[5]]};
  // The two corners both halves share (the diagonal), and the one each has alone.
  const SDL_Vertex *shared[2] = {nullptr, nullptr}, *alone1 = nullptr, *alone2 = nullptr;
  int n = 0;
  // For triangles (0, 1, 2) and (2, 1, 3) with four distinct vertices, this leaves 1 and 2 as
  // shared and 0 as alone1; the next loop finds 3 as alone2.
  for (const SDL_Vertex* a : first) {
    bool inSecond = false;
    for (const SDL_Vertex* b : second) inSecond = inSecond || Same(*a, *b);
    if (inSecond) {
      if (n == 2) return std::nullopt;
      shared[n++] = a;
    } else {
      if (alone1) return std::nullopt;
      alone1 = a;
    }
  }
  if (n != 2 || !alone1 || Same(*shared[0], *shared[1])) return std::nullopt;
  for (const SDL_Vertex* b : second)
    if (!Same(*b, *shared[0]) && !Same(*b, *shared[1])) {
      if (alone2) return std::nullopt;
      alone2 = b;
    }
  // Reached when the second triangle repeats a shared corner, as in (1, 2, 2), and so has no
  // corner of its own.
  if (!alone2) return std::nullopt;
  for (const SDL_Vertex* c : {shared[0], shared[1], alone2})
    if (!SameColor(c->color, alone1->color)) return std::nullopt;
  // A parallelogram: the far corner is the near one moved along both edges, in place and in texture.
  SDL_FPoint a = Minus(shared[0]->position, alone1->position), b = Minus(shared[1]->position, alone1->position);
  SDL_FPoint ta = Minus(shared[0]->tex_coord, alone1->tex_coord), tb = Minus(shared[1]->tex_coord, alone1->tex_coord);
  // With alone1 at (0, 0) and shared corners at (3, 4) and (-4, 3), alone2 must lie within kSlack
  // of (-1, 7).
  SDL_FPoint far{alone1->position.x + a.x + b.x, alone1->position.y + a.y + b.y};
  if (Length(Minus(far, alone2->position)) > kSlack) return std::nullopt;
  const float texSlack = 1e-5f;
  if (std::abs(alone1->tex_coord.x + ta.x + tb.x - alone2->tex_coord.x) > texSlack ||
      std::abs(alone1->tex_coord.y + ta.y + tb.y - alone2->tex_coord.y) > texSlack)
    return std::nullopt;
  if (std::abs(a.x * b.y - a.y * b.x) < 1.f) return std::nullopt;  // no area
  // One edge carries u, the other v.
  if (ta.y == 0 && tb.x == 0 && ta.x != 0 && tb.y != 0) {
  } else if (ta.x == 0 && tb.y == 0 && ta.y != 0 && tb.x != 0) {
    // The shared corners come in index order, so the first edge may be the one carrying v;
    // swapping keeps alongU the edge on which u changes.
    std::swap(a, b);
    std::swap(ta, tb);
  } else {
    return std::nullopt;
  }
  TurnedQuad q;
  q.origin = alone1->position;
  q.alongU = a;
  q.alongV = b;
  q.u0 = alone1->tex_coord.x;
  q.v0 = alone1->tex_coord.y;
  q.u1 = q.u0 + ta.x;
  q.v1 = q.v0 + tb.y;
  q.color = alone1->color;
  return q;
}

SnappedTurn SnapTurn(const TurnedQuad& q) {
  SnappedTurn s;
  s.quad = q;
  SDL_FPoint centre{q.origin.x + (q.alongU.x + q.alongV.x) / 2, q.origin.y + (q.alongU.y + q.alongV.y) / 2};
  // A centre at x = 10.3 gets index 41 and moves to 10.25.
  s.grid[0] = static_cast<int>(std::lround(centre.x / kCentreStep));
  s.grid[1] = static_cast<int>(std::lround(centre.y / kCentreStep));
  centre = {float(s.grid[0]) * kCentreStep, float(s.grid[1]) * kCentreStep};
  SnapEdge(q.alongU, s.grid[2], s.grid[3], s.quad.alongU);
  SnapEdge(q.alongV, s.grid[4], s.grid[5], s.quad.alongV);
  // Rebuilt from the snapped centre, so the rounding of the edges spreads evenly to both sides
  // instead of piling up at the far corner.
  s.quad.origin = {centre.x - (s.quad.alongU.x + s.quad.alongV.x) / 2,
                   centre.y - (s.quad.alongU.y + s.quad.alongV.y) / 2};
  return s;
}

TurnedRaster::TurnedRaster(const TurnedQuad& q) {
  // Each corner is floored by itself, so the four may no longer form a parallelogram: x values
  // 0.6, 1.2, 1.2 and 1.8 become 0, 1, 1 and 1. That is why each half keeps its own edges.
  auto whole = [](SDL_FPoint p) { return SDL_FPoint{std::floor(p.x), std::floor(p.y)}; };
  const SDL_FPoint o = whole(q.origin), atU = whole({q.origin.x + q.alongU.x, q.origin.y + q.alongU.y}),
                   atV = whole({q.origin.x + q.alongV.x, q.origin.y + q.alongV.y}),
                   far = whole({q.origin.x + q.alongU.x + q.alongV.x, q.origin.y + q.alongU.y + q.alongV.y});
  first_ = {o, Minus(atU, o), Minus(atV, o), q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0};
  // Seen from the far corner both edges run backwards: towards atV u falls from u1 to u0, and
  // towards atU v falls from v1 to v0.
  second_ = {far, Minus(atV, far), Minus(atU, far), q.u1, q.v1, q.u0 - q.u1, q.v0 - q.v1};
}

SDL_Rect TurnedRaster::Bounds() const {
  float x0 = first_.from.x, x1 = x0, y0 = first_.from.y, y1 = y0;
  for (SDL_FPoint d : {first_.a, first_.b, Minus(second_.from, first_.from)}) {
    x0 = std::min(x0, first_.from.x + d.x);
    x1 = std::max(x1, first_.from.x + d.x);
    y0 = std::min(y0, first_.from.y + d.y);
    y1 = std::max(y1, first_.from.y + d.y);
  }
  int px0 = static_cast<int>(std::floor(x0)), py0 = static_cast<int>(std::floor(y0));
  return {px0, py0, static_cast<int>(std::ceil(x1)) - px0, static_cast<int>(std::ceil(y1)) - py0};
}

// Solves point = from + s * a + t * b for the shares s and t; the triangle is where both are at
// least 0 and their sum at most 1. With a = (4, 0), b = (0, 4) and a point 0.5 px along each axis,
// s and t are 0.125, so u grows by an eighth of du.
bool TurnedRaster::Half::At(float x, float y, float& outU, float& outV, bool closed) const {
  const float det = a.x * b.y - a.y * b.x;
  // Flooring can pull the three corners of a thin triangle onto one line, which then covers
  // nothing.
  if (det == 0) return false;
  const float dx = x - from.x, dy = y - from.y;
  const float s = (dx * b.y - dy * b.x) / det, t = (a.x * dy - a.y * dx) / det;
  if (s < 0 || t < 0 || (closed ? s + t > 1 : s + t >= 1)) return false;
  outU = u + s * du;
  outV = v + t * dv;
  return true;
}

bool TurnedRaster::TexCoord(int x, int y, float& u, float& v) const {
  const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
  // A centre exactly on the diagonal is refused by the open first half and taken by the closed
  // second, so it is neither lost nor claimed twice.
  return first_.At(cx, cy, u, v, false) || second_.At(cx, cy, u, v, true);
}

}  // namespace engine::internal
