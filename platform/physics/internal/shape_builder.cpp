/*
 * Maps outlines through matrix and appends them to pieces as polygons, circles or chains. Areas
 * are split into convex parts first, so one outline can add several pieces, while a chain adds at
 * most one. matrix has to be set before the calls, as each applies it at once.
 */
#include <algorithm>

#include "platform/physics/internal/convex_decomposition.h"
#include "platform/physics/internal/physics_world.h"

namespace engine::physics {

float ShapeBuilder::ScaleFactor() const {
  float sx = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
  float sy = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
  // Squaring drops the sign of a mirroring scale. With scales 2 and 3 the factor is 3, so a radius
  // of 0.5 becomes 1.5 and the circle stays round.
  return std::max(sx, sy);
}

void ShapeBuilder::AddPolygon(const std::vector<Vec2>& localPoints) {
  // Decompose in the body frame, where a mirroring scale has already flipped the winding.
  std::vector<Vec2> mapped(localPoints.size());
  for (size_t i = 0; i < localPoints.size(); ++i) mapped[i] = matrix.MultiplyPoint(localPoints[i]);
  for (auto& piece : DecomposeConvex(mapped, b2_maxPolygonVertices)) {
    Piece p{Piece::Polygon, {}, 0, false};
    for (Vec2 v : piece) p.points.push_back(ToB2(v));
    pieces.push_back(std::move(p));
  }
}

void ShapeBuilder::AddPolygonPaths(const std::vector<std::vector<Vec2>>& localPaths) {
  std::vector<std::vector<Vec2>> mapped(localPaths.size());
  for (size_t i = 0; i < localPaths.size(); ++i)
    for (Vec2 v : localPaths[i]) mapped[i].push_back(matrix.MultiplyPoint(v));
  // The paths go in together because under the even-odd rule a path inside another cuts a hole.
  for (auto& piece : DecomposeEvenOdd(mapped, b2_maxPolygonVertices)) {
    Piece p{Piece::Polygon, {}, 0, false};
    for (Vec2 v : piece) p.points.push_back(ToB2(v));
    pieces.push_back(std::move(p));
  }
}

void ShapeBuilder::AddConvex(const Vec2* localPoints, int count) {
  AddPolygon(std::vector<Vec2>(localPoints, localPoints + count));
}

void ShapeBuilder::AddCircle(Vec2 localCentre, float localRadius) {
  pieces.push_back({Piece::Circle, {ToB2(matrix.MultiplyPoint(localCentre))}, localRadius * ScaleFactor(), false});
}

void ShapeBuilder::AddChain(const std::vector<Vec2>& localPoints, bool loop) {
  Piece p{Piece::Chain, {}, 0, false};
  for (Vec2 v : localPoints) {
    b2Vec2 w = ToB2(matrix.MultiplyPoint(v));
    // Box2D chains need neighbouring points further apart than the slop. Comparing with the last
    // kept point lets short steps add up instead of all being dropped.
    if (!p.points.empty() && b2DistanceSquared(p.points.back(), w) <= b2_linearSlop * b2_linearSlop) continue;
    p.points.push_back(w);
  }
  // A loop closes itself, so a repeated first point would make an edge of no length: a square
  // given as five points keeps four.
  if (loop && p.points.size() > 2 &&
      b2DistanceSquared(p.points.front(), p.points.back()) <= b2_linearSlop * b2_linearSlop)
    p.points.pop_back();
  if (p.points.size() >= (loop ? 3u : 2u)) {
    p.loop = loop;
    pieces.push_back(std::move(p));
  }
}

}  // namespace engine::physics
