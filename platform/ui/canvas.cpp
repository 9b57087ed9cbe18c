/*
 * Keeps a list of enabled canvases and works out which are roots, how they scale and the order
 * they draw in. Root and scale are worked out on each call from the current hierarchy and screen
 * size, not cached here.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/internal/layout_pass.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_screen.h"

namespace engine {
namespace {
// Holds raw pointers, so each canvas must leave through OnDisable before it is destroyed.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> all;
  return all;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Enabled(); }

void Canvas::OnEnable() { Enabled().push_back(this); }
void Canvas::OnDisable() { std::erase(Enabled(), this); }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // Keeps climbing past the first match, so the topmost enabled canvas wins; disabled ones are
  // skipped.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  auto* scaler = root->GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ComputeScaleFactor(UiScreen::Size()) : 1.f;
}

Vec2 Canvas::CanvasSize() const {
  float s = scaleFactor();
  // A 1920 x 1080 screen at scale 1.5 gives 1280 x 720 units.
  return s > 0 ? UiScreen::Size() / s : UiScreen::Size();
}

void Canvas::UpdateRootTransform() {
  if (!isRootCanvas()) return;
  Vec2 screen = UiScreen::Size();
  float s = scaleFactor();
  Transform* t = transform();
  Vec3 pos{screen.x / 2, screen.y / 2, 0};
  // Each value is written only when it differs, so a settled canvas calls no setters.
  if (t->position() != pos) t->SetPosition(pos);
  if (t->localScale() != Vec3{s, s, 1}) t->SetLocalScale({s, s, 1});
  if (t->localRotation() != 0) t->SetLocalRotation(0);
  if (auto* rt = GetComponent<RectTransform>(); rt && (rt->pivot() != Vec2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Enabled())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // Stable, so canvases with equal orders keep the order they were enabled in.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

void Canvas::ForceUpdateCanvases() { RunLayoutPass(); }

ENGINE_REGISTER_COMPONENT(Canvas);

}  // namespace engine
