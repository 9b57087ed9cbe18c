#include "platform/ui/internal/layout_pass.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void RunLayoutPass() {
  for (Canvas* c : Canvas::RootsInDrawOrder()) {
    c->UpdateRootTransform();
    LayoutRebuilder::ForceRebuildLayoutImmediate(c->GetComponent<RectTransform>());
  }
}

}  // namespace engine
