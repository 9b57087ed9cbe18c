// Splits a simple polygon outline (either winding) into convex pieces of at most maxVertices each.
#pragma once
#include <vector>

#include "platform/core/math.h"

namespace engine::physics {

// Counter-clockwise convex pieces; degenerate outlines give no pieces.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices);

// Several outlines combined even-odd: a point is inside when an odd number of outlines surround it, so
// an outline inside another cuts a hole. Outlines that nest nothing are decomposed one by one as above;
// nested ones are cut into vertical slabs whose trapezoids are merged back while they stay convex.
std::vector<std::vector<Vec2>> DecomposeEvenOdd(const std::vector<std::vector<Vec2>>& outlines, int maxVertices);

}  // namespace engine::physics
