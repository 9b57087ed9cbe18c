// Runs the layout of a subtree at once (content size fitters, then layout groups, top down), instead of
// waiting for the next frame's pass.
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
