/*
 * Turns per-frame pointer samples into events on scene objects. Process keeps one Pointer per id,
 * and for each sample it raycasts, then runs press, hover, drag, release and scroll on the same
 * PointerEventData, so later steps read what earlier ones stored. The target of a press or drag is
 * chosen when the button goes down and kept from then on, wherever the pointer moves. World
 * objects get their mouse messages after these steps, from the same raycast result.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/internal/world_pick.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> all;
  return all;
}
constexpr float kDoubleClickSeconds = 0.3f;

bool Contains(const std::vector<Ref<GameObject>>& v, GameObject* g) {
  return std::find(v.begin(), v.end(), Ref<GameObject>(g)) != v.end();
}

// The size is read again on each pass and components are reached by index, because a handler may
// add components while the loop runs.
void SendToComponents(GameObject* g, void (Component::*fn)()) {
  if (!g || !g->activeInHierarchy()) return;
  for (size_t i = 0; i < g->components().size(); ++i) {
    Component* c = g->components()[i].get();
    if (c->isActiveAndEnabled()) (c->*fn)();
  }
}
}  // namespace

// The system enabled last wins; when it is disabled, the one enabled before it becomes current
// again.
EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().back(); }
void EventSystem::OnEnable() { Enabled().push_back(this); }
void EventSystem::OnDisable() {
  std::erase(Enabled(), this);
  pointers_.clear();
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const {
  results.clear();
  // Later canvases draw on top of earlier ones with the same order, so they are asked first.
  const auto& all = GraphicRaycaster::All();
  for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Raycast(e, results);
  // Stability matters: hits of equal order keep the sequence in which they were collected.
  // Raycasters enabled as A (order 0), B (order 5), C (order 0) are asked C, B, A and end up as B,
  // C, A.
  std::stable_sort(results.begin(), results.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.sortingOrder > b.sortingOrder; });
  // The null graphic marks this as a world hit; ProcessPress, ProcessWorld and
  // IsPointerOverGameObject tell world and interface hits apart by it.
  if (results.empty())
    if (GameObject* g = PickWorldObject(e.position)) results.push_back({g, nullptr, nullptr, 0, 0, e.position});
}

// Does not consult world objects, and needs no sorting because one hit in any raycaster settles
// the answer.
bool EventSystem::IsScreenPointOverUI(Vec2 screen) {
  PointerEventData e;
  e.position = screen;
  std::vector<RaycastResult> results;
  for (GraphicRaycaster* r : GraphicRaycaster::All()) {
    r->Raycast(e, results);
    if (!results.empty()) return true;
  }
  return false;
}

// Reads the raycast stored by the last Process call instead of casting again, so the answer is as
// old as that call.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (auto& [id, p] : pointers_)
    if ((pointerId < 0 || id == pointerId) && p.data.pointerCurrentRaycast.isValid() &&
        p.data.pointerCurrentRaycast.graphic)
      return true;
  return false;
}

// The result points into the map. It stays valid while other pointers come and go, but not after
// this pointer is forgotten or the system is disabled.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
  if (selected_.Get() == g) return;
  GameObject* old = selected_.Get();
  // Stored before the callbacks, so handlers that ask for the selection already see the new
  // object, and selecting it again from a handler returns at once.
  selected_ = g;
  ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteEvents::Execute<ISelectHandler>(g, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process(const std::vector<PointerSample>& samples, Vec2 scrollDelta) {
  for (const PointerSample& s : samples) {
    auto [it, fresh] = pointers_.try_emplace(s.id);
    Pointer& p = it->second;
    p.data.pointerId = s.id;
    // A pointer seen for the first time has no earlier position, so its delta is zero instead of a
    // jump from the origin.
    p.data.delta = fresh ? Vec2{} : s.position - p.data.position;
    p.data.position = s.position;
    p.data.scrollDelta = scrollDelta;
    // The old state is saved before it is overwritten; the pair tells a press (false to true) from
    // a hold (both true) and a release (true to false).
    bool was = p.pressed;
    p.pressed = s.pressed;
    ProcessPointer(p.data, s.pressed, was);
    // Must follow ProcessPointer, which fills in the raycast that a world press reads.
    if (s.id == 0) ProcessWorld(p.data, s.pressed, was);
  }
  // Pointers that went away: release, leave hover, forget.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool present =
        std::any_of(samples.begin(), samples.end(), [&](const PointerSample& s) { return s.id == it->first; });
    if (present) {
      ++it;
      continue;
    }
    Pointer& p = it->second;
    p.data.delta = {};
    // Uses the raycast from the last frame the pointer was present, so a touch that vanishes while
    // pressed can still end in a click.
    if (p.pressed) ProcessRelease(p.data);
    // For ids other than 0 worldTarget was never set, so nothing is sent for them.
    if (p.pressed) ProcessWorld(p.data, false, true);
    ProcessHover(p.data, nullptr);
    it = pointers_.erase(it);
  }
}

void EventSystem::ProcessPointer(PointerEventData& e, bool pressed, bool wasPressed) {
  std::vector<RaycastResult> hits;
  RaycastAll(e, hits);
  e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  e.used = false;
  // Press comes before drag because it chooses the drag target and press position that ProcessDrag
  // reads in the same frame.
  if (pressed && !wasPressed) ProcessPress(e);
  ProcessHover(e, e.pointerCurrentRaycast.gameObject.Get());
  if (pressed) ProcessDrag(e);
  if (!pressed && wasPressed) ProcessRelease(e);
  if (e.scrollDelta.SqrMagnitude() > 0)
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(e); });
}

// Compares the old and new chains of objects from the target up to the root. Moving between two
// children of one panel sends exit to the first and enter to the second, while the panel, being in
// both chains, gets neither. Exits run from the innermost object outwards, enters from the
// outermost inwards.
void EventSystem::ProcessHover(PointerEventData& e, GameObject* target) {
  std::vector<Ref<GameObject>> now;
  for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) now.push_back(t->gameObject());
  std::vector<Ref<GameObject>> old = e.hovered;
  e.hovered = now;
  e.pointerEnter = target;
  for (auto& g : old)
    if (g && !Contains(now, g.Get()))
      ExecuteEvents::Execute<IPointerExitHandler>(g.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!Contains(old, it->Get()))
      ExecuteEvents::Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::ProcessPress(PointerEventData& e) {
  GameObject* target = e.pointerCurrentRaycast.gameObject.Get();
  e.eligibleForClick = true;
  // With no threshold a drag can begin in the press frame; the zero delta keeps OnDrag from
  // following until the pointer moves.
  e.delta = {};
  e.dragging = false;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  // A press on empty space clears the focus, while a press on a world object leaves it alone.
  if (e.pointerCurrentRaycast.graphic || !target) {
    // A press on a graphic keeps focus only when it lands on the focused object's tree.
    GameObject* sel = selected_.Get();
    if (sel && (!target || !target->transform()->IsChildOf(sel->transform()))) SetSelectedGameObject(nullptr);
  }
  GameObject* press =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // Lets an object that handles clicks but not pointer-down still count as pressed, which the
  // click on release requires.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
  float now = Time::unscaledTime;
  if (press && press == e.pointerPress.Get() && now - e.clickTime < kDoubleClickSeconds) ++e.clickCount;
  else e.clickCount = 1;
  e.clickTime = now;
  e.pointerPress = press;
  e.rawPointerPress = target;
  e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
  // Reset before the callback below, so a change the handler makes to the flag holds for this
  // press.
  e.useDragThreshold = true;
  if (GameObject* drag = e.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ProcessDrag(PointerEventData& e) {
  GameObject* drag = e.pointerDrag.Get();
  if (!drag) return;
  if (!e.dragging) {
    float threshold = CanvasScaler::ReferencePixelsToScreen(pixelDragThreshold);
    // Squared lengths are compared to save a square root. Without a scaler, a threshold of 10 on a
    // 960-pixel-wide screen becomes 5; a move of (3, 4) squares to 25, which is not below 25, so
    // the drag begins.
    if (e.useDragThreshold && (e.position - e.pressPosition).SqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  if (e.delta.SqrMagnitude() <= 0) return;
  // A drag that starts on a pressed object other than the drag target cancels the click.
  if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
    // The pressed object gets its pointer-up here, and clearing pointerPress keeps ProcessRelease
    // from sending a second one. If the pressed object is itself the drag target, this is skipped
    // and a click after the drag remains possible.
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::ProcessRelease(PointerEventData& e) {
  GameObject* target = e.pointerCurrentRaycast.gameObject.Get();
  if (GameObject* press = e.pointerPress.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    // The lookup climbs from the object under the pointer, so releasing over another child of the
    // pressed button still clicks it, while releasing elsewhere gives only the pointer-up.
    if (e.eligibleForClick && clickHandler == press)
      ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  // A press that never passed the drag threshold got no OnBeginDrag, so it gets no OnEndDrag
  // either.
  if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.dragging = false;
  e.pointerDrag = nullptr;
}

void EventSystem::ProcessWorld(PointerEventData& e, bool pressed, bool wasPressed) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end()) return;
  Ref<GameObject>& world = it->second.worldTarget;
  if (pressed && !wasPressed) {
    const RaycastResult& hit = e.pointerCurrentRaycast;
    // A press that starts on a graphic or on nothing leaves this empty, so sliding onto a collider
    // later sends it no mouse messages.
    world = hit.isValid() && !hit.graphic ? hit.gameObject : Ref<GameObject>();
    SendToComponents(world.Get(), &Component::OnMouseDown);
  } else if (pressed) {
    SendToComponents(world.Get(), &Component::OnMouseDrag);
  } else if (wasPressed) {
    SendToComponents(world.Get(), &Component::OnMouseUp);
    world = nullptr;
  }
}

ENGINE_REGISTER_COMPONENT(EventSystem);

}  // namespace engine
