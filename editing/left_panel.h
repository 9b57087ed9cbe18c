// The catalogue panel on the left of the sandbox: category tabs, the small and big item grids, the
// slide toggle and the reverse button that mirrors the item buttons.
#pragma once
#include <string_view>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"

namespace game {

class BottomLeftPanel;
class ItemsPanelButton;

enum class ClothCategory { Regular = 0, Military = 1 };

class LeftPanel : public Behaviour {
 public:
  Ref<ScrollRect> itemsPanelScroll;
  Ref<ScrollRect> smallGridItemsScroll;
  Ref<Button> closeButton;
  Ref<Button> reverseButton;
  Ref<GameObject> smallGridItems;
  Ref<GameObject> bigGridItems;
  AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  Ref<BottomLeftPanel> bottomLeftPanel;
  Ref<ItemsPanelButton> characterButton;
  std::vector<Ref<ItemsPanelButton>> _panelButtons;
  Ref<Image> buildModeImage;
  Ref<Image> normalModeImage;
  Ref<Image> categoryBuildModeImage;
  bool opened = true;
  ClothCategory clothCategory = ClothCategory::Regular;
  Ref<ItemsPanelButton> CurrentSelected;
  Ref<ItemsPanelButton> CurrentCategory;

  Button* CloseButton() const { return closeButton.Get(); }
  GameObject* SmallGridItems() const { return smallGridItems.Get(); }

  void OpenPanel();
  void ClosePanel();
  // Slides the panel out when open, in otherwise; opening closes the action bar.
  void CloseOpenPanel();
  // Shows the tabs that suit the current mode and refills their grids (build mode changed).
  void UpdateUI();
  void DeselectAllButtons();
  // Hides the highlight of every tab.
  void ClearSelectedEffect();
  void OnSelectItem(ItemsPanelButton* tab);
  void ChangeClothCategory(std::string_view name);
  // Scroll the big grid / the small grid so that the target is in view.
  void SnapTo(RectTransform* target);
  void SnapToSmallGrid(RectTransform* target);

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("itemsPanelScroll", itemsPanelScroll);
    v("smallGridItemsScroll", smallGridItemsScroll);
    v("closeButton", closeButton);
    v("reverseButton", reverseButton);
    v("smallGridItems", smallGridItems);
    v("bigGridItems", bigGridItems);
    v("animationCurve", animationCurve);
    v("bottomLeftPanel", bottomLeftPanel);
    v("characterButton", characterButton);
    v("_panelButtons", _panelButtons);
    v("buildModeImage", buildModeImage);
    v("normalModeImage", normalModeImage);
    v("categoryBuildModeImage", categoryBuildModeImage);
  }

 private:
  void ReverseGridElements();
  Routine ReverseWait();
  static void Snap(ScrollRect* scroll, RectTransform* target);
};

}  // namespace game
