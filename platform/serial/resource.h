// Assets loaded by resource path (relative to assets/Resources, without extension): textures, sprites,
// clips, materials, fonts, text. Each asset type registers a loader; loads are cached by path.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class Resource {
 public:
  virtual ~Resource() = default;
  // The path it was loaded from; empty for assets made at run time.
  std::string resourcePath;
};

class Resources {
 public:
  using Loader = std::function<std::shared_ptr<Resource>(const std::string& path)>;
  template <class T> static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
    Loaders()[typeid(T)] = [loader](const std::string& p) { return std::static_pointer_cast<Resource>(loader(p)); };
  }
  // Cached load; nullptr (and one log line) when the asset is missing or has no loader.
  template <class T> static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  static std::shared_ptr<Resource> LoadAny(std::type_index type, const std::string& path);
  // The folder that holds the resources (assets/Resources of the source tree unless overridden).
  static const std::string& Root();
  static void SetRoot(std::string root);
  // Absolute file path for a resource path and extension, e.g. ("Localize", ".csv").
  static std::string FilePath(const std::string& path, const std::string& extension);
  // Asset files above this size are refused unread.
  static constexpr size_t kMaxFileBytes = size_t{32} << 20;
  // Reads a text resource ("Localize" → Localize.csv or Localize.txt); false when missing (or refused: a
  // folder, a FIFO, a file above kMaxFileBytes, with a log line).
  static bool ReadText(const std::string& path, std::string& out);
  // Reads one asset file by its file path (see FilePath); false when missing or refused, as ReadText.
  static bool ReadFile(const std::string& file, std::string& out);
  static void ClearCache();

 private:
  static std::map<std::type_index, Loader>& Loaders();
};

}  // namespace engine
