/*
 * Keeps the process-wide layer name table and sorting layer list, and answers lookups by linear
 * search.
 */
#include "platform/core/layers.h"

#include <algorithm>

namespace engine {
namespace {
// Starts as a copy of the built-in table, so SetLayerName never alters what BuiltInNames returns.
std::array<std::string, LayerMask::kCount>& Names() {
  static std::array<std::string, LayerMask::kCount> names = LayerMask::BuiltInNames();
  return names;
}
std::vector<std::string>& Sorting() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

// Unnamed slots are skipped, so an empty name gives -1. If two layers share a name, the lowest
// index wins.
int LayerMask::NameToLayer(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (!Names()[i].empty() && Names()[i] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string empty;
  return (layer >= 0 && layer < kCount) ? Names()[layer] : empty;
}

// Each name sets the bit of its index: Default (0) and UI (5) give 1 + 32 = 33.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

const std::array<std::string, LayerMask::kCount>& LayerMask::BuiltInNames() {
  static const std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

void SortingLayer::SetLayers(std::vector<std::string> names) {
  // A missing "Default" goes to the front and takes rank 0; one already in the list keeps its
  // place.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Sorting() = std::move(names);
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  auto& l = Sorting();
  auto it = std::find(l.begin(), l.end(), name);
  // SetLayers guarantees that this search succeeds. With the list Back, Default, an unknown name
  // ranks 1.
  if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
  return static_cast<int>(it - l.begin());
}

const std::vector<std::string>& SortingLayer::Layers() { return Sorting(); }

}  // namespace engine
