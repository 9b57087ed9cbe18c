#include "platform/ui/ui_module.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen_draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/internal/canvas_draw.h"
#include "platform/ui/internal/layout_pass.h"

namespace engine {
namespace {

// One frame of layout and pointer events (the input-phase system).
void ProcessFrame() {
  RunLayoutPass();
  EventSystem* es = EventSystem::current();
  if (!es) return;
  std::vector<PointerSample> samples;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    samples.push_back({t.fingerId, t.position, t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled});
  }
  // Without touches the mouse hovers as pointer 0, the id its press will take.
  if (samples.empty()) samples.push_back({0, Input::mousePosition(), false});
  es->Process(samples, {0, Input::GetAxis("Mouse ScrollWheel") * 10});
}

}  // namespace

void UiModule::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Input::Install();
  Engine::AddSystem(EnginePhase::Input, &ProcessFrame, 100);
  // Layout again after the frame's updates, drawn or not, so rectangles are current when read.
  Engine::AddSystem(EnginePhase::Render, &RunLayoutPass, -50);
  ScreenDrawList::AddPass(&DrawCanvases, 100);
}

}  // namespace engine
