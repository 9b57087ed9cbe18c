/*
 * Builds sprites and registers the loaders that find them by path. The Sprite loader gets its
 * texture through the Texture2D loader, creates a sprite covering all of it, then lets the
 * optional settings file override pivot, rect, border and scale. Sizes are kept in texture pixels;
 * bounds() and uvRect() convert them to world units and texture coordinates.
 */
#include "platform/render/sprite.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/serial/json_parse.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float ppu,
                                       SpriteBorder border) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // bounds() divides by this value, so zero and negative input is replaced.
  s->pixelsPerUnit = ppu > 0 ? ppu : 100.f;
  s->border = border;
  return s;
}

std::shared_ptr<Sprite> Sprite::Placeholder() {
  // The texture is built once and shared, while each call wraps it in a new Sprite that can be
  // changed on its own.
  static std::shared_ptr<Texture2D> tex = [] {
    auto t = Texture2D::Solid(32, 32, {255, 0, 255, 255});
    t->filterMode = FilterMode::Point;
    return t;
  }();
  auto s = Create(tex, {0, 0, 32, 32});
  s->isPlaceholder = true;
  return s;
}

Bounds Sprite::bounds() const {
  Vec2 size{rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
  // Places the pivot at the origin: a 200 × 100 rect at 100 pixels per unit measures 2 × 1, and
  // pivot (0, 0) puts its centre at (1, 0.5).
  Vec2 center{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  return {center, size / 2};
}

Rect Sprite::uvRect() const {
  // Avoids dividing by zero for a missing or empty texture.
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // In a texture 128 wide, x = 32 and width = 32 both become 0.25.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

// ---- loaders ----

namespace {
// Callers use out only when this returns true, so an absent or unreadable key keeps the sprite's
// value.
bool Floats(const nlohmann::json& j, const char* key, float* out, size_t n) {
  auto it = j.find(key);
  return it != j.end() && ReadFloats(*it, out, n);
}

// Settings from <path>.sprite.json, when present.
void ApplySpriteSettings(Sprite& s, const std::string& path) {
  std::string text;
  if (!Resources::ReadFile(Resources::FilePath(path, ".sprite.json"), text)) return;
  Json j;
  if (ParseJson(text, j) != JsonParseResult::Ok || !j.is_object()) {
    Log::Warning("sprite settings of '", path, "' are not a JSON object; defaults kept");
    return;
  }
  float v[4];
  if (Floats(j, "pivot", v, 2)) s.pivot = {v[0], v[1]};
  if (Floats(j, "rect", v, 4)) s.rect = {v[0], v[1], v[2], v[3]};
  if (Floats(j, "border", v, 4)) s.border = {v[0], v[1], v[2], v[3]};
  // A zero, negative or non-numeric value leaves the scale as it was.
  if (float ppu = 0; j.contains("pixelsPerUnit") && JsonToNumber(j["pixelsPerUnit"], ppu) && ppu > 0)
    s.pixelsPerUnit = ppu;
  if (s.texture) {
    Rect full{0, 0, float(s.texture->width()), float(s.texture->height())};
    // Checked after the settings are applied, since they may have replaced the rect. On a 64 × 64
    // texture, [32, 0, 64, 64] ends at x = 96 and is rejected.
    if (s.rect.x < 0 || s.rect.y < 0 || s.rect.xMax() > full.width || s.rect.yMax() > full.height) {
      Log::Warning("sprite rect of '", path, "' lies outside its texture; the whole texture is used");
      s.rect = full;
    }
  }
}
}  // namespace

void RegisterRenderResourceLoaders() {
  Resources::RegisterLoader<Texture2D>([](const std::string& path) -> std::shared_ptr<Texture2D> {
    std::string file = Resources::FilePath(path, ".png");
    if (file.empty() || !std::filesystem::exists(file)) return nullptr;
    return Texture2D::LoadFile(file);
  });
  Resources::RegisterLoader<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
    std::string file = Resources::FilePath(path, ".png");
    std::shared_ptr<Texture2D> tex;
    if (!file.empty() && std::filesystem::exists(file)) tex = Resources::Load<Texture2D>(path);
    if (!tex) {
      Log::Warning("sprite '", path, "' is missing; a placeholder is drawn");
      // Unlike the other two loaders, this one does not return nullptr for a missing file; callers
      // get something to draw and can test isPlaceholder.
      return Sprite::Placeholder();
    }
    auto s = Sprite::Create(tex, {0, 0, float(tex->width()), float(tex->height())});
    ApplySpriteSettings(*s, path);
    return s;
  });
  Resources::RegisterLoader<Material>([](const std::string& path) -> std::shared_ptr<Material> {
    std::string text;
    if (!Resources::ReadFile(Resources::FilePath(path, ".json"), text)) return nullptr;
    return Material::FromJsonText(text, path);
  });
}

// Loading by path works from the start, with or without a window (tests, tools).
[[maybe_unused]] static const bool renderLoadersRegistered = (RegisterRenderResourceLoaders(), true);

}  // namespace engine
