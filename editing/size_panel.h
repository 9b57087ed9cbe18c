// SizePanel: the main menu's map-size chooser. Button i chooses size i: its image shows selectedImage,
// the others defaultImage. Nothing is marked until the first choice; the size is 1 until then.
#pragma once
#include <memory>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"

namespace game {

class SizePanel : public Behaviour {
 public:
  std::vector<Ref<Button>> buttons;
  std::shared_ptr<Sprite> selectedImage;
  std::shared_ptr<Sprite> defaultImage;

  int MapSize() const { return mapSize; }
  void SetMapSize(int value) { mapSize = value; }
  // Marks button index and makes it the size; an index outside the buttons is ignored.
  void Choose(int index);

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("buttons", buttons);
    v("selectedImage", selectedImage);
    v("defaultImage", defaultImage);
    v("mapSize", mapSize);
  }

 private:
  int mapSize = 1;
  std::vector<std::pair<Ref<Button>, EventToken>> bound_;
};

}  // namespace game
