/*
 * Builds the sandbox HUD in code on a single canvas: the item catalogue, the top bars, the clear
 * dialog, the name banner and the aiming read-out. BuildSandboxHud reads a JSON table, and its
 * tabs and items become buttons; the panels are then wired to each other by pointer. The scene
 * registry and the camera's drag controller are looked up during the build, so they have to exist
 * beforehand. Sibling order under the canvas decides what covers what, so the clear dialog is
 * moved to the end, and RaiseModalPanels can restore such an order later.
 */
#include "editing/sandbox_hud.h"

#include <nlohmann/json.hpp>

#include "editing/build_mode_button.h"
#include "editing/confirm_panel.h"
#include "editing/drag_custom.h"
#include "editing/drag_n_drop_button.h"
#include "editing/drag_n_drop_object.h"
#include "editing/hud_widgets.h"
#include "editing/items_panel_button.h"
#include "editing/left_panel.h"
#include "editing/menu_widgets.h"
#include "editing/name_banner.h"
#include "editing/pause_menu.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_effect_spawns_row.h"
#include "editing/top_left_panel.h"
#include "editing/top_right_panel.h"
#include "foundation/localization/localized_string.h"
#include "foundation/localization/text_localized_ui.h"
#include "foundation/ui/notification_pop_up.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/serial/json_parse.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "vehicles/menu_controller_build_vehicle.h"

namespace game {

namespace {
using W = HudWidgets;
using Json = nlohmann::json;

// Layout sizes in canvas units. The catalogue width has to hold the grids: 640 less 154 on the
// left and 18 on the right leaves 468, and three cells of 142 with two gaps of 12 need 450.
constexpr float kCatalogueWidth = 640;
constexpr float kCatalogueTop = 150;
constexpr float kTabWidth = 118;
constexpr float kTabHeight = 96;
constexpr float kSmallCell = 142;
constexpr float kTopLeftCell = 88;
constexpr float kAimingDistanceMax = 1100;

// Pointers to the objects MakeGrids creates, passed on while the tabs are built. It owns nothing;
// the objects belong to the scene.
struct Catalogue {
  GameObject* holder;  // inactive: the original item buttons live here
  RectTransform* smallGrid;
  RectTransform* bigGrid;
  RectTransform* content;
  Text* title;
  ScrollRect* scroll;
};

// Returns a JSON object in every case, empty on failure, so a bad table still gives a catalogue
// with its panel and grids, only without tabs.
Json ReadTable(const std::string& path) {
  std::string text;
  if (!Resources::ReadText(path, text)) {
    Log::Error("catalogue: table '", path, "' is missing; the catalogue is empty");
    return Json::object();
  }
  Json j;
  // A text that parses but has, say, a list at the top is refused too, and the log tells the two
  // cases apart.
  if (JsonParseResult parsed = ParseJson(text, j); parsed != JsonParseResult::Ok || !j.is_object()) {
    Log::Error("catalogue: table '", path, "' ", parsed != JsonParseResult::Ok ? Describe(parsed) : "is not an object",
               "; the catalogue is empty");
    return Json::object();
  }
  return j;
}

// The fallback also covers a value of another type: a number under the key is not converted, and
// get does not get the chance to throw.
std::string StringOr(const Json& j, const char* key, const std::string& fallback = {}) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
// True only for a JSON true; an absent key, a 1 or the string "true" all count as false.
bool BoolOr(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

// The original item button of one catalogue entry, or nullptr when its preview template is missing.
DragNDropButton* MakeItemButton(GameObject* holder, const Json& item) {
  std::string previewPath = StringOr(item, "preview");
  GameObject* preview = Templates::Load(previewPath);
  auto* object = preview ? preview->GetComponent<DragNDropObject>() : nullptr;
  // Catches both a template that did not load and one without the component. Nothing has been
  // created yet at this point, so leaving here puts no half-built button in the holder.
  if (!object) {
    Log::Error("catalogue: preview '", previewPath, "' has no DragNDropObject; item skipped");
    return nullptr;
  }
  bool big = BoolOr(item, "big");
  Vec2 size = big ? Vec2{436, kSmallCell} : Vec2{kSmallCell, kSmallCell};
  RectTransform* r = W::Rect(holder->GetComponent<RectTransform>(), object->LocalizedString.key, {0, 1}, {0, 1},
                             {0.5f, 0.5f}, {}, size);
  W::Picture(r, "Sprites/HUD/Button");
  r->gameObject()->AddComponent<Button>();
  // The icon and the selection frame lie over the button's own picture. Both are taken out of
  // raycasts, so a touch lands on the button itself.
  RectTransform* icon = W::Rect(r, "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(icon, 14, 14, 14, 14);
  W::Picture(icon, StringOr(item, "icon"))->raycastTarget = false;
  RectTransform* frame = W::Rect(r, "Selected", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Image* selected = W::Picture(frame, "Sprites/HUD/SelectedFrame", HudStyle::accent);
  selected->raycastTarget = false;
  frame->gameObject()->SetActive(false);
  auto* button = r->gameObject()->AddComponent<DragNDropButton>();
  button->objectPreview = object;
  button->selectedImage = selected;
  button->isBigButton = big;
  button->isBuildMode = BoolOr(item, "buildMode");
  button->onBeginDragSound = Resources::Load<AudioClip>("Sounds/ItemSpawn");
  return button;
}

// Lays out the title strip, the scroll view with its two grids and the hidden item holder. Heights
// are worked out from the inside: each grid's fitter follows its rows, the vertical stack adds the
// grids up, and the content's fitter gives the scroll view its range.
Catalogue MakeGrids(RectTransform* panel) {
  Catalogue c{};
  RectTransform* titleRect = W::Rect(panel, "GridTitle", {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {0, 64});
  // Only the x offsets change; y is read back so the strip keeps its height. The title starts 158
  // from the left, past the tabs, and ends 90 before the right edge, leaving that corner to the
  // reverse button.
  titleRect->SetOffsetMin({kTabWidth + 40, titleRect->offsetMin().y});
  titleRect->SetOffsetMax({-90, titleRect->offsetMax().y});
  c.title = W::Label(titleRect, "", 40, TextAnchor::MiddleCenter);
  c.title->fontStyle = FontStyle::Bold;

  RectTransform* view = W::Rect(panel, "ItemsGrid", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(view, kTabWidth + 36, 18, 18, 92);
  // A practically invisible picture that still takes raycasts, so a drag that begins in a gap
  // between items can scroll as well.
  W::Picture(view, "", Color{0, 0, 0, 0.001f});
  view->gameObject()->AddComponent<RectMask2D>();
  c.scroll = view->gameObject()->AddComponent<ScrollRect>();
  c.scroll->horizontal = false;

  c.content = W::Rect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
  auto* stack = c.content->gameObject()->AddComponent<VerticalLayoutGroup>();
  stack->spacing = 12;
  stack->childAlignment = TextAnchor::UpperCenter;
  auto* fit = c.content->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  c.scroll->content = c.content;

  // Three cells and two gaps of 12 make a width of 450. The height of 0 is only a start; the
  // fitter below sets it from the rows.
  c.smallGrid = W::Rect(c.content, "SmallGrid", {0, 1}, {0, 1}, {0.5f, 1}, {}, {3 * kSmallCell + 24, 0});
  auto* small = c.smallGrid->gameObject()->AddComponent<GridLayoutGroup>();
  small->cellSize = {kSmallCell, kSmallCell};
  small->spacing = {12, 12};
  small->constraint = GridConstraint::FixedColumnCount;
  small->constraintCount = 3;
  c.smallGrid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

  c.bigGrid = W::Rect(c.content, "BigGrid", {0, 1}, {0, 1}, {0.5f, 1}, {}, {3 * kSmallCell + 24, 0});
  auto* bigLayout = c.bigGrid->gameObject()->AddComponent<GridLayoutGroup>();
  // One cell as wide as a whole row of the small grid, 450, so the two grids line up in the stack.
  bigLayout->cellSize = {3 * kSmallCell + 24, kSmallCell};
  bigLayout->spacing = {12, 12};
  bigLayout->constraint = GridConstraint::FixedColumnCount;
  bigLayout->constraintCount = 1;
  c.bigGrid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

  RectTransform* holder = W::Rect(panel, "CatalogueItems", {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {});
  // Switched off before MakeTab adds any items, so the buttons created under it are inactive in
  // the hierarchy from the start.
  holder->gameObject()->SetActive(false);
  c.holder = holder->gameObject();
  return c;
}

// Makes one category button and, in the hidden holder, a button for each usable item of the tab.
// All tabs point at the same two grids and the same title, so the grids belong to whichever
// category is being shown.
ItemsPanelButton* MakeTab(RectTransform* column, const Json& tab, const Catalogue& c, LeftPanel* panel, int index) {
  // Tabs are stacked by hand, 106 apart: index 0 sits at y 0, index 2 at -212.
  RectTransform* r = W::Rect(column, StringOr(tab, "title", "tab"), {0, 1}, {0, 1}, {0, 1},
                             {0, -index * (kTabHeight + 10)}, {kTabWidth, kTabHeight});
  W::Picture(r, "Sprites/HUD/Button", HudStyle::tab);
  r->gameObject()->AddComponent<Button>();
  RectTransform* highlight = W::Rect(r, "Selected", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Picture(highlight, "Sprites/HUD/TabHighlight", HudStyle::accent)->raycastTarget = false;
  highlight->gameObject()->SetActive(false);
  std::string iconPath = StringOr(tab, "icon");
  RectTransform* label = W::Rect(r, "Title", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  std::string titleKey = StringOr(tab, "title");
  // With an icon, the title keeps only the lower strip: 96 less 58 above and 6 below leaves 32,
  // hence the smaller type. Without one it has the whole tab.
  if (!iconPath.empty()) {
    W::Fill(label, 6, 6, 6, 58);
    RectTransform* icon = W::Rect(r, "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    W::Fill(icon, 28, 34, 28, 10);
    W::Picture(icon, iconPath)->raycastTarget = false;
  } else {
    W::Fill(label, 6, 6, 6, 6);
  }
  Text* title = W::Label(label, LocalizedString(titleKey).value(), iconPath.empty() ? 19 : 17,
                         iconPath.empty() ? TextAnchor::MiddleCenter : TextAnchor::LowerCenter);
  // The tab title follows language changes.
  title->gameObject()->AddComponent<TextLocalizedUI>()->localizedString = titleKey;

  auto* category = r->gameObject()->AddComponent<ItemsPanelButton>();
  category->LocalizedString = titleKey;
  category->smallGridPanel = c.smallGrid->gameObject();
  category->bigGridPanel = c.bigGrid->gameObject();
  category->gridTitle = c.title;
  category->_selectedImage = highlight->gameObject();
  category->_leftPanel = panel;
  // A missing or mistyped list leaves the category empty. Entries that are not objects, and those
  // MakeItemButton turns down, are skipped, so buttonsList gets no null entries and keeps the
  // order of the table.
  if (auto items = tab.find("items"); items != tab.end() && items->is_array())
    for (const Json& item : *items)
      if (DragNDropButton* b = item.is_object() ? MakeItemButton(c.holder, item) : nullptr)
        category->buttonsList.emplace_back(b);
  return category;
}

LeftPanel* MakeCatalogue(Canvas* canvas, const Json& table) {
  RectTransform* r = W::Rect(canvas, "LeftPanel", {0, 0}, {0, 1}, {0, 0.5f}, {103, 0}, {kCatalogueWidth, 0});
  // The panel is stretched over the canvas height, so these offsets are margins: 24 at the bottom
  // and 150 at the top, which clears the top bar ending at 24 + 112 = 136.
  r->SetOffsetMin({r->offsetMin().x, 24});
  r->SetOffsetMax({r->offsetMax().x, -kCatalogueTop});
  W::Picture(r, "Sprites/HUD/Panel", HudStyle::paper);
  auto* panel = r->gameObject()->AddComponent<LeftPanel>();
  Catalogue c = MakeGrids(r);
  // Both grids share one scroll view, so both fields get the same object.
  panel->itemsPanelScroll = c.scroll;
  panel->smallGridItemsScroll = c.scroll;
  panel->smallGridItems = c.smallGrid->gameObject();
  panel->bigGridItems = c.bigGrid->gameObject();

  RectTransform* column = W::Rect(r, "Tabs", {0, 0}, {0, 1}, {0, 1}, {}, {});
  // The column first fills the panel, then both anchors go to the left edge. From there the right
  // offset is a distance from that edge: 18 + 118 = 136.
  W::Fill(column, 18, 18, 0, 18);
  column->SetAnchors({0, 0}, {0, 1});
  column->SetOffsetMax({18 + kTabWidth, -18});

  std::string start = StringOr(table, "startTab");
  int index = 0;
  if (auto tabs = table.find("tabs"); tabs != table.end() && tabs->is_array())
    for (const Json& tab : *tabs) {
      // A skipped entry does not advance the index, so it leaves no gap in the column.
      if (!tab.is_object()) continue;
      ItemsPanelButton* category = MakeTab(column, tab, c, panel, index++);
      panel->_panelButtons.emplace_back(category);
      // The first tab is taken as a default and a later one with the startTab key replaces it.
      // With tabs a, b, c and startTab b the result is b; with a key that matches none it stays a.
      if (!panel->characterButton || category->LocalizedString.key == start) panel->characterButton = category;
    }

  // The build-mode view: a yellow frame round the catalogue while building, carrying the build-vehicle menu.
  RectTransform* view = W::Rect(r, "BuildModeView", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  view->gameObject()->SetActive(false);  // the menu wakes when build mode shows the view
  panel->buildModeImage = W::Picture(view, "Sprites/HUD/TabHighlight", HudStyle::building);
  panel->buildModeImage->raycastTarget = false;
  // Shares its object with buildModeImage, which is how BuildSandboxHud finds it again to set
  // pauseNew.
  auto* menu = view->gameObject()->AddComponent<MenuControllerBuildVehicle>();
  NotificationPopUp* menuNotice = MenuWidgets::BuildNotificationPopUp(canvas);
  menuNotice->gameObject()->name = "BuildVehicleNotice";
  menuNotice->gameObject()->SetActive(false);
  menu->notification = menuNotice->gameObject();
  menu->parentNotification = canvas->transform();

  panel->reverseButton = W::IconButton(r, "ReverseButton", {1, 1}, {-54, -46}, 72, "Sprites/HUD/Reverse");
  // Placed on the canvas, not on the panel, so hiding or moving the panel leaves it in reach. Its
  // y of (24 - 150) / 2 = -63 is the middle of the panel's height.
  panel->closeButton = W::IconButton(canvas, "CatalogueButton", {0, 0.5f}, {42, (24 - kCatalogueTop) / 2}, 76,
                                     "Sprites/HUD/Arrow", true);
  return panel;
}

// The dimmer spans the canvas and keeps its raycasts, so while the question is open touches do not
// get to the HUD below. The ConfirmPanel sits on the dimmer, and switching that one object shows
// or hides the whole dialog, which starts hidden.
ConfirmPanel* MakeClearPanel(Canvas* canvas) {
  RectTransform* dim = W::Rect(canvas, "ClearPanel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(dim);
  W::Picture(dim, "", Color{0, 0, 0, 0.45f});
  RectTransform* box = W::Rect(dim, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {760, 360});
  W::Picture(box, "Sprites/HUD/Panel", HudStyle::paper);
  RectTransform* question = W::Rect(box, "Question", {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 150});
  W::Label(question, LocalizedString("confirm_clear_all").value(), 44, TextAnchor::MiddleCenter);
  auto* panel = dim->gameObject()->AddComponent<ConfirmPanel>();
  // Makes one answer button; x is the offset of its centre from the middle of the box. At 160 and
  // 280 wide, each button runs from 20 to 300 on its side, leaving a gap of 40.
  auto answer = [&](const char* name, const char* key, float x, Color fill) {
    RectTransform* b = W::Rect(box, name, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 44}, {280, 104});
    W::Picture(b, "Sprites/HUD/Button", fill);
    RectTransform* text = W::Rect(b, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    W::Label(text, LocalizedString(key).value(), 40, TextAnchor::MiddleCenter)->fontStyle = FontStyle::Bold;
    return b->gameObject()->AddComponent<Button>();
  };
  panel->deleteButton = answer("Yes", "yes", -160, HudStyle::accent);
  panel->closeButton = answer("No", "no", 160, Color::white());
  dim->gameObject()->SetActive(false);
  return panel;
}

// A top-left button bound to one operation of the scene registry: its icon over a localised caption.
Button* RegistryButton(RectTransform* panel, const std::string& name, float x, const std::string& icon,
                       const std::string& captionKey, const char* operation) {
  Button* b = W::IconButton(panel, name, {0, 0.5f}, {x, 0}, kTopLeftCell, "UI/ActionBar/" + icon);
  // Relies on IconButton putting the icon in the first child. The caption takes the strip from 8
  // to 32 above the cell's bottom, so the icon is shrunk to 46 and lifted by 12 to clear it.
  auto* glyph = b->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>();
  glyph->SetSizeDelta({46, 46});
  glyph->SetAnchoredPosition({0, 12});
  glyph->gameObject()->GetComponent<Image>()->color = HudStyle::ink;
  RectTransform* caption = W::Rect(b, "Caption", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-12, 24});
  MenuWidgets::Caption(caption, LocalizedString(captionKey).value(), 17, HudStyle::ink, captionKey);
  // The click is bound by method name, so the operation string has to match a method on the
  // registry's object, and the compiler cannot check it. The registry is looked up once, here; one
  // created later is not picked up.
  if (SceneObjectsContainer* registry = SceneObjectsContainer::obj())
    b->onClickCalls.push_back({.target = registry->gameObject(), .method = operation});
  else Log::Warning("HUD: no scene registry; the ", name, " does nothing");
  return b;
}

// The build-mode switch, left of the pause button in a frame of its own.
void MakeBuildModeButton(Canvas* canvas, TopLeftPanel* panel) {
  // Ends at x 24 + 112 = 136, which leaves 20 before the top-left panel at 156.
  RectTransform* frame = W::Rect(canvas, "BuildModeFrame", {0, 1}, {0, 1}, {0, 1}, {24, -24}, {112, 112});
  W::Picture(frame, "Sprites/HUD/Panel", HudStyle::paper);
  Button* b = W::IconButton(frame, "BuildModeButton", {0.5f, 0.5f}, {}, 88, "Sprites/HUD/BuildMode");
  auto* toggle = b->gameObject()->AddComponent<BuildModeButton>();
  toggle->topLeftPanel = panel;
  // This is the icon's image, which starts with the same picture as inactiveSprite.
  toggle->bg = b->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
  toggle->inactiveSprite = Resources::Load<Sprite>("Sprites/HUD/BuildMode");
  toggle->activeSprite = Resources::Load<Sprite>("Sprites/HUD/BuildModeOn");
}

// Places seven buttons in a row with centres 102 apart, from 64 to 676, so cells of 88 have gaps
// of 14. Undo, redo and delete act on the registry and are handed out through hud; the others are
// fields of TopLeftPanel.
TopLeftPanel* MakeTopLeft(Canvas* canvas, ConfirmPanel* clear, SandboxHud& hud) {
  RectTransform* r = W::Rect(canvas, "TopLeftPanel", {0, 1}, {0, 1}, {0, 1}, {156, -24}, {866, 112});
  W::Picture(r, "Sprites/HUD/Panel", HudStyle::paper);
  auto* panel = r->gameObject()->AddComponent<TopLeftPanel>();
  // Lays a hidden highlight over a button and returns its image for the panel to keep.
  auto selected = [](Button* b) {
    RectTransform* ring = W::Rect(b, "Selected", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Image* img = W::Picture(ring, "Sprites/HUD/TabHighlight", HudStyle::accent);
    img->raycastTarget = false;
    ring->gameObject()->SetActive(false);
    return img;
  };
  panel->pauseButton = W::IconButton(r, "PauseButton", {0, 0.5f}, {64, 0}, 88, "Sprites/HUD/Pause");
  panel->pauseButtonSelectedImage = selected(panel->pauseButton.Get());
  panel->timeScale = W::IconButton(r, "SlowMotionButton", {0, 0.5f}, {166, 0}, 88, "Sprites/HUD/SlowMotion");
  panel->timeScaleSelectedImage = selected(panel->timeScale.Get());
  hud.undoButton = RegistryButton(r, "UndoButton", 268, "Undo", "undo", "Undo");
  hud.redoButton = RegistryButton(r, "RedoButton", 370, "Redo", "redo", "Redo");
  hud.deleteButton = RegistryButton(r, "DeleteButton", 472, "Delete", "delete", "DeleteActualObject");
  panel->clearButton = W::IconButton(r, "ClearButton", {0, 0.5f}, {574, 0}, 88, "Sprites/HUD/Trash");
  panel->coinsButton = W::IconButton(r, "CoinsButton", {0, 0.5f}, {676, 0}, 88, "Sprites/HUD/Coin");
  RectTransform* coinsText = W::Rect(r, "CoinsText", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {730, 0}, {120, 80});
  W::Label(coinsText, LocalizedString("coins").value(), 28, TextAnchor::MiddleLeft)->fontStyle = FontStyle::Bold;
  coinsText->gameObject()->AddComponent<TextLocalizedUI>()->localizedString = LocalizedString("coins");
  panel->clearPanel = clear;
  // The dialog's Yes button is shared between ConfirmPanel and TopLeftPanel, so the dialog has to
  // be built first.
  panel->clearConfirmButton = clear->deleteButton;
  MakeBuildModeButton(canvas, panel);
  return panel;
}

// Builds the preview frame in the corner, the effects panel that slides, and the arrow for it. The
// catalogue is needed because the effects row is built with it.
TopRightPanel* MakeTopRight(Canvas* canvas, LeftPanel* catalogue) {
  RectTransform* frame = W::Rect(canvas, "PreviewFrame", {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {200, 200});
  W::Picture(frame, "Sprites/HUD/Panel", HudStyle::paper);
  RectTransform* pic = W::Rect(frame, "Preview", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(pic, 24, 24, 24, 24);
  // Without a sprite the image would show as a plain white block; zero alpha keeps the empty
  // preview invisible.
  Image* preview = W::Picture(pic, "", Color{1, 1, 1, 0});
  preview->preserveAspect = true;
  preview->raycastTarget = false;

  // Out of view above the screen until the toggle slides it down below the preview.
  constexpr float kRowWidth = EffectsRowHud::kColumns * (EffectsRowHud::kCell + EffectsRowHud::kSpacing);
  // The 68 holds 12 above the row, 40 for the caption, 8 below it and 8 between the two.
  constexpr float kEffectsHeight = EffectsRowHud::kCell + 68;
  RectTransform* effects = W::Rect(canvas, "EffectsPanel", {1, 1}, {1, 1}, {1, 1},
                                   {-24, TopRightPanel::HiddenY(kEffectsHeight)}, {kRowWidth + 16, kEffectsHeight});
  W::Picture(effects, "Sprites/HUD/Panel", HudStyle::paper);
  auto* panel = effects->gameObject()->AddComponent<TopRightPanel>();
  RectTransform* row = W::Rect(effects, "EffectsRow", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -12},
                               {kRowWidth - EffectsRowHud::kSpacing, EffectsRowHud::kCell});
  RectTransform* caption = W::Rect(effects, "EffectName", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-16, 40});
  EffectsRowHud::Build(panel, row, caption, catalogue);
  RectTransform* grid = W::Rect(effects, "EffectsGrid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {180, 160});
  grid->gameObject()->SetActive(false);
  panel->secondGrid = grid;
  panel->previewItemImage = preview;
  panel->vehicleSprite = Resources::Load<Sprite>("Sprites/Icons/BuiltVehicle");
  // Sits on the canvas, since on the effects panel it would leave the screen together with it. It
  // uses the catalogue's arrow picture, turned a quarter.
  panel->closeButton = W::IconButton(canvas, "EffectsButton", {1, 1}, {-276, -70}, 76, "Sprites/HUD/Arrow", true);
  panel->closeButton->transform()->SetLocalRotation(90);
  return panel;
}

// The aiming read-out: how far apart the two fingers are while a held weapon is aimed (the drag
// controller shows it then). Its range covers the firing and throwing distances.
void MakeAimingSlider(Canvas* canvas) {
  Camera* cam = Camera::main();
  auto* dragger = cam ? cam->GetComponent<DragCustom>() : nullptr;
  // Without a main camera or a drag controller on it no slider is made, and the rest of the HUD is
  // unaffected.
  if (!dragger) return;
  RectTransform* r = W::Rect(canvas, "AimingDistance", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 150}, {500, 26});
  Slider* slider = W::ValueSlider(r, Color{1, 1, 1, 0.85f});
  slider->SetMaxValue(kAimingDistanceMax);
  // For display only. Its images are taken out of raycasts as well, inactive ones included, so a
  // finger aiming across it is not caught by the HUD.
  slider->SetInteractable(false);
  for (Image* image : r->gameObject()->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
  r->gameObject()->SetActive(false);
  dragger->distanceSlider = slider;
}

// The banner starts out of view: its pivot is its top edge, placed 120 above the screen, and at 92
// high its lower edge is still 28 above.
void MakeNameBanner(Canvas* canvas) {
  RectTransform* r = W::Rect(canvas, "NameBanner", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 120}, {560, 92});
  W::Picture(r, "Sprites/HUD/Panel", HudStyle::paper)->raycastTarget = false;
  RectTransform* label = W::Rect(r, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Text* t = W::Label(label, "", 42, TextAnchor::MiddleCenter);
  t->fontStyle = FontStyle::Bold;
  auto* banner = r->gameObject()->AddComponent<NameBanner>();
  banner->text = t;
  // Below the top-left panel, which reaches past the centre.
  banner->shownY = -150;
}
}  // namespace

// Moves dialogs to the end of the canvas's children and then notices, so notices end up above
// dialogs. Children in the order dialog, notice, bar become bar, dialog, notice. Within each group
// the order is kept, and only direct children are looked at.
void RaiseModalPanels(Canvas* canvas) {
  if (!canvas) return;
  // Collected first and moved afterwards, because SetAsLastSibling changes the child list the loop
  // is walking.
  std::vector<Transform*> modals, toasts;
  for (Transform* child : canvas->transform()->children()) {
    GameObject* g = child->gameObject();
    if (g->GetComponent<ConfirmPanel>() || g->GetComponent<PauseMenu>()) modals.push_back(child);
    if (g->GetComponent<NotificationPopUp>()) toasts.push_back(child);
  }
  for (Transform* t : modals) t->SetAsLastSibling();
  for (Transform* t : toasts) t->SetAsLastSibling();
}

// The order of the steps matters: MakeTopLeft needs the clear dialog, and MakeTopRight needs the
// catalogue.
SandboxHud BuildSandboxHud(const std::string& catalogue) {
  SandboxHud hud;
  auto* root = new GameObject("HUD");
  root->AddComponent<RectTransform>();
  hud.canvas = root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  root->AddComponent<GraphicRaycaster>();
  // An event system already in the scene is reused, so building the HUD does not add a second.
  if (!EventSystem::current()) (new GameObject("EventSystem"))->AddComponent<EventSystem>();

  Json table = ReadTable(catalogue);
  ConfirmPanel* clear = MakeClearPanel(hud.canvas);
  hud.leftPanel = MakeCatalogue(hud.canvas, table);
  hud.topLeftPanel = MakeTopLeft(hud.canvas, clear, hud);
  if (auto* menu = hud.leftPanel->buildModeImage
                       ? hud.leftPanel->buildModeImage->GetComponent<MenuControllerBuildVehicle>()
                       : nullptr) {
    // The callback holds a Ref and tests it on each call, so a pause request after the panel is
    // gone does nothing.
    Ref<TopLeftPanel> topLeft = hud.topLeftPanel;
    menu->pauseNew = [topLeft](bool state) {
      if (TopLeftPanel* p = topLeft.Get()) p->PauseNew(state);
    };
  }
  hud.topRightPanel = MakeTopRight(hud.canvas, hud.leftPanel);
  MakeNameBanner(hud.canvas);
  MakeAimingSlider(hud.canvas);
  // The dialog was made first and would lie under everything added since, so it goes to the end.
  clear->transform()->SetAsLastSibling();
  hud.clearPanel = clear;
  hud.uiManager = (new GameObject("UIManager"))->AddComponent<UIManager>();
  return hud;
}

}  // namespace game
