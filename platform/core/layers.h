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
