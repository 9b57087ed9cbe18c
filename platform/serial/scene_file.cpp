/*
 * Loads a scene in three steps: read the file, parse it, and let ObjectTree::ReadScene build the
 * objects. A failure in the first two is logged and returns an empty list before anything is
 * built.
 */
#include "platform/serial/scene_file.h"

#include "platform/core/log.h"
#include "platform/serial/json_parse.h"
#include "platform/serial/object_tree.h"
#include "platform/serial/resource.h"

namespace engine {

std::vector<GameObject*> SceneFile::Load(const std::string& path) {
  std::string text;
  if (!Resources::ReadFile(Resources::FilePath(path, ".json"), text)) {
    Log::Error("scene file '", path, "' is missing");
    return {};
  }
  Json doc;
  if (JsonParseResult parsed = ParseJson(text, doc); parsed != JsonParseResult::Ok) {
    Log::Error("scene file '", path, "' ", Describe(parsed));
    return {};
  }
  return ObjectTree::ReadScene(doc);
}

}  // namespace engine
