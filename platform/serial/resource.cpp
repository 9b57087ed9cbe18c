/*
 * Resolves resource paths to files under one root folder and serves typed assets from a
 * process-wide cache. LoadAny tries the cache first, then the loader registered for the requested
 * type. ReadText and ReadFile are the raw route: they go to the disk on each call and cache
 * nothing.
 */
#include "platform/serial/resource.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/serial/text_file.h"

namespace engine {
namespace {
struct Cache {
  std::string root;
  std::unordered_map<std::string, std::shared_ptr<Resource>> loaded;
  std::set<std::string> missing;  // logged once each
};
Cache& C() {
  static Cache c = [] {
    Cache c;
    const char* env = std::getenv("SANDBOX_RESOURCES");
    c.root = env && *env ? env : SANDBOX_SOURCE_DIR "/assets/Resources";
    return c;
  }();
  return c;
}

// Resource paths are relative and stay inside the resource folder.
bool SafePath(const std::string& path) {
  // The test below works on whole segments: "ui/../x" is refused because one part is exactly "..",
  // while "ui/a..b" passes. Backslashes are refused outright because the split only knows '/'.
  if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
  std::istringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::map<std::type_index, Resources::Loader>& Resources::Loaders() {
  static std::map<std::type_index, Loader> loaders;
  return loaders;
}

const std::string& Resources::Root() { return C().root; }
void Resources::SetRoot(std::string root) {
  C().root = std::move(root);
  // Cache keys do not include the root, so entries from the old folder would otherwise answer for
  // the new one.
  ClearCache();
}

std::string Resources::FilePath(const std::string& path, const std::string& extension) {
  if (!SafePath(path)) return {};
  return C().root + "/" + path + extension;
}

std::shared_ptr<Resource> Resources::LoadAny(std::type_index type, const std::string& path) {
  // The type is part of the key, so one path can be cached separately for two asset types.
  std::string key = std::string(type.name()) + "|" + path;
  auto& c = C();
  if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
  auto loader = Loaders().find(type);
  std::shared_ptr<Resource> r;
  if (loader == Loaders().end()) {
    Log::Error("no loader for the type of resource '", path, "'");
  } else if (!SafePath(path)) {
    Log::Error("bad resource path '", path, "'");
  } else {
    r = loader->second(path);
  }
  if (!r) {
    // Only the warning is held back on repeats; the failure itself is not cached, so the next call
    // tries the load again.
    if (c.missing.insert(key).second) Log::Warning("resource '", path, "' is missing");
    return nullptr;
  }
  r->resourcePath = path;
  c.loaded[key] = r;
  return r;
}

bool Resources::ReadText(const std::string& path, std::string& out) {
  for (const char* ext : {".csv", ".txt", ".json", ""}) {
    std::string file = FilePath(path, ext);
    if (file.empty()) return false;
    if (ReadFile(file, out)) return true;
    // An existing file that would not read ends the search, so a refused .csv is not silently
    // replaced by a .txt of the same name.
    if (std::filesystem::exists(file)) return false;  // refused, not missing
  }
  return false;
}

bool Resources::ReadFile(const std::string& file, std::string& out) {
  if (file.empty()) return false;
  const FileReadResult r = ReadWholeFile(file, out, kMaxFileBytes);
  if (r != FileReadResult::Ok && r != FileReadResult::Missing)
    Log::Error("asset file '", file, "' ", Describe(r, kMaxFileBytes), "; not loaded");
  return r == FileReadResult::Ok;
}

void Resources::ClearCache() {
  C().loaded.clear();
  C().missing.clear();
}

}  // namespace engine
