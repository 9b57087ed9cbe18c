// A small sandbox for editing tests: the registry with its multi-selection and action bar, a camera
// with the drag controller, an event system for world pointer events, a save store in a fresh folder,
// and plain props (a box body with a SelectableItem, its highlight and lock icon) under the registry.
#pragma once
#include "editing/bottom_left_panel.h"
#include "editing/drag_custom.h"
#include "editing/scene_objects_container.h"
#include "editing/selectable_item.h"
#include "editing/selectable_item_press.h"
#include "editing/selected_container.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_module.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace game::test {

class EditingTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    UiModule::Install();
    auto* camObject = new GameObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
    (new GameObject("EventSystem"))->AddComponent<EventSystem>();

    auto* registryObject = new GameObject("SceneObjectsContainer");
    registry = registryObject->AddComponent<SceneObjectsContainer>();
    auto* barObject = new GameObject("BottomLeftPanel");
    bar = barObject->AddComponent<BottomLeftPanel>();
    registry->bottomLeftPanel = bar;
    multi = (new GameObject("SelectedContainer"))->AddComponent<SelectedContainer>();
    multi->sceneObjectsContainer = registry;
    registry->selectedContainer = multi;
    Frames(1);
  }

  // A dynamic (or static) box prop under the registry, registered in the spawn history.
  SelectableItem* Prop(const char* name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* g = new GameObject(name);
    g->transform()->SetParent(registry->transform());
    g->transform()->SetPosition(at);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->SetBodyType(type);
    g->AddComponent<BoxCollider2D>();
    auto* highlight = new GameObject("Selected");
    highlight->transform()->SetParent(g->transform(), false);
    auto* lockIcon = new GameObject("Locked");
    lockIcon->transform()->SetParent(g->transform(), false);
    lockIcon->SetActive(false);
    auto* item = g->AddComponent<SelectableItem>();
    item->selectedImage = highlight;
    item->lockedImage = lockIcon;
    registry->AddObject(g);
    return item;
  }
  DragCustom* AddDragger() { return camera->gameObject()->AddComponent<DragCustom>(); }

  Vec2 ScreenOf(Vec2 world) const {
    Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static void Press(Vec2 screen) {
    Input::PushMouseButton(0, true, screen);
    Frames(1);
  }
  static void MoveTo(Vec2 screen) {
    Input::PushMouseMotion(screen);
    Frames(1);
  }
  static void Release(Vec2 screen) {
    Input::PushMouseButton(0, false, screen);
    Frames(1);
  }
  static void Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
  }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }

  Camera* camera = nullptr;
  SceneObjectsContainer* registry = nullptr;
  BottomLeftPanel* bar = nullptr;
  SelectedContainer* multi = nullptr;
};

}  // namespace game::test
