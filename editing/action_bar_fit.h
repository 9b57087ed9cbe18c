// ActionBarFit: keeps the action bar showing only what it holds. Its close arrow shows while the bar
// is open or has a selection to open for (the bar's item or the multi-selection), and a row of
// buttons (the pose row) takes space only while one of its buttons shows. Sits on the bar's object.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class ActionBarFit : public Behaviour {
 public:
  // Rows hidden while every child is hidden.
  std::vector<Ref<GameObject>> rows;

  void LateUpdate() override;

  template <class V> void Visit(V& v) { v("rows", rows); }
};

}  // namespace game
