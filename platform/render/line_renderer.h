// LineRenderer: a polyline of quads through its positions, width and colour blended from start to end.
// Positions are world points (useWorldSpace) or points in the object's frame.
#pragma once
#include <vector>

#include "platform/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f, endWidth = 0.1f;
  float widthMultiplier = 1;
  Color startColor = Color::white(), endColor = Color::white();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last point, or cuts.
  void SetPositionCount(int n);
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
  void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
  void SetColors(Color start, Color end) { startColor = start, endColor = end; }

  Bounds bounds() const override;
  void Draw(WorldBatch& batch) override;

  template <class V> void Visit(V& v) {
    Renderer::Visit(v);
    v("positions", positions);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("widthMultiplier", widthMultiplier);
    v("startColor", startColor);
    v("endColor", endColor);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
  }

 private:
  std::vector<Vec2> WorldPoints() const;
};

}  // namespace engine
