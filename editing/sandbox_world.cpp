#include "editing/sandbox_world.h"

#include "editing/camera_panning.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/serial/templates.h"
#include "weapons/map_container.h"

namespace game {
namespace {
constexpr const char* kMapTemplate = "Maps/MapContainer";
// The ground line sits low in the view, and a standing character is about a fifth of the screen tall:
// big enough to read its face, its bar and its badge on a phone, with room to throw it about.
constexpr Vec3 kCameraStart{0, 1, -10};
constexpr float kCameraSize = 5;
}  // namespace

Camera* BuildSandboxWorld() {
  MapContainer* maps = nullptr;
  if (GameObject* original = Templates::Load(kMapTemplate)) {
    if (GameObject* copy = Instantiate(original)) maps = copy->GetComponent<MapContainer>();
  }
  if (!maps) Log::Error("Sandbox: map template '", kMapTemplate, "' did not load; the world has no map");

  auto* cameraObject = new GameObject("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform()->SetPosition(kCameraStart);
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = kCameraSize;
  camera->backgroundColor = Color::FromRGBA8(170, 214, 245);
  auto* panning = cameraObject->AddComponent<CameraPanning>();
  panning->mapContainer = maps;
  // Widest views for the small, medium and large map sizes.
  panning->minZooms = {11, 15, 22};
  panning->SetMaxZoom(3);
  panning->speed = 10;
  panning->zoomSpeed = 1;
  return camera;
}

}  // namespace game
