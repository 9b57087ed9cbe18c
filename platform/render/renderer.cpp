/*
 * Keeps the list of enabled renderers that RenderSystem walks, and manages each renderer's choice
 * between shared and own material.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/layers.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> all;
  return all;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

void Renderer::OnEnable() { Registry().push_back(this); }
void Renderer::OnDisable() {
  std::erase(Registry(), this);
  visible_ = false;
}

std::shared_ptr<Material> Renderer::material() {
  // Once the copy exists, later changes to sharedMaterial no longer affect this renderer.
  if (!instance_) instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
  return instance_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  // Both pointers get m, so material() returns m itself instead of cloning it.
  sharedMaterial = m;
  instance_ = std::move(m);
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingLayerName); }

}  // namespace engine
