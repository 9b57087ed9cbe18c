// The project's layer table: layer names and indices, the layer collision matrix and the sorting
// layers, read from one data file (assets/Resources/Layers.json) when the engine starts.
//
//   {"layers": [{"index": 8, "name": "Bone"}, ...],
//    "ignoreCollisions": [["Bullet", "Bullet"], ...],
//    "sortingLayers": ["Default", "Metal"]}
//
// The engine's built-in layers (LayerMask::BuiltInNames) stay named unless the file renames their index.
// A missing or unreadable file leaves the built-ins and a matrix where every layer collides; bad entries
// are skipped, each with a log line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerTable {
  std::array<std::string, 32> names;
  std::array<uint32_t, 32> collisionMasks;  // bit j of entry i: layers i and j collide
  std::vector<std::string> sortingLayers;

  // The built-in layers, every pair colliding, the "Default" sorting layer.
  static LayerTable BuiltIn();
  // Parses a table; source names the file in log lines. Never fails: bad data yields the built-ins.
  static LayerTable Parse(std::string_view text, std::string_view source);
  // Reads the resource "Layers" and applies it. Called once at start: the table is project data and
  // outlives Engine::Reset.
  static void LoadProject();
  // Makes this table the live one: LayerMask names, the physics default matrix, sorting layers.
  void Apply() const;
};

}  // namespace engine
