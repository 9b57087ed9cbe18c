/*
 * Turns the graphics of each root canvas into screen draws. Each graphic fills a shared mesh in
 * local space, whose buffers are then moved into a draw, transformed to world space and faded by
 * the group alpha. Fully faded graphics and empty meshes submit nothing.
 */
#include "platform/ui/internal/canvas_draw.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/screen_draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/internal/canvas_walk.h"
#include "platform/ui/rect_mask_2d.h"

namespace engine {

void DrawCanvases() {
  std::vector<Graphic*> graphics;
  UiMesh mesh;
  for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
    graphics.clear();
    CollectGraphics(canvas, graphics);
    for (Graphic* g : graphics) {
      float alpha = CanvasGroup::AlphaOf(g->gameObject());
      if (alpha <= 0) continue;
      // The previous round may have moved the buffers out, so the mesh is reset before it is
      // filled again.
      mesh.Clear();
      g->PopulateMesh(mesh);
      if (mesh.indices.empty()) continue;
      Affine2D m = g->transform()->localToWorldMatrix();
      ScreenDraw d;
      d.texture = g->mainTexture();
      d.sortKey = canvas->sortingOrder;
      d.vertices = std::move(mesh.vertices);
      d.indices = std::move(mesh.indices);
      for (Vertex2D& v : d.vertices) {
        v.position = m.MultiplyPoint(v.position);
        v.color.a *= alpha;
      }
      if (auto clip = RectMask2D::ClipRectFor(g->gameObject())) {
        // Rounds outward to whole pixels: 10.4 to 20.2 becomes x0 = 10 and width 11.
        int x0 = static_cast<int>(std::floor(clip->xMin())), y0 = static_cast<int>(std::floor(clip->yMin()));
        d.clip = RectInt{x0, y0, static_cast<int>(std::ceil(clip->xMax())) - x0,
                         static_cast<int>(std::ceil(clip->yMax())) - y0};
      }
      ScreenDrawList::Submit(std::move(d));
    }
  }
}

}  // namespace engine
