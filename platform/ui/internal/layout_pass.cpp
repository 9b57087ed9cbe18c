#include "platform/ui/internal/layout_pass.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
struct Registry {
  std::vector<LayoutGroup*> groups;
  std::vector<ContentSizeFitter*> fitters;
  std::vector<RectTransform*> firstLayouts;
  // Root canvases at the last pass, with their sizes in canvas units.
  std::vector<std::pair<const Canvas*, Vec2>> roots;
};
Registry& R() {
  static Registry r;
  return r;
}

template <class T> void Add(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T> void Remove(std::vector<T*>& list, T* item) { std::erase(list, item); }

int Depth(const Component* c) {
  int depth = 0;
  for (const Transform* t = c->transform()->parent(); t; t = t->parent()) ++depth;
  return depth;
}

bool UnderCanvas(const RectTransform* rt) {
  for (const Transform* t = rt->transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return true;
  return false;
}

// Root canvases laid out whole when they are new or their size changed (the screen or its scale).
void LayOutRoots() {
  std::vector<std::pair<const Canvas*, Vec2>> now;
  for (Canvas* c : Canvas::RootsInDrawOrder()) {
    c->UpdateRootTransform();
    const Vec2 size = c->CanvasSize();
    now.emplace_back(c, size);
    auto& before = R().roots;
    auto it = std::find_if(before.begin(), before.end(), [c](const auto& r) { return r.first == c; });
    if (it == before.end() || it->second != size)
      if (auto* rt = c->GetComponent<RectTransform>()) rt->ApplyLayout();
  }
  R().roots = std::move(now);
}

void LayOutNewRects() {
  std::vector<RectTransform*> waiting = std::move(R().firstLayouts);
  R().firstLayouts.clear();
  // Laid out with an ancestor's subtree already, or outside any canvas (a parent change under one asks again).
  for (RectTransform* rt : waiting)
    if (rt->NeedsFirstLayout() && UnderCanvas(rt)) rt->ApplyLayout();
}

// Fitters and groups, parents first; on one object the fitter sizes it before its group places children.
void RunDrivers() {
  struct Step {
    int depth, kind;
    Behaviour* driver;
  };
  std::vector<Step> steps;
  steps.reserve(R().fitters.size() + R().groups.size());
  for (ContentSizeFitter* f : R().fitters) steps.push_back({Depth(f), 0, f});
  for (LayoutGroup* g : R().groups) steps.push_back({Depth(g), 1, g});
  std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.kind < b.kind;
  });
  for (const Step& s : steps) {
    // A driver that an earlier one disabled or destroyed has left the registry.
    if (s.kind == 0) {
      auto* f = static_cast<ContentSizeFitter*>(s.driver);
      if (std::find(R().fitters.begin(), R().fitters.end(), f) != R().fitters.end()) f->SetLayout();
    } else {
      auto* g = static_cast<LayoutGroup*>(s.driver);
      if (std::find(R().groups.begin(), R().groups.end(), g) != R().groups.end()) g->SetLayout();
    }
  }
}
}  // namespace

void RunLayoutPass() {
  LayOutRoots();
  LayOutNewRects();
  RunDrivers();
}

void AddLayoutDriver(LayoutGroup* group) { Add(R().groups, group); }
void RemoveLayoutDriver(LayoutGroup* group) { Remove(R().groups, group); }
void AddLayoutDriver(ContentSizeFitter* fitter) { Add(R().fitters, fitter); }
void RemoveLayoutDriver(ContentSizeFitter* fitter) { Remove(R().fitters, fitter); }
void AwaitFirstLayout(RectTransform* rt) { Add(R().firstLayouts, rt); }
void ForgetFirstLayout(RectTransform* rt) { Remove(R().firstLayouts, rt); }

}  // namespace engine
