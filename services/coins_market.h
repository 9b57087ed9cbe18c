// CoinsMarket: the coins panel of the scene, reached through Current.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"

namespace game {

class CoinsMarket : public Behaviour {
 public:
  static inline CoinsMarket* Current = nullptr;
  static inline const bool staticsReset_ = ResetOnEngineReset(Current);
  // The panel's content, shown when it opens.
  Ref<GameObject> content;

  // Shows the coins panel. The opening sound and slide come with the coins subsystem.
  void OpenPanel();
  bool IsOpen() const { return open_; }

  void Awake() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) { v("content", content); }

 private:
  bool open_ = false;
};

}  // namespace game
