// Named layers (32) for collision filtering and queries, and named sorting layers for drawing order.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
 public:
  static constexpr int kCount = 32;
  // The layer index of a name, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  // Bit mask of the named layers; unknown names are skipped.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
  // The engine's own layers (Default 0, TransparentFX 1, Ignore Raycast 2, Water 4, UI 5), named until
  // the project's layer table (platform/physics/layer_table.h) is applied.
  static const std::array<std::string, kCount>& BuiltInNames();
  static constexpr uint32_t kAll = 0xffffffffu;
};

class SortingLayer {
 public:
  // Sorting layers draw in list order; "Default" is always present.
  static void SetLayers(std::vector<std::string> names);
  // Draw rank of a sorting layer name; unknown names rank as "Default".
  static int GetLayerValueFromName(std::string_view name);
  static const std::vector<std::string>& Layers();
};

}  // namespace engine
