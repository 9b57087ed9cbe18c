#include "platform/serial/scene_file.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/serial/object_tree.h"
#include "platform/serial/resource.h"

namespace engine {

std::vector<GameObject*> SceneFile::Load(const std::string& path) {
  std::string file = Resources::FilePath(path, ".json");
  std::ifstream in(file);
  if (file.empty() || !in) {
    Log::Error("scene file '", path, "' is missing");
    return {};
  }
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error("scene file '", path, "' is not valid JSON");
    return {};
  }
  return ObjectTree::ReadScene(doc);
}

}  // namespace engine
