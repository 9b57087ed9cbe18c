// LevelSelection: every listed button opens the sandbox scene "Game".
#pragma once
#include <utility>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/button.h"

namespace game {

class LevelSelection : public Behaviour {
 public:
  std::vector<Ref<Button>> buttons;

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) { v("buttons", buttons); }

 private:
  std::vector<std::pair<Ref<Button>, EventToken>> bound_;
};

}  // namespace game
