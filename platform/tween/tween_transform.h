// Transform tweens: position (world and local), scale, rotation, paths and shakes. Each is linked to the
// transform and dies quietly with it.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {

class Transform;

namespace Tween {

Tweener Move(Transform* t, Vec3 end, float duration);
Tweener MoveX(Transform* t, float x, float duration);
Tweener MoveY(Transform* t, float y, float duration);
Tweener LocalMove(Transform* t, Vec3 end, float duration);
Tweener LocalMoveX(Transform* t, float x, float duration);
Tweener LocalMoveY(Transform* t, float y, float duration);
Tweener Scale(Transform* t, Vec3 end, float duration);
// Uniform scale on x and y (z kept).
Tweener Scale(Transform* t, float end, float duration);
// World / local rotation in degrees, turning the shortest way.
Tweener Rotate(Transform* t, float degrees, float duration);
Tweener LocalRotate(Transform* t, float degrees, float duration);
// World positions from the current one through the waypoints at constant speed; closed returns to the start.
Tweener Path(Transform* t, std::vector<Vec3> waypoints, float duration, bool closed = false);
// Shakes the local position by up to strength (world units) with vibrato swings per second, fading
// out towards the end; ends where it started.
Tweener ShakePosition(Transform* t, float duration, Vec2 strength = {1, 1}, float vibrato = 10, bool fadeOut = true);
// Same for the local rotation, strength in degrees.
Tweener ShakeRotation(Transform* t, float duration, float strength = 90, float vibrato = 10, bool fadeOut = true);

}  // namespace Tween
}  // namespace engine
