/*
 * Builds the pause menu and the quick slot panel in code, creating each rectangle, picture and
 * button and handing the references to the components that drive them. The menu is assembled under
 * an inactive root, wired completely, then woken once, after which it hides itself until the gear
 * button shows it. Sibling order decides what covers what, so the order of the build calls is part
 * of the layout. Quick slot buttons hold no bar; they look it up at each click.
 */
#include "editing/settings_hud.h"

#include <string>

#include "editing/bottom_left_panel.h"
#include "editing/bottom_right_panel.h"
#include "editing/high_light_button.h"
#include "editing/hud_widgets.h"
#include "editing/menu_widgets.h"
#include "editing/pause_menu.h"
#include "editing/scene_objects_container.h"
#include "editing/settings_button.h"
#include "editing/settings_language.h"
#include "editing/settings_rows.h"
#include "foundation/localization/text_localized_ui.h"
#include "platform/audio/audio_clip.h"
#include "platform/serial/resource.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace game {

namespace {
using W = HudWidgets;
using Language = LocalizationSystem::Language;

// The flag sprites' names, by language index.
// clang-format off
constexpr const char* kLanguageNames[LocalizationSystem::LanguageCount] = {
    "English", "Russian", "ChineseSimplified", "ChineseTraditional", "Japanese", "Arabic", "Vietnam", "German",
    "French", "Portuguese", "Spanish", "Than", "Turkish", "Indonesian", "Filipino", "Malay", "Italian", "Hindi",
    "Korean"};
// clang-format on

constexpr Vec2 kPanelSize{1180, 860};
// Distance from one row to the next; the row itself is 16 shorter, which leaves the gap.
constexpr float kRowHeight = 112;
constexpr Color kTrack{0.86f, 0.86f, 0.9f, 1};
constexpr Color kDim{0, 0, 0, 0.45f};

// The scene's action bar, whose commands the quick slots run.
BottomLeftPanel* Bar() {
  // Null when the scene has no registry or the registry has no bar, so callers test the result.
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  return registry ? registry->bottomLeftPanel.Get() : nullptr;
}

Text* LocalizedLabel(RectTransform* r, const std::string& key, float size, TextAnchor anchor) {
  // The text starts empty because the localized component supplies it from the key.
  Text* label = W::Label(r, "", size, anchor);
  r->gameObject()->AddComponent<TextLocalizedUI>()->localizedString = LocalizedString(key);
  return label;
}

// A labelled button with a rounded backdrop; the caption follows the language.
Button* MenuButton(RectTransform* parent, const std::string& name, Vec2 position, Vec2 size, const std::string& key) {
  // Anchor and pivot are both the parent's top centre, so a negative y measures down from the
  // parent's top edge to the button's top edge.
  RectTransform* r = W::Rect(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, position, size);
  W::Picture(r, "Sprites/HUD/Button");
  MenuWidgets::Caption(r, "", 40, HudStyle::ink, key);
  return r->gameObject()->AddComponent<Button>();
}

// One setting: its caption on the left and its slider (track, fill, round
// handle) on the right. A switch flips at a tap anywhere on its row.
Slider* SettingRow(PauseMenu* menu, RectTransform* page, const SettingsRow& row, int index, int columns) {
  // Rows fill from left to right, then down. On the two-column page a column is 590 wide, so index
  // 3 lands at x = 590 + 30 = 620 and y = -30 - 112 = -142, with a width of 530.
  float columnWidth = kPanelSize.x / columns;
  float x = columnWidth * (index % columns) + 30;
  float y = -30 - kRowHeight * (index / columns);
  RectTransform* r = W::Rect(page, row.captionKey, {0, 1}, {0, 1}, {0, 1}, {x, y}, {columnWidth - 60, kRowHeight - 16});
  RectTransform* caption = W::Rect(r, "Caption", {0, 0}, {0.55f, 1}, {0, 0.5f}, {}, {});
  W::Fill(caption);
  // Set again after Fill, so that the caption ends at 55% of the row and leaves the right side to
  // the slider.
  caption->SetAnchors({0, 0}, {0.55f, 1});
  LocalizedLabel(caption, row.captionKey, 34, TextAnchor::MiddleLeft);

  bool level = row.kind == SettingKind::Level;
  // A level gets a long track to drag along; a switch has only two ends and needs 120.
  RectTransform* area = W::Rect(r, "Slider", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {level ? 300.f : 120.f, 36});
  W::Picture(area, "", kTrack);
  auto* slider = area->gameObject()->AddComponent<Slider>();
  RectTransform* fill = W::Rect(area, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0});
  // Fill and handle are only drawn; the pointer should meet the track beneath them, or the row in
  // the case of a switch.
  W::Picture(fill, "", HudStyle::accent)->raycastTarget = false;
  RectTransform* handle = W::Rect(area, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {52, 20});
  W::Picture(handle, "Sprites/HUD/Button", level ? HudStyle::ink : Color::white())->raycastTarget = false;
  slider->fillRect = fill;
  slider->handleRect = handle;
  if (!level) {
    // The track takes no pointer, so the row's button gets the whole tap.
    area->gameObject()->GetComponent<Image>()->raycastTarget = false;
    // An almost transparent picture gives the row a surface that can be tapped without being seen.
    W::Picture(r, "", Color{0, 0, 0, 0.001f});
    r->gameObject()->AddComponent<Button>()->onClick.Add([menu = Ref<PauseMenu>(menu), target = Ref<Slider>(slider)] {
      if (PauseMenu* m = menu.Get()) m->FlipSwitch(target.Get(), true);
    });
  }
  return slider;
}

// A page of rows under the panel, below the tabs.
RectTransform* Page(RectTransform* panel, const char* name) {
  RectTransform* page = W::Rect(panel, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // The tabs start 110 below the panel's top and are 80 high, so they end at 190; the inset of 200
  // keeps the page 10 clear of them.
  W::Fill(page, 0, 110, 0, 200);
  return page;
}

// Returns the highlight, which the menu needs to mark the open page, and hands the button back
// through the reference so that the caller can attach its handler.
Image* Tab(RectTransform* panel, const char* key, float x, Button*& button) {
  RectTransform* r = W::Rect(panel, key, {0, 1}, {0, 1}, {0, 1}, {x, -110}, {360, 80});
  W::Picture(r, "Sprites/HUD/Button", HudStyle::tab);
  // Created before the caption, so the caption is drawn over it.
  RectTransform* mark = W::Rect(r, "Highlight", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Image* highlight = W::Picture(mark, "Sprites/HUD/TabHighlight", HudStyle::accent);
  highlight->raycastTarget = false;
  MenuWidgets::Caption(r, "", 38, HudStyle::ink, key);
  button = r->gameObject()->AddComponent<Button>();
  return highlight;
}

void BuildLanguagePanel(PauseMenu* menu, RectTransform* panel) {
  RectTransform* languages =
      W::Rect(panel, "LanguagePanel", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {PauseMenu::kLanguageHiddenX, 0}, {400, 640});
  W::Picture(languages, "Sprites/HUD/Panel");
  auto* grid = languages->gameObject()->AddComponent<GridLayoutGroup>();
  // Three cells of 112, two gaps of 12 and 20 of padding on both sides add up to the panel's width
  // of 400. Change these numbers together.
  grid->cellSize = {112, 76};
  grid->spacing = {12, 12};
  grid->padding = {20, 20, 20, 20};  // left, right, top, bottom
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  // The index ties three things together: the sprite name, the language the button selects and the
  // position in flagImageBase. Reordering the names without the Language values would put flags on
  // the wrong languages.
  for (int i = 0; i < LocalizationSystem::LanguageCount; ++i) {
    // The position is left at zero because the grid places its children.
    RectTransform* r = W::Rect(languages, kLanguageNames[i], {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {112, 76});
    W::Picture(r, "Sprites/Flags/" + std::string(kLanguageNames[i]));
    r->gameObject()->AddComponent<Button>();
    r->gameObject()->AddComponent<LanguageSelectButton>()->language = static_cast<Language>(i);
    menu->flagImageBase.push_back(Resources::Load<Sprite>("Sprites/Flags/" + std::string(kLanguageNames[i])));
  }
  languages->gameObject()->SetActive(false);
  menu->languagePanel = languages;
}

void BuildButtonsPanel(PauseMenu* menu, RectTransform* panel, SettingsBUtton* exit) {
  RectTransform* column =
      W::Rect(panel, "ButtonsPanel", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {PauseMenu::kButtonsHiddenX, 0}, {200, 560});
  W::Picture(column, "Sprites/HUD/Panel");

  RectTransform* language = W::Rect(column, "Language", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {8, -30}, {150, 100});
  Image* flag = W::Picture(language, "Sprites/Flags/English");
  auto* languageButton = language->gameObject()->AddComponent<Button>();
  languageButton->onClick.Add(menu, &PauseMenu::LanguageControl);
  RectTransform* marker = W::Rect(language, "Open", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  // Negative insets make the frame reach 8 beyond the flag on each side, so it shows around it.
  W::Fill(marker, -8, -8, -8, -8);
  W::Picture(marker, "Sprites/HUD/SelectedFrame", HudStyle::accent)->raycastTarget = false;
  marker->gameObject()->SetActive(false);
  RectTransform* languageCaption =
      W::Rect(column, "LanguageCaption", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {8, -136}, {180, 44});
  LocalizedLabel(languageCaption, "language", 28, TextAnchor::MiddleCenter);
  menu->flagImage = flag;

  Button* mainMenu = MenuButton(column, "MainMenu", {8, -210}, {170, 110}, "main_menu");
  // The handler belongs to the component on the menu's root, which must outlive this button; as
  // the button is below that root, it does.
  mainMenu->onClick.Add(exit, &SettingsBUtton::ExitToMainMenu);

  // Added before its buttons exist, which works because the root is still inactive and Start has
  // not run. Both buttons share one position, as Start leaves only the Android one visible.
  auto* platforms = column->gameObject()->AddComponent<PlatformButtonManager>();
  platforms->buttonAndroid = MenuButton(column, "Android", {8, -350}, {170, 110}, "rate_us");
  platforms->buttonIOS = MenuButton(column, "IOS", {8, -350}, {170, 110}, "rate_us");
  menu->buttonsPanel = column;
}
}  // namespace

SettingsHud BuildPauseMenu(Component* canvas) {
  SettingsHud out;
  RectTransform* root = W::Rect(canvas, "PauseMenu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(root);
  // Components added below do not wake yet, so the menu's Init finds its sliders, pages and
  // highlights already assigned.
  root->gameObject()->SetActive(false);  // the menu initialises when it first wakes, below
  W::Picture(root, "",
             kDim);  // a dimmed backdrop that takes the touches under the menu
  // Before the menu, which hides its object when it wakes: the language
  // listener must wake too.
  root->gameObject()->AddComponent<LocalizedSettings>();
  auto* menu = root->gameObject()->AddComponent<PauseMenu>();
  auto* exit = root->gameObject()->AddComponent<SettingsBUtton>();
  auto* open = root->gameObject()->AddComponent<AudioSource>();
  open->clip = Resources::Load<AudioClip>("Sounds/MenuSwipe");
  // Otherwise waking the root at the end of the build would play the swipe sound.
  open->playOnAwake = false;
  open->outputAudioMixerGroup = Resources::Load<AudioMixerGroup>("SoundSettings/Master/System");
  menu->open = open;

  // The panel starts at its hidden position, so the first opening has somewhere to slide in from.
  RectTransform* panel =
      W::Rect(root, "AnimatedPanel", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {PauseMenu::kPanelHiddenX, 0}, kPanelSize);
  menu->animatedPanel = panel;
  BuildButtonsPanel(menu, panel,
                    exit);  // behind the panel, sliding out of its right edge
  // The backdrop is a child of its own because a parent is drawn beneath all its children. Put on
  // the panel itself, the picture would lie under the buttons column instead of covering it.
  RectTransform* face = W::Rect(panel, "Face", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(face);
  W::Picture(face, "Sprites/HUD/Panel");
  RectTransform* title = W::Rect(panel, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 80});
  LocalizedLabel(title, "settings", 52, TextAnchor::MiddleCenter)->fontStyle = FontStyle::Bold;
  Button* close = W::IconButton(panel, "Close", {1, 1}, {-70, -70}, 84, "Sprites/HUD/Reverse");
  close->onClick.Add(menu, &PauseMenu::CloseSettings);

  Button* soundTab = nullptr;
  Button* gameTab = nullptr;
  // The tabs span 200 to 560 and 620 to 980 in a panel 1180 wide, which leaves 200 free on each
  // side.
  menu->optionsSettingsHighlight = Tab(panel, "settings_sound", 200, soundTab);
  menu->optionsGameHighlight = Tab(panel, "settings_game", 620, gameTab);
  soundTab->onClick.Add(menu, &PauseMenu::OnChooseSettings);
  gameTab->onClick.Add(menu, &PauseMenu::OnChooseGame);

  RectTransform* soundPage = Page(panel, "OptionsSettings");
  RectTransform* gamePage = Page(panel, "OptionsGame");
  // Each page counts its own rows, so its positions have no gaps even if the table mixes sound and
  // game settings.
  int soundIndex = 0, gameIndex = 0;
  for (const SettingsRow& row : SettingsRows()) {
    bool sound = row.page == SettingsPage::Sound;
    Slider* slider =
        sound ? SettingRow(menu, soundPage, row, soundIndex++, 1) : SettingRow(menu, gamePage, row, gameIndex++, 2);
    // The table row names the menu field that receives its slider, so a new setting needs a field
    // and a table row but no change here.
    menu->*row.slider = slider;
  }
  menu->optionsSettings = soundPage->gameObject();
  menu->optionsGame = gamePage->gameObject();
  BuildLanguagePanel(menu, panel);

  // Everything Init reads has to be assigned above this line. The autosave handler has to be added
  // below it, so that it follows the handlers the menu attaches while waking.
  root->gameObject()->SetActive(true);  // wakes: Init, then hides itself
  // The autosave switch is told after the setting has been stored by the menu's
  // own handler.
  if (Slider* s = menu->autoSlider.Get())
    s->onValueChanged.Add([menu = Ref<PauseMenu>(menu)](float) {
      if (PauseMenu* m = menu.Get()) m->ChangeAutoSaveSliderValue();
    });

  out.pauseMenu = menu;
  // Below the effects panel, which opens under the preview.
  out.settingsButton = W::IconButton(canvas, "SettingsButton", {1, 1}, {-70, -460}, 96, "Sprites/Settings/Gear");
  // The gear sits on the canvas, outside the menu's root, so it stays usable while the menu is
  // hidden. It holds a checked reference in case the menu is destroyed first.
  Ref<GameObject> menuObject = root->gameObject();
  out.settingsButton->onClick.Add([menuObject] {
    if (GameObject* g = menuObject.Get()) g->SetActive(true);
  });
  // Modal: over its own gear and everything built before it.
  root->transform()->SetAsLastSibling();
  return out;
}

BottomRightPanel* BuildQuickSlotPanel(Component* canvas) {
  constexpr float kButton = 110;
  RectTransform* r = W::Rect(canvas, "BottomRightPanel", {1, 0}, {1, 0}, {1, 0}, {0, 20}, {680, 140});
  W::Picture(r, "Sprites/HUD/Panel");
  auto* panel = r->gameObject()->AddComponent<BottomRightPanel>();
  panel->opened = true;
  panel->closeButton = W::IconButton(r, "Close", {0, 0.5f}, {48, 0}, 76, "Sprites/HUD/Arrow");
  panel->activeButton = W::IconButton(r, "Active", {0, 0.5f}, {240, 0}, kButton, "Sprites/Settings/Power");
  // Shown instead of the active button, in its place.
  panel->engineButton = W::IconButton(r, "Engine", {0, 0.5f}, {240, 0}, kButton, "Sprites/Settings/Engine");
  Image* engineLit = W::Picture(W::Rect(panel->engineButton.Get(), "Lit", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}),
                                "Sprites/HUD/SelectedFrame", BottomLeftPanel::kHighlight);
  // The frame covers the whole engine button, so it must let taps through; it starts hidden.
  engineLit->raycastTarget = false;
  engineLit->gameObject()->SetActive(false);
  panel->engineButton->gameObject()->AddComponent<HighLightButton>()->selectImage = engineLit;
  // The bar is looked up when the button is pressed, so this panel can be built before the bar
  // exists. Without a bar the press does nothing.
  panel->activeButton->onClick.Add([] {
    if (BottomLeftPanel* bar = Bar()) bar->ActivateButton();
  });
  panel->editButton = W::IconButton(r, "Edit", {0, 0.5f}, {136, 0}, 76, "Sprites/Settings/Edit");

  // Room for three buttons of 110 with two gaps of 10, which makes 350. Starting at x 310 it ends
  // at 660, 20 short of the panel's right edge.
  RectTransform* holder = W::Rect(r, "Items", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {310, 0}, {3 * kButton + 20, kButton});
  auto* row = holder->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  panel->itemsHolder = holder->transform();
  for (int i = 0; i < static_cast<int>(BottomRightPanel::kMaxSlots); ++i) {
    RectTransform* slot =
        W::Rect(holder, "Placeholder" + std::to_string(i), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {kButton, kButton});
    W::Picture(slot, "Sprites/HUD/SelectedFrame", kTrack)->raycastTarget = false;
    // -1 is no index into the buttons below, so each slot starts with only its placeholder.
    panel->slots.push_back({-1, {}, slot->gameObject()});
  }
  // The buttons offered for the slots: index 0 gravity, 1 lock, as the action
  // bar's edit mode asks; each runs the bar's own command.
  Button* gravity = W::IconButton(holder, "Gravity", {0, 0.5f}, {}, kButton, "Sprites/Settings/Gravity");
  gravity->onClick.Add([] {
    if (BottomLeftPanel* bar = Bar()) bar->EnableDisableGravity();
  });
  Button* lock = W::IconButton(holder, "Lock", {0, 0.5f}, {}, kButton, "Sprites/HUD/Lock");
  lock->onClick.Add([] {
    if (BottomLeftPanel* bar = Bar()) bar->LockButton();
  });
  panel->buttons = {gravity, lock};
  // Both start hidden, so at first the row shows only the placeholders.
  for (auto& b : panel->buttons) b->gameObject()->SetActive(false);
  return panel;
}

SettingsHud BuildSettingsHud(Component* canvas) {
  // Built before the menu, so that the menu, which moves itself to the end of the canvas, covers
  // the quick slots as well.
  BottomRightPanel* quickSlots = BuildQuickSlotPanel(canvas);
  SettingsHud out = BuildPauseMenu(canvas);
  // Filled in last because BuildPauseMenu returns a fresh result that knows nothing of the quick
  // slots.
  out.quickSlots = quickSlots;
  return out;
}

}  // namespace game
