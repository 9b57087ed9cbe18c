// ContentSizeFitter: sizes its rectangle to the preferred size of its layout group or graphic, per axis
// (scroll view contents that grow with their items).
#pragma once
#include "platform/core/component.h"

namespace engine {

enum class FitMode { Unconstrained = 0, PreferredSize = 2 };

class ContentSizeFitter final : public Behaviour {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Applies the fit now (the layout pass calls it before the object's own layout group runs).
  void SetLayout();

  ~ContentSizeFitter() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }
};

}  // namespace engine
