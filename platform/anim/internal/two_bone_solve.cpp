#include "platform/anim/internal/two_bone_solve.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {
namespace {
constexpr float kTiny = 1e-6f;
}  // namespace

TwoBonePose SolveTwoBone(Vec2 root, float upper, float lower, Vec2 target, float bendSign, Vec2 rest) {
  upper = std::max(upper, 0.f);
  lower = std::max(lower, 0.f);
  Vec2 toTarget = target - root;
  float distance = toTarget.Magnitude();
  Vec2 dir = distance > kTiny ? toTarget / distance : rest.Normalized();
  if (dir == Vec2{}) dir = Vec2::right();
  // The tip can only lie between the folded and the stretched length of the chain.
  float reach = std::clamp(distance, std::fabs(upper - lower), upper + lower);
  float angle = 0;  // between the root-to-tip line and the first segment, radians
  if (upper > kTiny && reach > kTiny) {
    float c = (upper * upper + reach * reach - lower * lower) / (2 * upper * reach);
    angle = std::acos(std::clamp(c, -1.f, 1.f));
  }
  float s = std::sin(angle) * (bendSign < 0 ? -1.f : 1.f), co = std::cos(angle);
  Vec2 upperDir{dir.x * co - dir.y * s, dir.x * s + dir.y * co};
  return {root + upperDir * upper, root + dir * reach};
}

}  // namespace engine::anim
