/*
 * Holds a material's named parameters, reads them from JSON and turns them into one frame's look.
 * FromJsonText fills the same two maps that the getters read, so an asset-declared property and
 * one set at run time behave alike. MaterialLook::Of starts from the tint and passes it through
 * the effects in a fixed order, each working on the previous result, with alpha scaled last.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/serial/json_parse.h"

namespace engine {

bool Material::HasProperty(std::string_view p) const { return floats_.count(p) || colors_.count(p); }

// The map's std::less<> lets a string_view be looked up without building a std::string; only the
// setters need an owned key.
float Material::GetFloat(std::string_view p) const {
  auto it = floats_.find(p);
  return it == floats_.end() ? 0.f : it->second;
}
void Material::SetFloat(std::string_view p, float value) { floats_.insert_or_assign(std::string(p), value); }

Color Material::GetColor(std::string_view p) const {
  auto it = colors_.find(p);
  return it == colors_.end() ? Color::white() : it->second;
}
void Material::SetColor(std::string_view p, Color value) { colors_.insert_or_assign(std::string(p), value); }

// Both maps are copied, so later Set calls stay private to the clone, while the texture itself
// stays shared.
std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>();
  m->name = name + " (Instance)";
  m->blend = blend;
  m->mainTexture = mainTexture;
  m->floats_ = floats_;
  m->colors_ = colors_;
  return m;
}

// Only a failed parse or a non-object root gives nullptr. A bad float or colour entry is logged
// and skipped, and the rest still loads.
std::shared_ptr<Material> Material::FromJsonText(const std::string& text, const std::string& path) {
  Json j;
  if (ParseJson(text, j) != JsonParseResult::Ok || !j.is_object()) {
    Log::Warning("material '", path, "' is not a JSON object");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->name = path;
  if (auto f = j.find("floats"); f != j.end() && f->is_object())
    for (auto& [k, v] : f->items()) {
      if (float f = 0; JsonToNumber(v, f)) m->SetFloat(k, f);
      else Log::Warning("material '", path, "': float '", k, "' is not a number");
    }
  if (auto c = j.find("colors"); c != j.end() && c->is_object())
    for (auto& [k, v] : c->items()) {
      if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        Log::Warning("material '", path, "': colour '", k, "' is not [r, g, b(, a)]");
        continue;
      }
      float ch[4] = {1, 1, 1, 1};
      // Three-element colours keep the preset alpha of 1, and a channel that isn't a number falls
      // back to 1.
      for (size_t i = 0; i < v.size(); ++i)
        if (!JsonToNumber(v[i], ch[i])) ch[i] = 1.f;
      m->SetColor(k, {ch[0], ch[1], ch[2], ch[3]});
    }
  if (auto t = j.find("texture"); t != j.end() && t->is_string()) m->mainTexture = Resources::Load<Texture2D>(*t);
  if (j.value("blend", std::string("alpha")) == "additive") m->blend = BlendMode::Additive;
  return m;
}

// ---- look ----

namespace {
// Scrambles the bits, then keeps the low 24, which a float holds exactly, so the result is in [0,
// 1) and repeats for equal input.
float Hash01(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return (x & 0xffffff) / float(0x1000000);
}

// The wrapped hue is scaled to six sectors, and x is the channel that ramps within one. For h =
// 0.25 the scaled value is 1.5, x is 0.5 and case 1 gives (0.5, 1, 0).
Color Hue(float h) {
  h = Mathf::Repeat(h, 1.f) * 6.f;
  float x = 1.f - std::abs(std::fmod(h, 2.f) - 1.f);
  switch (static_cast<int>(h)) {
    case 0: return {1, x, 0, 1};
    case 1: return {x, 1, 0, 1};
    case 2: return {0, 1, x, 1};
    case 3: return {0, x, 1, 1};
    case 4: return {x, 0, 1, 1};
    default: return {1, 0, x, 1};
  }
}

// Keeps a's alpha, so the colour effects can't change opacity.
Color MixRgb(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
}  // namespace

MaterialLook MaterialLook::Of(const Material* m, float time, uint32_t seed) {
  MaterialLook look;
  if (!m) return look;
  look.blend = m->blend;
  Color c = m->color();
  // A missing fade counts as 0, which turns its effect off; a missing keep counts as 1, because
  // GetFloat's 0 would hide the renderer.
  auto fade = [m](std::string_view p) { return m->HasProperty(p) ? Mathf::Clamp01(m->GetFloat(p)) : 0.f; };
  auto keep = [m](std::string_view p) { return m->HasProperty(p) ? Mathf::Clamp01(m->GetFloat(p)) : 1.f; };

  if (float f = fade("_PoisonFade"); f > 0) {
    // Burn and acid: tint towards the (possibly over-bright) poison colour, normalised and darkened.
    Color p = m->GetColor("_PoisonColor");
    // The floor avoids dividing by zero for a black poison colour. A colour of (0, 2, 1) has peak
    // 2 and gives the tint (0, 0.55, 0.275).
    float peak = std::max({p.r, p.g, p.b, 1e-3f});
    Color tint{p.r / peak * 0.55f, p.g / peak * 0.55f, p.b / peak * 0.55f, 1};
    c = MixRgb(c, c * tint, f);
  }
  if (float f = fade("_RecolorFade"); f > 0) c = MixRgb(c, c * Color{0.35f, 0.35f, 0.35f, 1}, f);
  // Half a turn per second makes a full cycle last two seconds; the hashed seed shifts the phase
  // per renderer.
  if (float f = fade("_RainbowFade"); f > 0) c = MixRgb(c, Hue(time * 0.5f + Hash01(seed)), f);
  if (float f = fade("_AddColorFade"); f > 0) {
    Color add = m->HasProperty("_AddColor") ? m->GetColor("_AddColor") : Color{1, 0.45f, 0.1f, 1};
    look.add = {add.r, add.g, add.b, 0.7f * f};
  }
  if (float g = fade("_GlitchFade"); g > 0) {
    // The truncated time changes 20 times a second, so a glitch state holds for a twentieth of a
    // second. With g = 0.5 about 30% of these ticks glitch.
    uint32_t tick = static_cast<uint32_t>(time * 20.f) * 2654435761u + seed;
    if (Hash01(tick) < g * 0.6f) {
      c = {c.b, c.r, c.g, c.a};
      // Offsets of 1 and 2 give draws separate from the one that chose the glitch; the shift stays
      // within 0.1 * g sideways and 0.025 * g vertically.
      look.jitter = {(Hash01(tick + 1) - 0.5f) * 0.2f * g, (Hash01(tick + 2) - 0.5f) * 0.05f * g};
    }
  }
  c.a *= keep("_FullAlphaDissolveFade") * keep("_CustomFadeAlpha") * keep("_Fade") * keep("_Alpha") *
         (1.f - fade("_DissolveAmount"));
  look.multiply = c;
  return look;
}

}  // namespace engine
