// LayoutGroup: base of the components that place their children (horizontal, vertical, grid). Children
// are anchored to the group's upper-left corner; padding and alignment apply inside the group's rect.
// Groups lay out every frame before input and drawing while enabled; LayoutRebuilder forces it at once.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/text_anchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  template <class V> void Visit(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  ~LayoutGroup() override;
  void OnEnable() override;
  void OnDisable() override;

  // Places the children inside the group's current rectangle.
  virtual void SetLayout() = 0;
  // The size the group needs for its children (content size fitters use it).
  virtual Vec2 PreferredSize() const = 0;

  RectTransform* rectTransform() const;
  // Active children that take part in the layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Preferred size of a child: its LayoutElement, else its own layout group, else its graphic, else its rect.
  static Vec2 ChildPreferredSize(const RectTransform* child);

  template <class V> void Visit(V& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
  }

 protected:
  // Puts a child's upper-left corner at pos (measured right and down from the group's upper-left corner).
  static void PlaceChild(RectTransform* child, Vec2 pos, Vec2 size);
};

}  // namespace engine
