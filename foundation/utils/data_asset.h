// Data assets: plain resources whose fields are read from JSON (assets/Resources/<path>.json) through
// their Visit method. Templates are {"template": path}, other assets their resource path.
#pragma once
#include <memory>
#include <string>

#include "foundation/game_namespace.h"
#include "platform/serial/resource.h"
#include "platform/serial/visit.h"

namespace game {

class DataAssets {
 public:
  // The JSON document of a data asset; false (and a log line) when missing or malformed.
  static bool ReadDocument(const std::string& path, Json& doc);
  // Reads the asset's fields from the document; unknown fields are logged.
  template <class T> static void ReadFields(T& asset, const Json& doc, const char* typeName) {
    std::vector<std::string> seen;
    JsonReadVisitor r{doc, Refs(), typeName, &seen};
    asset.Visit(r);
  }
  // Registers a loader that makes T from its JSON document.
  template <class T> static void RegisterLoader(const char* typeName) {
    Resources::RegisterLoader<T>([typeName](const std::string& path) -> std::shared_ptr<T> {
      Json doc;
      if (!ReadDocument(path, doc)) return nullptr;
      auto asset = std::make_shared<T>();
      ReadFields(*asset, doc, typeName);
      return asset;
    });
  }

 private:
  // Resolves templates by path; there are no in-document objects.
  static const RefContext& Refs();
};

}  // namespace game
