/*
 * Awake hangs a disabled camera and a picture sprite under the lens. Each LateUpdate renders the
 * world at the lens into the camera's texture, reads the pixels back, clears the corners and
 * uploads them to the sprite's texture. All of these buffers take their side from resolution, so
 * it must keep its value after Awake.
 */
#include "editing/magnifier_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MagnifierView);

void MagnifierView::Awake() {
  // Written back to the field, because the render target, the texture and the loops in LateUpdate
  // all read it.
  resolution = std::clamp(resolution, 16, 512);
  auto* eye = new GameObject("MagnifierCamera");
  eye->transform()->SetParent(transform(), false);
  Camera* camera = eye->AddComponent<Camera>();
  camera->SetEnabled(false);  // drawn by hand, never in the frame's camera list
  camera->targetTexture = std::make_shared<RenderTexture>(resolution, resolution);
  camera->cullingMask = LayerMask::kAll & ~(1u << gameObject()->layer);
  view_ = camera;

  picture_ = std::make_shared<Texture2D>(resolution, resolution);
  auto* glass = new GameObject("MagnifierPicture");
  glass->layer = gameObject()->layer;
  glass->transform()->SetParent(transform(), false);
  auto* renderer = glass->AddComponent<SpriteRenderer>();
  // Pixels per unit: 128 pixels and radius 0.8 give 80, so the sprite spans 1.6 local units, the
  // diameter of the glass.
  renderer->sprite =
      Sprite::Create(picture_, {0, 0, float(resolution), float(resolution)}, {0.5f, 0.5f}, resolution / (2 * radius));
  if (auto* lens = GetComponent<SpriteRenderer>()) renderer->sortingOrder = lens->sortingOrder - 1;
}

void MagnifierView::LateUpdate() {
  Camera* main = Camera::main();
  Camera* camera = view_.Get();
  if (!main || !camera || zoom <= 0) return;
  // The glass covers radius × scale world units; the camera shows that much of the world, enlarged.
  float worldRadius = radius * std::abs(transform()->lossyScale().x);
  // Radius 0.8 at scale 1 with zoom 2 gives 0.4.
  camera->orthographicSize = worldRadius / zoom;
  Vec3 p = transform()->position();
  camera->transform()->SetPosition({p.x, p.y, main->transform()->position().z});
  camera->backgroundColor = main->backgroundColor;
  camera->Render();
  std::vector<Color32> pixels = camera->targetTexture->ReadPixels();
  // The loop below indexes by resolution, so a read-back of another size is dropped and the last
  // picture stays.
  if (pixels.size() != size_t(resolution) * resolution) return;
  // Cut round: pixels outside the glass are clear.
  const float c = (resolution - 1) / 2.f, r2 = (resolution / 2.f) * (resolution / 2.f);
  // At 128 the centre is 63.5 and r2 is 4096: corner (0, 0) is at 8064.5 and gets cleared, (0, 63)
  // at 4032.5 and stays.
  for (int y = 0; y < resolution; ++y)
    for (int x = 0; x < resolution; ++x)
      if ((x - c) * (x - c) + (y - c) * (y - c) > r2) pixels[size_t(y) * resolution + x].a = 0;
  picture_->SetPixels32(pixels);
  picture_->Apply();
}

}  // namespace game
