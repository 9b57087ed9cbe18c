// Image: draws a sprite (or a flat colour without one) into its rectangle: stretched (Simple), nine-slice
// (Sliced, by the sprite's border) or partly (Filled, by fillAmount along an axis or around the centre).
#pragma once
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
// 2 top, 3 left.

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  // Sliced: draw the centre piece.
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  // 0 (nothing) to 1 (whole image).
  float fillAmount = 1;
  bool fillClockwise = true;
  // Canvas units per sprite pixel multiplier for sliced borders.
  float pixelsPerUnitMultiplier = 1;

  void PopulateMesh(UiMesh& mesh) const override;
  const Texture2D* mainTexture() const override;
  // The sprite's pixel size (the rect size without a sprite).
  Vec2 PreferredSize() const override;
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  template <class V> void Visit(V& v) {
    Graphic::Visit(v);
    v("sprite", sprite);
    v("type", type);
    v("preserveAspect", preserveAspect);
    v("fillCenter", fillCenter);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
  }

 private:
  void AddSimple(UiMesh& mesh, Rect r, Rect uv, Color c) const;
  void AddSliced(UiMesh& mesh, Rect r, Rect uv, Color c) const;
  void AddFilled(UiMesh& mesh, Rect r, Rect uv, Color c) const;
};

}  // namespace engine
