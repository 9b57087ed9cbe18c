/*
 * Loads a data asset's JSON text, accepts it only when its root is an object, and supplies the
 * reference context with which ReadFields resolves templates.
 */
#include "foundation/utils/data_asset.h"

#include "platform/core/log.h"
#include "platform/serial/json_parse.h"
#include "platform/serial/templates.h"

namespace game {

namespace {
class TemplateRefs final : public RefContext {
 public:
  // Ids lead nowhere in a data asset: an object maps to -1 and an id to nullptr, which leaves the
  // template path as the only working reference.
  int64_t IdOf(const Object*) const override { return -1; }
  Object* ObjectOf(int64_t) const override { return nullptr; }
  std::string TemplatePathOf(const Object* o) const override {
    auto* g = dynamic_cast<const GameObject*>(o);
    return g ? g->templatePath : std::string();
  }
  Object* LoadTemplate(const std::string& path) const override { return Templates::Load(path); }
};
}  // namespace

const RefContext& DataAssets::Refs() {
  static TemplateRefs refs;
  return refs;
}

bool DataAssets::ReadDocument(const std::string& path, Json& doc) {
  std::string text;
  if (!Resources::ReadText(path, text)) {
    Log::Warning("data asset '", path, "' is missing");
    return false;
  }
  // Valid JSON with another root, such as an array, is refused too.
  if (ParseJson(text, doc) != JsonParseResult::Ok || !doc.is_object()) {
    Log::Warning("data asset '", path, "' is not a JSON object; ignored");
    return false;
  }
  return true;
}

}  // namespace game
