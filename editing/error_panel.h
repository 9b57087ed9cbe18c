// ErrorPanel: shows its panel when anything logs an error (not a warning), in any scene; survives
// scene loads. Close() hides the panel again.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class ErrorPanel : public Behaviour {
 public:
  Ref<GameObject> errorPanel;

  void Close();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) { v("errorPanel", errorPanel); }

 private:
  int logToken_ = -1;
};

}  // namespace game
