/*
 * Copies the sorting layer and order of the parent's SpriteRenderer to up to three renderers on
 * this object in each LateUpdate. The parent's renderer is looked up on waking and again after a
 * change of parent. Without one, the renderers keep their last settings.
 */
#include "foundation/physical/sorting_layer_child.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SortingLayerChild);

void SortingLayerChild::FindParentRenderer() {
  Transform* parent = transform()->parent();
  parentRenderer = parent ? parent->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

void SortingLayerChild::Awake() {
  FindParentRenderer();
  // A renderer assigned beforehand is kept; the other two are replaced by the lookup.
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
  lineRenderer = GetComponent<LineRenderer>();
  particleSystem = GetComponent<ParticleSystemRenderer>();
}

void SortingLayerChild::OnTransformParentChanged() { FindParentRenderer(); }

void SortingLayerChild::LateUpdate() {
  SpriteRenderer* parent = parentRenderer.Get();
  if (!parent) return;
  // With the parent at 5 and Offset 2, Behind gives 3, Same 5 and Above 7.
  int order = parent->sortingOrder +
              (Behaviour == SortBehaviour::Behind ? -Offset : (Behaviour == SortBehaviour::Above ? Offset : 0));
  Renderer* own[] = {spriteRenderer.Get(), lineRenderer.Get(), particleSystem.Get()};
  for (Renderer* r : own)
    if (r) {
      r->sortingLayerName = parent->sortingLayerName;
      r->sortingOrder = order;
    }
}

}  // namespace game
