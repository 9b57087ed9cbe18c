/*
 * Builds the action bar in code, together with the team panel, the box-selection layer and the
 * scale handle that work with it. BuildActionBarHud takes or creates the bar, stacks its rows in a
 * panel from top to bottom, and stores each widget in the bar's fields. The parts are then linked
 * to the registry and to each other, and the main ones are returned in an ActionBarHud. Most
 * widgets start hidden and wait for other code to show them. Buttons get no click handlers here;
 * just the gravity, range and motor sliders are bound to commands.
 */
#include "editing/action_bar_hud.h"

#include <string>

#include "characters/player.h"
#include "editing/action_bar_fit.h"
#include "editing/auto_attack_range.h"
#include "editing/bottom_left_panel.h"
#include "editing/bottom_right_panel.h"
#include "editing/camera_panning.h"
#include "editing/hud_widgets.h"
#include "editing/left_panel.h"
#include "editing/menu_widgets.h"
#include "editing/scaler.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "editing/selection_box.h"
#include "editing/slider_scaler.h"
#include "editing/team_panel.h"
#include "editing/unit_selection.h"
#include "foundation/tutorial/tutorial_progress.h"
#include "platform/app/state_dump.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/layout_element.h"

namespace game {

namespace {

using W = HudWidgets;
using B = BottomLeftPanel;

constexpr float kBarX = 100;
// Closed, the bar slides down by its own height, leaving the close arrow above the bottom edge.
constexpr float kBarClosedY = -987.26f;
// Equal to the closed offset, so a closed bar has its top edge exactly at the canvas's bottom
// edge.
constexpr float kBarHeight = -kBarClosedY;
constexpr float kCell = 116;
constexpr float kGap = 12;
constexpr int kColumns = 4;
constexpr float kPadding = 30;
// Four cells of 116, three gaps of 12 and two paddings of 30 make 560. The rows inside the padding
// are therefore 500 wide, which the command grid fills exactly.
constexpr float kPanelWidth = kColumns * kCell + (kColumns - 1) * kGap + 2 * kPadding;
constexpr float kRowWidth = kPanelWidth - 2 * kPadding;
constexpr float kSliderRowHeight = 92;
constexpr Color kTrack{0.85f, 0.85f, 0.9f, 1};
constexpr Color kDead{0.86f, 0.25f, 0.22f, 1};
// An alpha of 0.1 keeps the objects under the selection box visible.
constexpr Color kBoxFill{1, 0.77f, 0.16f, 0.1f};
const std::string kIcons = "UI/ActionBar/";

// The flat white icon of a button, tinted with the ink colour.
Button* Inked(Button* b) {
  // The icon is expected as the button's first child; a button without one is returned unchanged.
  if (Transform* glyph = b->transform()->GetChild(0))
    if (auto* image = glyph->gameObject()->GetComponent<Image>()) image->color = HudStyle::ink;
  return b;
}

// A command button, hidden until a button set shows it.
Button* Command(RectTransform* grid, const std::string& name, const std::string& icon) {
  // No offset is given because the parent's layout group places the button.
  Button* b = Inked(W::IconButton(grid, name, {0, 1}, {}, kCell, kIcons + icon));
  b->gameObject()->SetActive(false);
  return b;
}

// A row of the bar's stack with a fixed height.
RectTransform* Row(RectTransform* stack, const std::string& name, float height) {
  RectTransform* r = W::Rect(stack, name, {0, 1}, {0, 1}, {0.5f, 1}, {}, {kRowWidth, height});
  // The layout element carries the height for the stack's layout; BuildPoseRow overrides it for a
  // row that must be able to shrink.
  r->gameObject()->AddComponent<LayoutElement>()->preferredHeight = height;
  return r;
}

struct SliderGroup {
  GameObject* group;
  Slider* slider;
  Text* value;
};

// A caption, a slider and its read-out on one row; the group starts hidden.
SliderGroup SliderRow(RectTransform* stack, const std::string& name, const std::string& captionKey, float min,
                      float max, bool whole) {
  // In a row 500 wide and 92 high, the caption takes the top strip. Below it the slider runs from
  // x 18 to 368 and the read-out from 376 to 486, so the two stay 8 units apart.
  RectTransform* r = Row(stack, name, kSliderRowHeight);
  // The background is decoration and takes no touches.
  W::Picture(r, "Sprites/HUD/Button", HudStyle::tab)->raycastTarget = false;
  RectTransform* caption = W::Rect(r, "Caption", {0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {-24, 36});
  MenuWidgets::Caption(caption, "", 26, HudStyle::ink, captionKey)->alignment = TextAnchor::MiddleLeft;
  RectTransform* area = W::Rect(r, "Slider", {0, 0}, {0, 0}, {0, 0.5f}, {18, 26}, {kRowWidth - 150, 22});
  Slider* slider = W::ValueSlider(area, kTrack);
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  slider->SetWholeNumbers(whole);
  RectTransform* value = W::Rect(r, "Value", {1, 0}, {1, 0}, {1, 0.5f}, {-14, 26}, {110, 40});
  Text* text = W::Label(value, "", 28, TextAnchor::MiddleRight);
  text->fontStyle = FontStyle::Bold;
  // Only the group object is switched, so showing it brings back caption, slider and read-out
  // together.
  r->gameObject()->SetActive(false);
  return {r->gameObject(), slider, text};
}

// The bar's own object: the registry's bare one when there is one, moved into the canvas.
BottomLeftPanel* TakeBar(Canvas* canvas, SceneObjectsContainer* registry) {
  // Reusing the registry's bar keeps references to that component valid. Without a registry, or
  // with none set in it, a new object is made.
  BottomLeftPanel* bar = registry ? registry->bottomLeftPanel.Get() : nullptr;
  GameObject* g = bar ? bar->gameObject() : new GameObject("BottomLeftPanel");
  // The false argument keeps local values instead of preserving the world position; the rectangle
  // is set in full below anyway.
  g->transform()->SetParent(canvas->transform(), false);
  auto* r = g->GetComponent<RectTransform>();
  // A bare object may have only a plain transform, while anchors and size need a RectTransform.
  if (!r) r = g->AddComponent<RectTransform>();
  // With anchors and pivot in the bottom left corner, the position is measured from the canvas's
  // corner to the bar's.
  r->SetAnchors({0, 0}, {0, 0});
  r->SetPivot({0, 0});
  r->SetSizeDelta({kPanelWidth, kBarHeight});
  r->SetAnchoredPosition({kBarX, kBarClosedY});
  return bar ? bar : g->AddComponent<BottomLeftPanel>();
}

// The panel drawn behind the rows: from the bar's bottom, as tall as its content.
RectTransform* Stack(BottomLeftPanel* bar) {
  auto* barRect = bar->GetComponent<RectTransform>();
  // The pivot is at the bottom, so the panel grows upwards as rows appear, starting 24 units above
  // the bar's lower edge.
  RectTransform* panel = W::Rect(barRect, "Panel", {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {0, 0});
  W::Picture(panel, "Sprites/HUD/Panel", HudStyle::paper);
  auto* stack = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  stack->padding = {static_cast<int>(kPadding), static_cast<int>(kPadding), 24, 24};
  stack->spacing = 14;
  stack->childAlignment = TextAnchor::UpperCenter;
  // Hidden rows drop out of the layout, so the fitted height covers just the rows on show.
  panel->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  return panel;
}

// Adds a red row that takes no touches and stays hidden until the group stored in isDeadGroup is
// shown.
void BuildDeadNotice(B* bar, RectTransform* stack) {
  RectTransform* r = Row(stack, "DeadNotice", 64);
  W::Picture(r, "Sprites/HUD/Button", kDead)->raycastTarget = false;
  MenuWidgets::Caption(r, "", 34, Color::white(), "character_dead");
  r->gameObject()->SetActive(false);
  bar->isDeadGroup = r->gameObject();
}

// The chooser row; the first child of each team button is its badge image.
void BuildTeamChooser(B* bar, RectTransform* stack) {
  RectTransform* row = Row(stack, "SetTeamPanel", kCell);
  auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  // Three buttons of 116 with two gaps of 36 take 420 of the 500 units, and the layout centres
  // them.
  layout->spacing = kGap * 3;
  layout->childAlignment = TextAnchor::MiddleCenter;
  auto team = [&](const char* name, const char* badge) {
    RectTransform* r = W::Rect(row, name, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {kCell, kCell});
    W::Picture(r, "Sprites/HUD/Round");
    RectTransform* image =
        W::Rect(r, "Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kCell * 0.7f, kCell * 0.7f});
    // Touches pass through the badge to the round picture behind it, which belongs to the button.
    W::Picture(image, kIcons + badge)->raycastTarget = false;
    return r->gameObject()->AddComponent<Button>();
  };
  bar->redTeam = team("RedTeam", "TeamRed");
  bar->yellowTeam = team("YellowTeam", "TeamYellow");
  bar->greenTeam = team("GreenTeam", "TeamGreen");
  row->gameObject()->SetActive(false);
  bar->setTeamPanel = row->gameObject();
}

SliderScaler::Scaler* BuildToolRows(B* bar, RectTransform* stack) {
  // Each slider runs its command when its value changes.
  auto bind = [bar](Slider* slider, void (B::*command)()) {
    slider->onValueChanged.Add([panel = Ref<B>(bar), command](float) {
      if (B* b = panel.Get()) (b->*command)();
    });
  };
  SliderGroup gravity = SliderRow(stack, "GravityGroup", "gravity", 0, 200, true);
  // Set silently and before the command is bound, so building the bar doesn't run ChangeGravity.
  // The start value of 100 is the middle of the 0 to 200 range.
  gravity.slider->SetValueWithoutNotify(100);
  bar->gravityGroup = gravity.group;
  bar->gravitySlider = gravity.slider;
  bar->gravityPercent = gravity.value;
  bind(gravity.slider, &B::ChangeGravity);
  // The range slider accepts fractions between 2 and 30, unlike the gravity and motor sliders,
  // which move in whole numbers.
  SliderGroup range = SliderRow(stack, "AutoAttackGroup", "attack_range", 2, 30, false);
  bar->autoAttackGroup = range.group;
  bar->autoAttackSlider = range.slider;
  bar->autoAttackValue = range.value;
  bind(range.slider, &B::ChangeAutoAttackRange);
  SliderGroup motor = SliderRow(stack, "MotorGroup", "motor_power", 0, 1000, true);
  bar->MotorGroup = motor.group;
  bar->hpSlider = motor.slider;
  bar->motorHorsePower = motor.value;
  bind(motor.slider, &B::ChangeMotorHP);
  SliderGroup scale = SliderRow(stack, "ScaleSlider", "resize", 0, 1, false);
  // This slider isn't bound to a bar command; the tool component gets the slider and read-out
  // instead. SliderScaler::Scaler is a different type from the plain Scaler that BuildScaleHandle
  // adds to the world handle.
  auto* tool = scale.group->AddComponent<SliderScaler::Scaler>();
  tool->slider = scale.slider;
  tool->valueText = scale.value;
  bar->scaler = tool;
  // A marker of zero size at the middle of the row's top edge; only its transform is stored.
  bar->resizeScalerUpperPos =
      W::Rect(scale.group->GetComponent<RectTransform>(), "UpperPos", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {}, {0, 0})
          ->transform();
  return tool;
}

// The title is a row of its own beside the button row, so it has to be shown and hidden
// separately. The button row is returned so that ActionBarFit can watch it.
GameObject* BuildPoseRow(B* bar, RectTransform* stack) {
  RectTransform* title = Row(stack, "AnimationTitle", 36);
  MenuWidgets::Caption(title, "", 26, HudStyle::ink, "animations")->alignment = TextAnchor::MiddleLeft;
  title->gameObject()->SetActive(false);
  bar->animationTitle = title->gameObject();
  // Sized by its layout: no height while every pose button is hidden.
  RectTransform* row = Row(stack, "Poses", kCell);
  // A negative value switches off this element's preferred height, leaving the height to the row's
  // own layout group.
  row->GetComponent<LayoutElement>()->preferredHeight = -1;
  auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = kGap;
  layout->childAlignment = TextAnchor::MiddleLeft;
  bar->walkButton = Command(row, "WalkButton", "Walk");
  bar->sitButton = Command(row, "SitButton", "Sit");
  bar->standButton = Command(row, "StandButton", "Stand");
  // The row itself is left active although its buttons start hidden; ActionBarFit hides it on its
  // first update.
  return row->gameObject();
}

void BuildCommandGrid(B* bar, RectTransform* stack) {
  RectTransform* grid = W::Rect(stack, "Buttons", {0, 1}, {0, 1}, {0.5f, 1}, {}, {kRowWidth, 0});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = {kCell, kCell};
  layout->spacing = {kGap, kGap};
  // Four fixed columns with the height fitted to the content: five visible buttons make two rows,
  // 2 * 116 + 12 = 244 units high.
  layout->constraint = GridConstraint::FixedColumnCount;
  layout->constraintCount = kColumns;
  grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

  // Pairs a button field of the bar, given as a pointer to member, with an object name and an
  // icon. A further command button needs just one more entry, and the order of the entries is the
  // order in the grid.
  struct Entry {
    Ref<Button> B::*field;
    const char* name;
    const char* icon;
  };
  static const Entry kEntries[] = {
      {&B::activeButton, "ActiveButton", "Activate"},
      {&B::pickButton, "PickButton", "Pick"},
      {&B::dropButton, "DropButton", "Drop"},
      {&B::autoAttackButton, "AutoAttackButton", "AutoAttack"},
      {&B::autoAimButton, "AutoAimButton", "AutoAim"},
      {&B::lockButton, "LockButton", "Lock"},
      {&B::changeGravityButton, "GravityButton", "Gravity"},
      {&B::flipButton, "FlipButton", "Flip"},
      {&B::resizeButton, "ResizeButton", "Resize"},
      {&B::setTeamButton, "SetTeamButton", "Team"},
      {&B::duplicateButton, "DuplicateButton", "Duplicate"},
      {&B::moveLeftButton, "MoveLeftButton", "Left"},
      {&B::moveRightButton, "MoveRightButton", "Right"},
      {&B::sitInVehicleButton, "SitInVehicleButton", "SitInVehicle"},
      {&B::exitVehicleButton, "ExitVehicleButton", "ExitVehicle"},
      {&B::characterGamepadButton, "CharacterGamepadButton", "CharacterPad"},
      {&B::buildGamepadButton, "BuildGamepadButton", "BuildPad"},
      {&B::vehiclesGamepadButton, "VehiclesGamepadButton", "VehiclePad"},
      {&B::demountAllButton, "DemountAllButton", "Demount"},
      {&B::ungroupButton, "UngroupButton", "Ungroup"},
      {&B::dragInButton, "DragInButton", "DragIn"},
      {&B::dragOutButton, "DragOutButton", "DragOut"},
      {&B::addLegthButton, "AddLengthButton", "LengthAdd"},
      {&B::removeLegthButton, "RemoveLengthButton", "LengthRemove"},
      {&B::motorHP, "MotorHPButton", "Motor"},
  };
  // Each button is stored in the field its entry names and starts hidden. Grid cells close up
  // around hidden buttons, so the visible ones always form an unbroken block.
  for (const Entry& e : kEntries) bar->*e.field = Command(grid, e.name, e.icon);
}

// Toggles the bar; it sits on the bar's top edge, so it rides with the slides.
void BuildCloseButton(B* bar) {
  // Its parent is the bar rather than the panel, so the panel's changing height doesn't move it.
  Button* close = Inked(W::IconButton(bar, "CloseButton", {0, 1}, {-52, 220}, 84, kIcons + "CloseArrow", true));
  close->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  close->transform()->SetLocalRotation(-90);
  bar->closeButton = close;
}

// The tutorial's arrow towards the bar, hidden until the tutorial shows it.
void BuildTutorialArrow(B* bar, Canvas* canvas) {
  RectTransform* r =
      W::Rect(canvas, "ArrowBottomLeftPanel", {0, 0}, {0, 0}, {0.5f, 0.5f}, {kBarX + kPanelWidth + 70, 160}, {96, 96});
  W::Picture(r, kIcons + "CloseArrow", HudStyle::accent)->raycastTarget = false;
  r->gameObject()->SetActive(false);
  bar->arrowBottomLeftPanel = r->gameObject();
}

TeamPanel* BuildTeamPanel(Canvas* canvas, B* bar, SceneObjectsContainer* registry) {
  // Hangs from the canvas's top right corner. The width is three buttons of 96 and two gaps of 14,
  // 316 in all.
  RectTransform* r = W::Rect(canvas, "TeamPanel", {1, 1}, {1, 1}, {1, 1}, {-250, -128}, {3 * 96 + 2 * 14, 96});
  auto* layout = r->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 14;
  layout->childAlignment = TextAnchor::MiddleRight;
  auto* panel = r->gameObject()->AddComponent<TeamPanel>();
  auto team = [&](const char* name, const char* badge) {
    RectTransform* b = W::Rect(r, name, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {96, 96});
    W::Picture(b, "Sprites/HUD/Round");
    RectTransform* image = W::Rect(b, "Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {66, 66});
    W::Picture(image, kIcons + badge)->raycastTarget = false;
    // Each team's button is hidden on its own, while the panel object stays active and its
    // component keeps running.
    b->gameObject()->SetActive(false);
    return b->gameObject()->AddComponent<Button>();
  };
  panel->redTeamButton = team("RedTeamButton", "TeamRed");
  panel->yellowTeamButton = team("YellowTeamButton", "TeamYellow");
  panel->greenTeamButton = team("GreenTeamButton", "TeamGreen");
  panel->_bottomLeftPanel = bar;
  // Without a registry the panel still gets its buttons and the bar, but no scene lists or
  // selection. The selected container is read at this moment, so the registry must already hold
  // it.
  if (registry) {
    panel->sceneObjectsContainer = registry;
    panel->selectedContainer = registry->selectedContainer;
  }
  return panel;
}

// The full-screen layer of the box selection, hidden until a box opens, with the box rectangle.
void BuildSelectionLayer(Canvas* canvas, B* bar, SceneObjectsContainer* registry, ActionBarHud& out) {
  RectTransform* layer = W::Rect(canvas, "SelectionCanvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(layer);
  // Anchored to the layer's bottom left corner with no size; the selection code gives it its
  // extent.
  RectTransform* box = W::Rect(layer, "SelectionBox", {0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 0});
  W::Picture(box, "Sprites/HUD/SelectedFrame", HudStyle::accent)->raycastTarget = false;
  RectTransform* fill = W::Rect(box, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // Inset by 6 on each side, so the tint stays inside the frame picture.
  W::Fill(fill, 6, 6, 6, 6);
  W::Picture(fill, "", kBoxFill)->raycastTarget = false;
  out.selectionBox = box->gameObject()->AddComponent<SelectionBox>();
  out.selectionBox->_bottomLeftPanel = bar;
  Camera* cam = Camera::main();
  // With no main camera, or one without the panning component, the field is left as it was.
  if (auto* panning = cam ? cam->GetComponent<CameraPanning>() : nullptr) out.selectionBox->_cameraPanning = panning;
  layer->gameObject()->SetActive(false);

  // Inactive while its references are set: it finds the box when it wakes.
  auto* g = new GameObject("UnitSelection");
  g->SetActive(false);
  out.unitSelection = g->AddComponent<UnitSelection>();
  out.unitSelection->selectionCanvas = layer->gameObject();
  out.unitSelection->selectionBoxRect = box;
  // The search includes inactive objects, so a tutorial that is switched off is found too.
  out.unitSelection->interactiveTutorial = FindObjectOfType<TutorialProgress>(true);
  if (registry) {
    out.selectionBox->sceneObjectsContainer = registry;
    out.selectionBox->_selectedContainer = registry->selectedContainer;
    out.unitSelection->sceneObjectsContainer = registry;
  }
  // Comes last because activation wakes the component, and by then the canvas, box and registry
  // have been set.
  g->SetActive(true);
}

// The world handle of the scale tool: hidden until a target is given to it.
Scaler* BuildScaleHandle() {
  auto* g = new GameObject("ScaleHandle");
  // Default physics raycasts skip this layer, so the handle doesn't block rays meant for the
  // objects beneath it.
  g->layer = LayerMask::NameToLayer("Ignore Raycast");
  g->transform()->SetPosition({0, 0, -1});
  auto* sprite = g->AddComponent<SpriteRenderer>();
  sprite->sprite = Resources::Load<Sprite>(kIcons + "Resize");
  // Drawn over sprites with a lower order in the same sorting layer.
  sprite->sortingOrder = 100;
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.5f);
  // A trigger can be hit by a touch test without pushing the bodies it overlaps.
  circle->SetIsTrigger(true);
  auto* handle = g->AddComponent<Scaler>();
  g->SetActive(false);
  return handle;
}

// Destroyed or empty entries are left out, so the result can be shorter than the list.
Json Names(const std::vector<Ref<GameObject>>& list) {
  Json names = Json::array();
  for (const Ref<GameObject>& g : list)
    if (g) names.push_back(g->name);
  return names;
}

// The registry's team lists and each character's team and facing, for --dump-state.
Json DumpTeams() {
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  // A scene without a registry gives a null section instead of empty lists.
  if (!registry) return Json();
  Json j;
  j["red"] = Names(registry->redTeamObjects);
  j["green"] = Names(registry->greenTeamObjects);
  j["yellow"] = Names(registry->yellowTeamObjects);
  // The reference points at the array stored inside j, so the entries pushed below land in the
  // result directly.
  Json& characters = j["characters"] = Json::array();
  // Only direct children of the registry are visited; a character parented elsewhere is not
  // listed.
  for (Transform* child : registry->transform()->children())
    if (auto* player = child->gameObject()->GetComponent<Player>()) {
      auto* item = child->gameObject()->GetComponent<SelectableItem>();
      // The team is written as its enumerator's number. The lock flag and the visibility of its
      // icon are separate entries, so a mismatch between them shows in the dump. A character
      // without a SelectableItem reports false for both.
      characters.push_back({{"name", child->gameObject()->name},
                            {"team", static_cast<int>(player->team)},
                            {"isFlipped", player->isFlipped},
                            {"locked", item && item->Locked},
                            {"lockIcon", item && item->lockedImage && item->lockedImage->activeInHierarchy()}});
    }
  return j;
}

}  // namespace

ActionBarHud BuildActionBarHud(Canvas* canvas, const ActionBarLinks& links) {
  ActionBarHud out;
  // Nothing has been created or registered at this point, so the caller gets the result object as
  // constructed.
  if (!canvas) {
    Log::Error("action bar: no canvas; the bar is not built");
    return out;
  }
  SceneObjectsContainer* registry = links.registry;
  B* bar = TakeBar(canvas, registry);
  out.bar = bar;
  // The calls that follow add rows in display order: notice, team chooser, sliders, poses, then
  // commands. Swapping them changes the layout.
  RectTransform* stack = Stack(bar);
  BuildDeadNotice(bar, stack);
  BuildTeamChooser(bar, stack);
  out.scaleSlider = BuildToolRows(bar, stack);
  GameObject* poses = BuildPoseRow(bar, stack);
  BuildCommandGrid(bar, stack);
  BuildCloseButton(bar);
  bar->gameObject()->AddComponent<ActionBarFit>()->rows.emplace_back(poses);
  BuildTutorialArrow(bar, canvas);

  bar->leftPanel = links.catalogue;
  bar->rightPanel = links.quickSlots;
  if (registry) {
    // The links run both ways: the registry and the multi-selection learn of the bar, and the bar
    // learns of the selection. A new bar becomes known to the registry only here.
    registry->bottomLeftPanel = bar;
    bar->selectContainer = registry->selectedContainer;
    if (SelectedContainer* multi = registry->selectedContainer.Get()) multi->_bottomLeftPanel = bar;
  }
  out.rangeTemplate = [] {
    GameObject* t = Templates::Load(kIcons + "AutoAttackRange");
    // A template that fails to load, or lacks the component, leaves the range display null, and
    // the rest of the bar is still built.
    return t ? t->GetComponent<AutoAttackRange>() : nullptr;
  }();
  bar->autoAttackRangeDisplay = out.rangeTemplate;

  out.teamPanel = BuildTeamPanel(canvas, bar, registry);
  BuildSelectionLayer(canvas, bar, registry, out);
  out.scaleHandle = BuildScaleHandle();
  // Registers a plain function with no captured state; it looks up the current registry when the
  // dump is made, so it doesn't depend on the one passed in here.
  StateDump::AddSection("teams", &DumpTeams);
  return out;
}

}  // namespace game
