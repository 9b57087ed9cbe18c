// A catalogue item button. A touch on it either scrolls the catalogue or, once it moves far enough
// sideways, pulls a preview of the item into the world; the choice is made once per touch.
#pragma once
#include <memory>
#include <string>

#include "foundation/game_namespace.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"

namespace game {

class DragNDropItem;
class DragNDropObject;
class DragNDropPreviewItem;
class DragNDropScrollView;
class TutorialProgress;

class DragNDropButton : public Behaviour,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerClickHandler {
 public:
  // Sideways travel (reference pixels) beyond which a drag pulls a preview.
  static constexpr float kPreviewTravel = 23;

  DragNDropButton();
  ~DragNDropButton() override;

  Ref<DragNDropObject> objectPreview;
  Ref<Image> selectedImage;
  std::shared_ptr<AudioClip> onBeginDragSound;
  bool isBigButton = false;
  bool isBuildMode = false;
  Vec2 dragStartPosition;
  std::string objectName;
  Ref<TutorialProgress> interactiveTutorial;

  DragNDropPreviewItem* previewState() const { return previewState_.get(); }
  DragNDropScrollView* scrollState() const { return scrollState_.get(); }
  DragNDropItem* currentDragState() const { return currentDragState_; }

  // Shows the highlight and disarms the effects panel.
  void Select();
  void Deselect();
  void PlayBeginDragSound() const;

  void Start() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

  template <class V> void Visit(V& v) {
    v("objectPreview", objectPreview);
    v("selectedImage", selectedImage);
    v("onBeginDragSound", onBeginDragSound);
    v("isBigButton", isBigButton);
    v("isBuildMode", isBuildMode);
  }

 private:
  // The state a drag from dragStartPosition to position chooses, or nullptr while undecided.
  DragNDropItem* Choose(Vec2 position) const;
  // The pointer is left or right of the catalogue's list.
  bool OutsideListSideways(Vec2 position) const;

  std::unique_ptr<DragNDropPreviewItem> previewState_;
  std::unique_ptr<DragNDropScrollView> scrollState_;
  DragNDropItem* currentDragState_ = nullptr;
};

}  // namespace game
