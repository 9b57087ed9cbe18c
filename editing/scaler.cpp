/*
 * Turns pointer drags on the handle into size changes of its target, either a multi-selection or a
 * single object. Start must run first: it records the masses and, for a single object, takes over
 * its size and limits. Each drag frame then goes from OnMouseDrag to DragTo, which converts the
 * pointer movement into one step and passes it to the group or single scaling method. A
 * multi-selection with members takes precedence over the single object throughout.
 */
#include "editing/scaler.h"

#include <algorithm>
#include <cmath>

#include "characters/player.h"
#include "editing/selectable_item.h"
#include "editing/selected_container.h"
#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_part.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Scaler);

namespace {

float MassOf(const GameObject* g) {
  const auto* body = g ? g->GetComponent<Rigidbody2D>() : nullptr;
  return body ? body->mass() : 0;
}

// x keeps the sign of the original scale (0 counts as positive).
float Signed(float size, float original) { return original < 0 ? -size : size; }

// The first connection point of a part that belongs to a group of more than one part.
Transform* PivotOf(const VehiclePart* part) {
  // Also gives nullptr when the connection point itself is gone, and the part is then scaled about
  // its own origin.
  if (!part || part->currentObject.size() <= 1 || part->connectedInfo.empty()) return nullptr;
  return part->connectedInfo.front().point.Get();
}

}  // namespace

float Scaler::Limit(float v) const {
  float lo = std::min(minScale, maxScale);
  float hi = std::max(minScale, maxScale);
  return Mathf::Clamp(v, lo, hi);
}

SelectedContainer* Scaler::MultiSelection() const {
  SelectedContainer* multi = selectedContainer.Get();
  return multi && !multi->selectedObjects.empty() ? multi : nullptr;
}

void Scaler::Start() {
  if (SelectedContainer* multi = MultiSelection()) {
    transform()->SetLocalScale({1, 1, 1});
    // Dead entries go first, so the masses recorded below line up with the list that remains.
    multi->ClearNull();
    _defaultObjectsMass.clear();
    for (const Ref<SelectableItem>& item : multi->selectedObjects)
      _defaultObjectsMass.push_back(MassOf(item ? item->gameObject() : nullptr));
    return;
  }
  GameObject* object = objectToScale.Get();
  if (!object) return;
  // The handle takes the size without the sign, because a mirrored object has a negative x scale
  // and Limit works on sizes.
  transform()->SetLocalScale(Utils::ToAbs(object->transform()->localScale()));
  if (!object->GetComponent<Player>()) _defalultObjectMass = MassOf(object);
  // Only x of the item's limits is used, for all three axes. Without a SelectableItem the handle
  // keeps the limits it was set up with.
  if (auto* item = object->GetComponent<SelectableItem>()) {
    minScale = item->minScale.x;
    maxScale = item->maxScale.x;
  }
}

void Scaler::Update() {
  Vec3 at;
  if (SelectedContainer* multi = MultiSelection()) {
    at = multi->GetCenter();
  } else if (GameObject* object = objectToScale.Get()) {
    at = object->transform()->position();
  } else {
    return;
  }
  // The handle keeps its own depth so that it stays in front of its target for pointer picks.
  transform()->SetPosition({at.x, at.y, transform()->position().z});
}

void Scaler::OnMouseDrag() {
  Vec2 p = Input::mousePosition();
  DragTo({p.x, p.y, 0});
}

// Forgetting the position makes the next drag start afresh; otherwise its first frame would scale
// by the whole distance between the two touches.
void Scaler::OnMouseUp() { lastMousePosition = {}; }

void Scaler::DragTo(Vec3 pointer) {
  const Vec3& last = lastMousePosition;
  // The first frame of a drag has no previous position, so it only stores the pointer. The tiny
  // threshold is a test for a zero vector on the squared length.
  if (last.x * last.x + last.y * last.y + last.z * last.z >= 9.9999994e-11f) {
    float d = scaleSpeed * ((pointer.x - lastMousePosition.x) + (pointer.y - lastMousePosition.y));
    Vec3 own = transform()->localScale();
    // Handle and target get the same step but are clamped separately. With limits 1 and 2, a
    // handle at 1.9 and a step of 0.3 stops at 2.
    transform()->SetLocalScale({Limit(own.x + d), Limit(own.y + d), Limit(own.z + d)});
    if (MultiSelection()) {
      ScaleMultipleObjects(d);
    } else {
      ScaleObject(d);
    }
  }
  lastMousePosition = pointer;
}

void Scaler::ScaleMultipleObjects(float d) {
  SelectedContainer* multi = selectedContainer.Get();
  if (!multi) return;
  multi->ClearNull();
  float lo = std::min(minScale, maxScale);
  float hi = std::max(minScale, maxScale);
  for (const Ref<SelectableItem>& ref : multi->selectedObjects) {
    SelectableItem* item = ref.Get();
    if (!item) continue;
    Transform* t = item->transform();
    Vec3 original = t->localScale();
    Vec3 s = Utils::ToAbs(original);
    float a = Limit(s.x + d);
    // The item rises by the step as it grows and sinks as it shrinks. At either limit the lift is
    // skipped, so an item that can't change size any further doesn't keep moving.
    if (a > lo && a < hi) t->Translate({0, d, 0});
    t->SetLocalScale({Signed(a, original.x), Limit(s.y + d), Limit(s.z + d)});
    if (auto* player = item->GetComponent<Player>()) player->IncreaseProprieties(a);
  }
}

void Scaler::ScaleObject(float d) {
  GameObject* object = objectToScale.Get();
  if (!object) return;
  Transform* t = object->transform();
  Vec3 original = t->localScale();
  Vec3 s = Utils::ToAbs(original);
  float a = Limit(s.x + d);

  // The pivot starts with the part's own scale, so changing it multiplies the part's size by new
  // over old. For a scale of -1.5 and a step of 0.2 the pivot goes to -1.7, and the part grows by
  // 1.7/1.5 with its mirroring kept.
  if (Transform* point = PivotOf(object->GetComponent<VehiclePart>())) {
    // Scale about the connection point so that the joint stays in place.
    auto* pivot = new GameObject("ScalePivot");
    pivot->transform()->SetPosition(point->position());
    pivot->transform()->SetLocalScale(original);
    Transform* parent = t->parent();
    int index = t->GetSiblingIndex();
    t->SetParent(pivot->transform(), true);
    Vec3 p = Utils::ToAbs(original);
    pivot->transform()->SetLocalScale({Signed(Limit(p.x + d), original.x), Limit(p.y + d), Limit(p.z + d)});
    // The part must leave the pivot before the pivot is destroyed, or it would be destroyed with
    // it. The sibling index is restored because reparenting loses the old place among the
    // siblings.
    t->SetParent(parent, true);
    t->SetSiblingIndex(index);
    DestroyImmediate(pivot);
  } else {
    t->SetLocalScale({Signed(a, original.x), Limit(s.y + d), Limit(s.z + d)});
  }

  if (auto* player = object->GetComponent<Player>()) {
    player->IncreaseProprieties(a);
  } else if (auto* body = object->GetComponent<Rigidbody2D>()) {
    // The mass comes from the value recorded in Start, not from the current one, so the frames of
    // a drag don't compound. A recorded mass of 2 at size 1.5 gives 3.
    body->SetMass(a * _defalultObjectMass);
  }
  if (auto* vehicle = object->GetComponent<Vehicle>()) vehicle->IncreaseProperties(a);
}

}  // namespace game
