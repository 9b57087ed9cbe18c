#include "platform/render/internal/draw_command.h"

#include "platform/render/render_device.h"

namespace engine::internal {

SDL_Vertex ToSdl(Vec2 pixel, Color color, Vec2 uv) {
  Color32 c = Color32::FromColor(color);
  return SDL_Vertex{{pixel.x, pixel.y}, {c.r, c.g, c.b, c.a}, {uv.x, 1.f - uv.y}};
}

namespace {
void Geometry(SDL_Texture* tex, SDL_BlendMode mode, const std::vector<SDL_Vertex>& v, const std::vector<int>& i) {
  SDL_Renderer* r = RenderDevice::Sdl();
  if (tex) SDL_SetTextureBlendMode(tex, mode);
  else SDL_SetRenderDrawBlendMode(r, mode);
  SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), i.data(), static_cast<int>(i.size()));
}
}  // namespace

void Execute(const DrawCommand& cmd) {
  SDL_Renderer* r = RenderDevice::Sdl();
  if (!r || cmd.vertices.empty() || cmd.indices.empty()) return;
  SDL_RenderSetClipRect(r, cmd.clip ? &*cmd.clip : nullptr);
  SDL_Texture* tex = cmd.texture ? cmd.texture->Handle() : nullptr;
  if (cmd.texture && !tex) return;
  Geometry(tex, cmd.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, cmd.vertices,
           cmd.indices);
  if (cmd.add.a > 0.004f) {
    // A flat colour over the shape: the texture's alpha with white colour, added.
    Color32 add = Color32::FromColor(cmd.add);
    std::vector<SDL_Vertex> glow = cmd.vertices;
    for (auto& v : glow) v.color = {add.r, add.g, add.b, static_cast<uint8_t>(v.color.a * add.a / 255)};
    Geometry(cmd.texture ? cmd.texture->SilhouetteHandle() : nullptr, SDL_BLENDMODE_ADD, glow, cmd.indices);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine::internal
