// The world object under a screen point: of the colliders at the main camera's world point (all layers),
// the one nearest the camera in z.
#pragma once
#include "platform/core/math.h"

namespace engine {

class GameObject;

// nullptr without a main camera or when no collider contains the point.
GameObject* PickWorldObject(Vec2 screen);

}  // namespace engine
