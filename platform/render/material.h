// Material: named float and colour parameters that drive a renderer's look. The renderer maps the known
// parameters onto colour and alpha modulation (see MaterialLook). Loaded by resource path from JSON:
// {"floats": {"_PoisonFade": 0}, "colors": {"_Color": [1, 1, 1, 1]}, "blend": "alpha" | "additive",
//  "texture": "Sprites/Ground"}.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/texture_2d.h"
#include "platform/serial/resource.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

class Material : public Resource {
 public:
  std::string name = "Default";
  BlendMode blend = BlendMode::Alpha;
  // Texture for renderers that have none of their own (meshes, lines); may be null.
  std::shared_ptr<Texture2D> mainTexture;

  // Properties exist once set (or declared by the asset); reading a missing one gives 0 / white.
  bool HasProperty(std::string_view property) const;
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  // The tint, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  // A copy that can be changed without touching this one.
  std::shared_ptr<Material> Clone() const;

  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

  // Parses the JSON form above; nullptr and a log line when malformed.
  static std::shared_ptr<Material> FromJsonText(const std::string& text, const std::string& pathForLog);

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

// The look a material gives this frame: vertex colour = texture × multiply, plus `add` over the shape,
// and a small screen-space jitter (glitch). Parameters read:
//   "_Color" tint; "_AddColor"/"_AddColorFade" added glow; "_PoisonColor" with "_PoisonFade" tint towards
//   the poison colour; "_RecolorFade" darkens; "_FullAlphaDissolveFade", "_CustomFadeAlpha", "_Fade", "_Alpha"
//   multiply alpha; "_DissolveAmount" fades alpha out; "_GlitchFade" flicker and jitter; "_RainbowFade" hue cycle.
struct MaterialLook {
  Color multiply = Color::white();
  Color add = Color::clear();  // rgb added, a = strength
  Vec2 jitter;                 // world units
  BlendMode blend = BlendMode::Alpha;
  // time in seconds; seed varies flicker between renderers.
  static MaterialLook Of(const Material* m, float time, uint32_t seed);
};

}  // namespace engine
