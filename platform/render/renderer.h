// Renderer: base of everything drawn in the world. Draw order: sorting layer, order in layer, then
// farther z first, then creation order.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"

namespace engine {

class WorldBatch;

// How a renderer reacts to sprite masks (see SpriteMask).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class Renderer : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // The material as authored (shared between renderers); may be null (plain look).
  std::shared_ptr<Material> sharedMaterial;

  // This renderer's own material: a copy of sharedMaterial made on first use, so changes stay local.
  std::shared_ptr<Material> material();
  // Uses m as this renderer's material from now on (no copy).
  void SetMaterial(std::shared_ptr<Material> m);
  // The material drawing uses: the own copy when made, else the shared one.
  const Material* activeMaterial() const { return instance_ ? instance_.get() : sharedMaterial.get(); }
  int sortingLayerValue() const;

  // World-space bounds of what it draws.
  virtual Bounds bounds() const = 0;
  // Appends its triangles in world units. Engine internal.
  virtual void Draw(WorldBatch& batch) = 0;
  // Set when it was drawn by some camera in the last rendered frame.
  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;

  // Enabled renderers on active objects, in creation order.
  static const std::vector<Renderer*>& All();

  template <class V> void Visit(V& v) {
    v("sortingLayerName", sortingLayerName);
    v("sortingOrder", sortingOrder);
    v("maskInteraction", maskInteraction);
    v("sharedMaterial", sharedMaterial);
  }

 private:
  friend class RenderSystem;
  std::shared_ptr<Material> instance_;
  bool visible_ = false;
};

}  // namespace engine
