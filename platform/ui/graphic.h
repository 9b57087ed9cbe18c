// Graphic: base of everything the user interface draws (images, texts). Builds its triangles in local
// space; the canvas pass maps them to the screen. A graphic with raycastTarget takes pointer hits.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_mesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;
  // Triangles in local space with vertex colours (color × tint, before canvas-group alpha).
  virtual void PopulateMesh(UiMesh& mesh) const;
  // The texture the triangles sample; nullptr draws vertex colours only.
  virtual const Texture2D* mainTexture() const { return nullptr; }
  // True when a screen point (pixels, bottom-left origin) hits this graphic.
  virtual bool Raycast(Vec2 screen) const;
  // Size the content wants (layout groups, fitters); the rect size for plain graphics.
  virtual Vec2 PreferredSize() const;

  // The selectable's transition colour, multiplied with color.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  Color DrawColor() const { return color * tint_; }

  template <class V> void Visit(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

 private:
  Color tint_ = Color::white();
};

}  // namespace engine
