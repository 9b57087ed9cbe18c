// LayoutElement: overrides the size a layout group gives a child, or takes it out of the layout.
#pragma once
#include "platform/core/component.h"

namespace engine {

class LayoutElement final : public Behaviour {
 public:
  bool ignoreLayout = false;
  // Negative values leave the size to the content.
  float preferredWidth = -1;
  float preferredHeight = -1;

  template <class V> void Visit(V& v) {
    v("ignoreLayout", ignoreLayout);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
  }
};

}  // namespace engine
