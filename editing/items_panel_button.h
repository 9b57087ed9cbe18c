// A category tab of the catalogue: its own list of item buttons, copied onto the catalogue's small and
// big grids when the tab is pressed.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/localization/localization_system.h"
#include "foundation/localization/localized_string.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class DragNDropButton;
class LeftPanel;

class ItemsPanelButton : public Behaviour {
 public:
  game::LocalizedString LocalizedString;
  // The category's item buttons, in display order (originals; the grids get copies).
  std::vector<Ref<DragNDropButton>> buttonsList;
  Ref<GameObject> smallGridPanel;
  Ref<GameObject> bigGridPanel;
  Ref<RectTransform> verticalLayout;
  Ref<Text> gridTitle;
  Ref<GameObject> _selectedImage;
  Ref<LeftPanel> _leftPanel;
  std::vector<Ref<GameObject>> buttonsListOnGrid;

  // The tab press: refills the grids (build-mode items only in build mode).
  void ClearGrid();
  // Puts copies of all the tab's item buttons on the grids.
  void RefreshGrid();
  // Puts copies of the tab's build-mode item buttons on the grids.
  void ShowBuildModebuttons();
  void DeselectAllButtons();
  // Refills the grids when this tab is the highlighted one.
  void ShowButtons();
  bool IsActive() const;
  bool HaveBuildModeButtons() const;
  void SetHighlight(bool on);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("LocalizedString", LocalizedString);
    v("buttonsList", buttonsList);
    v("smallGridPanel", smallGridPanel);
    v("bigGridPanel", bigGridPanel);
    v("verticalLayout", verticalLayout);
    v("gridTitle", gridTitle);
    v("_selectedImage", _selectedImage);
    v("_leftPanel", _leftPanel);
  }

 private:
  void OnlyClearGrid();
  // Copies the item buttons (all, or the build-mode ones) onto the grids and scrolls to the top.
  void FillGrids(bool buildModeOnly);
  void OnItemPressed(DragNDropButton* copy);
  // The highlighted tab rewrites the grid title in the new language.
  void OnLanguageChanged(LocalizationSystem::Language);
};

}  // namespace game
