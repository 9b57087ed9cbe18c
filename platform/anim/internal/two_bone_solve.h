// The planar two-bone problem: where the joint and the tip of a chain of two rigid segments go so that
// the tip reaches a point. Pure math, used by TwoBoneIK2D.
#pragma once
#include "platform/core/math.h"

namespace engine::anim {

struct TwoBonePose {
  Vec2 joint;  // end of the first segment
  Vec2 tip;    // end of the second segment
};

// root: start of the chain; upper, lower: segment lengths (metres, 0 allowed); target: the wanted tip;
// bendSign: +1 puts the joint counter-clockwise of the root-to-tip line, -1 clockwise; rest: the
// direction used when the target sits on the root. Out of reach, the chain stretches (or folds) along
// the line toward the target. Finite inputs give finite results.
TwoBonePose SolveTwoBone(Vec2 root, float upper, float lower, Vec2 target, float bendSign, Vec2 rest);

}  // namespace engine::anim
