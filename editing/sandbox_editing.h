// Scene part of the sandbox: the scene registry, the multi-selection, the bare action bar object (its
// widgets come with BuildActionBarHud) and the drag controller on the sandbox camera with its
// magnifier and frozen-body straightening.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/render/camera.h"

namespace game {

class SceneObjectsContainer;

// Builds the registry's objects in the active scene and puts DragCustom, MagnifyingGlass and
// RotateObjectWhenFreezed on the camera's object (nullptr: no dragging). Returns the registry; call once per sandbox
// scene, before the HUD is built.
SceneObjectsContainer* BuildSandboxEditing(Camera* camera);

}  // namespace game
