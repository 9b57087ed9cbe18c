/*
 * Fills the catalogue grids with copies of one tab's item buttons. A press reports the tab to the
 * panel, removes the old copies, instantiates new ones and moves the highlight here; in build mode
 * only build-mode items are copied. The highlight image doubles as the state that tells which tab
 * is active, so its order of changes matters. The list of copies is kept to deselect them later.
 */
#include "editing/items_panel_button.h"

#include "editing/drag_n_drop_button.h"
#include "editing/drag_n_drop_object.h"
#include "editing/left_panel.h"
#include "editing/top_right_panel.h"
#include "foundation/audio/sfx_manager.h"
#include "platform/core/engine.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "vehicles/build_mode.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ItemsPanelButton);

namespace {
constexpr Vec2 kVerticalLayoutSize{289, 100};

// No current build mode counts as being outside it.
bool InBuildMode() { return BuildMode::Current && BuildMode::Current->BuildModeEnabled(); }
}  // namespace

void ItemsPanelButton::Start() {
  if (auto* b = GetComponent<Button>()) b->onClick.Add(this, &ItemsPanelButton::ClearGrid);
}

// The subscription lasts only while the component is enabled; OnDisable removes the same handler.
void ItemsPanelButton::OnEnable() {
  LocalizationSystem::LanguageChanged().Add(this, &ItemsPanelButton::OnLanguageChanged);
}

void ItemsPanelButton::OnDisable() {
  LocalizationSystem::LanguageChanged().Remove(this, &ItemsPanelButton::OnLanguageChanged);
}

void ItemsPanelButton::OnLanguageChanged(LocalizationSystem::Language) {
  if (Text* title = gridTitle.Get(); title && IsActive()) title->text = LocalizedString.value();
}

void ItemsPanelButton::ClearGrid() {
  LeftPanel* panel = _leftPanel.Get();
  if (panel) panel->OnSelectItem(this);
  if (InBuildMode()) {
    ShowBuildModebuttons();
    // The panel switches off every tab's highlight, this one's included, so the tab must be
    // highlighted afterwards.
    if (panel) panel->ClearSelectedEffect();
    SetHighlight(true);
    return;
  }
  // RefreshGrid forgets the old copies but does not remove them, so the grids have to be emptied
  // first.
  OnlyClearGrid();
  RefreshGrid();
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
  if (TopRightPanel* right = TopRightPanel::Current()) {
    right->DisableEffects();
    TopRightPanel::setSprite.Invoke(nullptr);
  }
}

void ItemsPanelButton::RefreshGrid() {
  buttonsListOnGrid.clear();
  if (LeftPanel* panel = _leftPanel.Get()) panel->CurrentCategory = this;
  FillGrids(false);
  if (LeftPanel* panel = _leftPanel.Get()) panel->ClearSelectedEffect();
  SetHighlight(true);
}

void ItemsPanelButton::ShowBuildModebuttons() {
  OnlyClearGrid();
  buttonsListOnGrid.clear();
  FillGrids(true);
}

void ItemsPanelButton::FillGrids(bool buildModeOnly) {
  for (const Ref<DragNDropButton>& item : buttonsList) {
    DragNDropButton* original = item.Get();
    // Empty entries are skipped, as are ordinary items when only build-mode ones are wanted.
    if (!original || (buildModeOnly && !original->isBuildMode)) continue;
    GameObject* grid = (original->isBigButton ? bigGridPanel : smallGridPanel).Get();
    if (!grid) continue;
    DragNDropButton* copy = Instantiate(original, grid->transform());
    if (!copy) continue;
    // Old children may still be waiting for destruction, so each copy goes behind them; this also
    // keeps the order of buttonsList.
    copy->transform()->SetAsLastSibling();
    copy->transform()->SetLocalScale({1, 1, 1});
    if (auto* press = copy->GetComponent<Button>()) {
      // The press handler holds Refs and acts only if both the tab and the copy still exist.
      Ref<ItemsPanelButton> self = this;
      Ref<DragNDropButton> pressed = copy;
      press->onClick.Add([self, pressed] {
        if (self && pressed) self->OnItemPressed(pressed.Get());
      });
    }
    buttonsListOnGrid.emplace_back(copy->gameObject());
  }
  if (GameObject* small = smallGridPanel.Get()) {
    Vec3 p = small->transform()->localPosition();
    // Only the horizontal position is kept.
    small->transform()->SetLocalPosition({p.x, 0, 0});
  }
  if (Text* title = gridTitle.Get()) title->text = LocalizedString.value();
  if (RectTransform* layout = verticalLayout.Get()) layout->SetSizeDelta(kVerticalLayoutSize);
}

void ItemsPanelButton::OnlyClearGrid() {
  for (const Ref<GameObject>& grid : {smallGridPanel, bigGridPanel}) {
    if (!grid) continue;
    // Hidden at once so the layout skips them; destroyed at the end of the frame.
    for (Transform* child : grid->transform()->children()) {
      child->gameObject()->SetActive(false);
      Destroy(child->gameObject());
    }
  }
}

// Everything is deselected before the pressed copy is selected, which leaves one selection among
// this tab's copies. A copy without a preview object leaves the title as it was.
void ItemsPanelButton::OnItemPressed(DragNDropButton* copy) {
  if (Text* title = gridTitle.Get(); title && copy->objectPreview)
    title->text = copy->objectPreview->LocalizedString.value();
  DeselectAllButtons();
  copy->Select();
}

void ItemsPanelButton::DeselectAllButtons() {
  // Copies that no longer exist are skipped.
  for (const Ref<GameObject>& g : buttonsListOnGrid)
    if (g)
      if (auto* b = g->GetComponent<DragNDropButton>()) b->Deselect();
}

void ItemsPanelButton::ShowButtons() {
  if (IsActive()) ClearGrid();
}

// A tab with no highlight image is never active, so ShowButtons and language changes pass it by.
bool ItemsPanelButton::IsActive() const { return _selectedImage && _selectedImage->activeSelf(); }

// Looks at the originals, so the answer does not depend on what the grids show now.
bool ItemsPanelButton::HaveBuildModeButtons() const {
  for (const Ref<DragNDropButton>& b : buttonsList)
    if (b && b->isBuildMode) return true;
  return false;
}

void ItemsPanelButton::SetHighlight(bool on) {
  if (GameObject* img = _selectedImage.Get()) img->SetActive(on);
}

}  // namespace game
