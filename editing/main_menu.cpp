/*
 * Assembles the menu's object tree in code, with no scene asset for the layout. BuildMainMenu
 * makes the event system and canvas, then runs one builder per area, and the size panel and toast
 * come before the world buttons because each button is given both. The tables kWorlds and kSizes
 * drive the loops, so their order sets the order on screen from left to right. Siblings draw in
 * order of creation unless they are moved afterwards.
 */
#include "editing/main_menu.h"

#include <array>
#include <string>

#include "editing/menu_widgets.h"
#include "editing/size_panel.h"
#include "editing/world_selection_button.h"
#include "foundation/ui/notification_pop_up.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/serial/resource.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"

namespace game {
namespace {

// One map card. name is both part of the object's name and the caption's initial text; key is the
// localisation key handed to Caption.
struct World {
  const char* art;
  const char* name;
  const char* key;
};
// In map order: the index is the stored "SelectedMap".
constexpr std::array<World, 3> kWorlds{{{"Sprites/Menu/WorldForest", "Forest", "world_forest"},
                                        {"Sprites/Menu/WorldDesert", "Desert", "world_desert"},
                                        {"Sprites/Menu/WorldWinter", "Winter", "world_winter"}}};
// Caption and localisation key of each size. The index here is also the button's index in
// SizePanel::buttons.
constexpr std::array<std::pair<const char*, const char*>, 3> kSizes{
    {{"Small", "size_small"}, {"Medium", "size_medium"}, {"Large", "size_large"}}};

Image* Picture(RectTransform* r, const std::string& sprite) { return HudWidgets::Picture(r, sprite); }

// Uses one point as both anchors and as pivot, so position is measured between matching points of
// parent and child. With anchor {0.5, 1} and position {0, -60}, the child's top edge lies 60 units
// below the parent's.
RectTransform* Place(Component* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  return HudWidgets::Rect(parent, name, anchor, anchor, anchor, position, size);
}

// Built back to front. The hills span heights 120 to 480 and the ground 0 to 150, so the ground
// covers the lowest 30 units of the hills and no gap shows between them.
void BuildBackdrop(Component* canvas) {
  MenuWidgets::Backdrop(HudWidgets::Rect(canvas, "Sky", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}),
                        "Sprites/Maps/Forest/Sky");
  MenuWidgets::Backdrop(HudWidgets::Rect(canvas, "Hills", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 360}),
                        "Sprites/Maps/Forest/Hills");
  MenuWidgets::Backdrop(HudWidgets::Rect(canvas, "Ground", {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 150}),
                        "Sprites/Maps/Forest/Ground");
}

void BuildTitle(Component* canvas) {
  // The shadow is the title's text 6 units to the right and 6 lower; it is created first so that
  // the title draws over it.
  MenuWidgets::Caption(Place(canvas, "TitleShadow", {0.5f, 1}, {6, -66}, {1400, 140}), "PHYSICS SANDBOX", 112,
                       HudStyle::accent);
  MenuWidgets::Caption(Place(canvas, "Title", {0.5f, 1}, {0, -60}, {1400, 140}), "PHYSICS SANDBOX", 112);
  MenuWidgets::Caption(Place(canvas, "SelectWorld", {0.5f, 1}, {0, -215}, {900, 70}), "Select World", 50, HudStyle::ink,
                       "select_world");
}

SizePanel* BuildSizePanel(Component* canvas) {
  RectTransform* panel = Place(canvas, "SizePanel", {0.5f, 0}, {0, 40}, {1000, 200});
  Picture(panel, "Sprites/HUD/Panel")->color = HudStyle::paper;
  MenuWidgets::Caption(Place(panel, "MapSize", {0.5f, 1}, {0, -12}, {600, 60}), "Map Size", 40, HudStyle::ink,
                       "map_size");
  auto* sizes = panel->gameObject()->AddComponent<SizePanel>();
  sizes->defaultImage = Resources::Load<Sprite>("Sprites/Menu/SizeButton");
  sizes->selectedImage = Resources::Load<Sprite>("Sprites/Menu/SizeButtonSelected");
  for (size_t i = 0; i < kSizes.size(); ++i) {
    // Gives -300, 0 and 300; buttons 270 wide leave gaps of 30. The -1 centres a row of exactly
    // three, so another size needs a new formula.
    float x = (static_cast<float>(i) - 1) * 300;
    RectTransform* r = Place(panel, kSizes[i].first, {0.5f, 0}, {x, 22}, {270, 96});
    auto* button = r->gameObject()->AddComponent<Button>();
    button->targetGraphic = Picture(r, "Sprites/Menu/SizeButton");
    MenuWidgets::Caption(r, kSizes[i].first, 38, HudStyle::ink, kSizes[i].second);
    sizes->buttons.emplace_back(button);
  }
  return sizes;
}

void BuildWorldButtons(Component* canvas, NotificationPopUp* toast, SizePanel* sizes) {
  for (size_t i = 0; i < kWorlds.size(); ++i) {
    // Gives -560, 0 and 560, with gaps of 80 between cards 480 wide. This too is centred for three
    // entries only.
    float x = (static_cast<float>(i) - 1) * 560;
    RectTransform* card = Place(canvas, std::string("World_") + kWorlds[i].name, {0.5f, 0.5f}, {x, 60}, {480, 270});
    auto* button = card->gameObject()->AddComponent<Button>();
    button->targetGraphic = Picture(card, kWorlds[i].art);
    auto* world = card->gameObject()->AddComponent<WorldSelectionButton>();
    world->world = static_cast<int>(i);
    world->notification = toast;
    world->sizePanel = sizes;
    // The plate hangs below the card: its bottom is 92 units under the card's lower edge and,
    // being 76 high, its top is 16 under it.
    RectTransform* plate = Place(card, "Name", {0.5f, 0}, {0, -92}, {320, 76});
    // The plate is decoration and should not catch the pointer; the button's own graphic is the
    // card's picture.
    Picture(plate, "Sprites/HUD/Button")->raycastTarget = false;
    MenuWidgets::Caption(plate, kWorlds[i].name, 40, HudStyle::ink, kWorlds[i].key);
  }
}
}  // namespace

void BuildMainMenu() {
  (new GameObject("EventSystem"))->AddComponent<EventSystem>();
  auto* canvasObject = new GameObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  // Width and height weigh equally when the canvas is scaled to the screen.
  canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasObject->AddComponent<GraphicRaycaster>();
  Component* canvas = canvasObject->transform();

  BuildBackdrop(canvas);
  BuildTitle(canvas);
  SizePanel* sizes = BuildSizePanel(canvas);
  // Built before the world buttons because they need the pointer, although it has to draw last;
  // the reordering at the end makes up for that.
  NotificationPopUp* toast = MenuWidgets::BuildNotificationPopUp(canvas);
  BuildWorldButtons(canvas, toast, sizes);
  // The toast draws over everything.
  toast->transform()->SetAsLastSibling();
}

}  // namespace game
