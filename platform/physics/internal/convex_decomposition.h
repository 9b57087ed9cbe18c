// Splits a simple polygon outline (either winding) into convex pieces of at most maxVertices each.
#pragma once
#include <vector>

#include "platform/core/math.h"

namespace engine::physics {

// Counter-clockwise convex pieces; degenerate outlines give no pieces.
std::vector<std::vector<Vec2>> DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices);

}  // namespace engine::physics
