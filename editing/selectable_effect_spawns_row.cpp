/*
 * Turns a JSON table into wired buttons in two stages. MakeButton checks an entry's tool and
 * builds the button with its own icon and frame; Build then hands it the objects shared by the
 * row: holder, caption, panel, catalogue and dragger. Sharing one holder and one caption is what
 * lets a newly selected button take the place of the previous one. A table that cannot be used
 * gives an empty list, so the grid and caption still exist, without buttons.
 */
#include "editing/selectable_effect_spawns_row.h"

#include <nlohmann/json.hpp>

#include "editing/drag_custom.h"
#include "editing/hud_widgets.h"
#include "editing/left_panel.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_effect_spawn.h"
#include "editing/selected_scene_object.h"
#include "editing/top_right_panel.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/serial/json_parse.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"
#include "platform/ui/grid_layout_group.h"

namespace game {

namespace {
using W = HudWidgets;
using Json = nlohmann::json;

// An unreadable table is logged, while an object without an "effects" array is not; both return an
// empty array, so the caller can loop without a check.
Json ReadRows(const std::string& path) {
  std::string text;
  Json j;
  if (!Resources::ReadText(path, text) || ParseJson(text, j) != JsonParseResult::Ok || !j.is_object()) {
    Log::Error("effects row: table '", path, "' is missing or unreadable; the row is empty");
    return Json::array();
  }
  auto rows = j.find("effects");
  return rows != j.end() && rows->is_array() ? *rows : Json::array();
}

// A missing key or a value of another type gives an empty string: "icon": 5 reads as "", where a
// plain get would throw.
std::string Field(const Json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

SelectableEffectSpawn* MakeButton(RectTransform* grid, const Json& row) {
  std::string tool = Field(row, "tool");
  GameObject* templ = Templates::Load(tool);
  // Tested before anything is created, so a skipped entry leaves no half-built cell in the grid.
  // It also secures the Weapon that OnClickDown looks for on the tool.
  if (!templ || !templ->GetComponent<Weapon>()) {
    Log::Error("effects row: tool '", tool, "' has no template with a Weapon; button skipped");
    return nullptr;
  }
  std::string key = Field(row, "key");
  RectTransform* r = W::Rect(grid, key, {0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {EffectsRowHud::kCell, EffectsRowHud::kCell});
  W::Picture(r, "Sprites/HUD/Button");
  // SelectableEffectSpawn looks for the Button on its own object when it subscribes to the click,
  // so both components must sit on this one.
  r->gameObject()->AddComponent<Button>();
  RectTransform* icon = W::Rect(r, "Icon", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  W::Fill(icon, 8, 8, 8, 8);
  Image* picture = W::Picture(icon, Field(row, "icon"));
  // The icon and the frame cover the button, so neither may catch the pointer in its place.
  picture->raycastTarget = false;
  picture->preserveAspect = true;
  RectTransform* frame = W::Rect(r, "Selected", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Image* selected = W::Picture(frame, "Sprites/HUD/SelectedFrame", HudStyle::accent);
  selected->raycastTarget = false;
  frame->gameObject()->SetActive(false);
  auto* spawn = r->gameObject()->AddComponent<SelectableEffectSpawn>();
  spawn->effectToSpawn = templ;
  spawn->itemLocalizationKey = key;
  spawn->selectedImage = selected;
  spawn->SetSpriteReference(picture);
  return spawn;
}
}  // namespace

void EffectsRowHud::Build(TopRightPanel* panel, RectTransform* grid, RectTransform* caption, LeftPanel* catalogue,
                          const std::string& table) {
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = {kCell, kCell};
  layout->spacing = {kSpacing, kSpacing};
  // Eight cells of 84 with seven gaps of 8 take 728 units; a ninth entry starts a second line.
  layout->constraint = GridConstraint::FixedColumnCount;
  layout->constraintCount = kColumns;
  Text* name = W::Label(caption, "", 24, TextAnchor::MiddleCenter);
  name->raycastTarget = false;

  auto* holder = (new GameObject("SelectedSceneObject"))->AddComponent<SelectedSceneObject>();
  Camera* cam = Camera::main();
  // Without a main camera or a DragCustom on it this stays null, and OnClickDown then skips its
  // drag test.
  DragCustom* dragger = cam ? cam->GetComponent<DragCustom>() : nullptr;
  for (const Json& row : ReadRows(table)) {
    // An entry that is not an object is passed over silently; one with an unusable tool has been
    // logged by MakeButton.
    SelectableEffectSpawn* spawn = row.is_object() ? MakeButton(grid, row) : nullptr;
    if (!spawn) continue;
    spawn->selectedSceneObject = holder;
    spawn->topRightPanel = panel;
    spawn->leftPanel = catalogue;
    spawn->dragCustom = dragger;
    // May still be null here; the button's Start then looks the registry up again.
    spawn->sceneObjectsContainer = SceneObjectsContainer::obj();
    spawn->previewTextComponent = name;
    panel->selectableEffectSpawns.emplace_back(spawn->gameObject());
  }
}

}  // namespace game
