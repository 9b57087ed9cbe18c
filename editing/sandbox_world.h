// The sandbox's world (scene 2): the map container with the chosen map and its walls, and the camera
// that pans and zooms within the map's bounds.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/render/camera.h"

namespace game {

// Builds the map container from the template "Maps/MapContainer" and the main camera with its
// CameraPanning. Returns the camera (never nullptr); hand it to BuildSandboxEditing for dragging.
Camera* BuildSandboxWorld();

}  // namespace game
