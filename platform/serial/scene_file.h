// Scenes authored as data: assets/Resources/Scenes/<name>.json holds {"objects": [...]} object trees.
#pragma once
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

class SceneFile {
 public:
  // Builds the scene file's objects into the active scene; empty (and a log line) when missing.
  static std::vector<GameObject*> Load(const std::string& path);
};

}  // namespace engine
