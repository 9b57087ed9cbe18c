/*
 * Collects triangles in screen pixels and draws them once per frame. Flush runs the passes, which
 * submit into the shared queue, then sorts it, flips each draw to SDL's top-left origin and
 * executes it.
 */
#include "platform/render/screen_draw_list.h"

#include <algorithm>

#include "platform/render/internal/draw_command.h"
#include "platform/render/render_device.h"

namespace engine {
namespace {
struct Pass {
  int token, order;
  std::function<void()> fn;
};
struct State {
  std::vector<ScreenDraw> queue;
  std::vector<Pass> passes;
  int nextToken = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void ScreenDrawList::Submit(ScreenDraw draw) { S().queue.push_back(std::move(draw)); }

int ScreenDrawList::AddPass(std::function<void()> pass, int order) {
  auto& p = S().passes;
  // Inserting before the first higher order keeps the list sorted and equal orders in the order
  // they were added: 0, 0, 5 takes a new 0 in third place.
  auto it = std::find_if(p.begin(), p.end(), [order](const Pass& x) { return x.order > order; });
  int token = S().nextToken++;
  p.insert(it, Pass{token, order, std::move(pass)});
  return token;
}

void ScreenDrawList::RemovePass(int token) {
  std::erase_if(S().passes, [token](const Pass& p) { return p.token == token; });
}

void ScreenDrawList::Clear() { S().queue.clear(); }

void ScreenDrawList::Flush() {
  auto passes = S().passes;  // a pass may add or remove passes
  for (auto& p : passes) p.fn();
  // Taken only after the passes have run, so their draws belong to this frame.
  auto queue = std::move(S().queue);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  S().queue.clear();
  std::stable_sort(queue.begin(), queue.end(),
                   [](const ScreenDraw& a, const ScreenDraw& b) { return a.sortKey < b.sortKey; });
  const float h = static_cast<float>(RenderDevice::Height());
  for (ScreenDraw& d : queue) {
    internal::DrawCommand cmd;
    cmd.texture = d.texture;
    cmd.blend = d.blend;
    cmd.add = d.add;
    cmd.vertices.reserve(d.vertices.size());
    for (const Vertex2D& v : d.vertices)
      cmd.vertices.push_back(internal::ToSdl({v.position.x, h - v.position.y}, v.color, v.uv));
    cmd.indices = std::move(d.indices);
    if (d.clip) {
      // An empty clip hides the whole draw.
      if (d.clip->width <= 0 || d.clip->height <= 0) continue;
      // SDL wants the top edge: with height 600, a clip at y = 100 that is 50 high starts at 450.
      cmd.clip = SDL_Rect{d.clip->x, static_cast<int>(h) - (d.clip->y + d.clip->height), d.clip->width, d.clip->height};
    }
    internal::Execute(cmd);
  }
}

}  // namespace engine
