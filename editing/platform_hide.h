// PlatformHide: hides its own object each time it is enabled unless the build is marked as Android.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

namespace game {

class PlatformHide : public Behaviour {
 public:
  bool isAndroid = false;

  void OnEnable() override;

  template <class V> void Visit(V& v) { v("isAndroid", isAndroid); }
};

}  // namespace game
