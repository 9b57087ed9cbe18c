/*
 * Resizes the object's own rectangle to its preferred size on the axes set to PreferredSize. The
 * fitter is registered as a layout driver while it is enabled.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/internal/layout_pass.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Also covers destruction without a preceding OnDisable, which would leave a dangling driver
// pointer.
ContentSizeFitter::~ContentSizeFitter() { RemoveLayoutDriver(this); }
void ContentSizeFitter::OnEnable() { AddLayoutDriver(this); }
void ContentSizeFitter::OnDisable() { RemoveLayoutDriver(this); }

void ContentSizeFitter::SetLayout() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Measured once, before either axis changes, so the vertical fit does not react to a width set
  // here.
  Vec2 preferred = LayoutGroup::ChildPreferredSize(rt);
  if (horizontalFit == FitMode::PreferredSize && rt->size().x != preferred.x)
    rt->SetSizeWithCurrentAnchors(0, preferred.x);
  if (verticalFit == FitMode::PreferredSize && rt->size().y != preferred.y)
    rt->SetSizeWithCurrentAnchors(1, preferred.y);
}

ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

}  // namespace engine
