#include "platform/render/internal/draw_command.h"

#include <algorithm>

#include "platform/render/internal/rect_quad.h"
#include "platform/render/internal/ready_copies.h"
#include "platform/render/internal/turned_quad.h"
#include "platform/render/render_device.h"

namespace engine::internal {

SDL_Vertex ToSdl(Vec2 pixel, Color color, Vec2 uv) {
  Color32 c = Color32::FromColor(color);
  return SDL_Vertex{{pixel.x, pixel.y}, {c.r, c.g, c.b, c.a}, {uv.x, 1.f - uv.y}};
}

namespace {
std::vector<RecordedCopy>* recorder = nullptr;

struct PendingClear {
  bool pending = false;
  SDL_Color color{0, 0, 0, 255};
} pendingClear;

void ClearNow(SDL_Renderer* r) {
  if (!pendingClear.pending) return;
  pendingClear.pending = false;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, pendingClear.color.r, pendingClear.color.g, pendingClear.color.b, pendingClear.color.a);
  SDL_RenderClear(r);
}

// The pixels a command may touch: the render target, within the command's clip.
SDL_Rect TargetRect(SDL_Renderer* r, const std::optional<SDL_Rect>& clip) {
  SDL_Rect viewport;
  SDL_RenderGetViewport(r, &viewport);
  SDL_Rect target{0, 0, viewport.w, viewport.h};
  if (clip && !SDL_IntersectRect(&target, &*clip, &target)) return {0, 0, 0, 0};
  return target;
}

// The pixels a triangle list touches, a box for each pair of triangles, clipped to the target.
void RecordGeometry(SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex* v, const int* indices, size_t count,
                    const SDL_Rect& target) {
  SDL_Rect src{0, 0, 0, 0};
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &src.w, &src.h);
  for (size_t first = 0; first < count; first += 6) {
    RectQuad box{1e30f, 1e30f, -1e30f, -1e30f};
    for (size_t i = first; i < std::min(first + 6, count); ++i) {
      const SDL_FPoint& p = v[indices[i]].position;
      box.x0 = std::min(box.x0, p.x);
      box.y0 = std::min(box.y0, p.y);
      box.x1 = std::max(box.x1, p.x);
      box.y1 = std::max(box.y1, p.y);
    }
    SDL_Rect covered = CoveredPixels(box), dst;
    if (SDL_IntersectRect(&covered, &target, &dst)) recorder->push_back({tex, src, dst, mode});
  }
}

void Geometry(SDL_Renderer* r, SDL_Texture* tex, SDL_BlendMode mode, const std::vector<SDL_Vertex>& v,
              const std::vector<int>& i) {
  if (i.empty()) return;
  ClearNow(r);
  if (recorder) RecordGeometry(tex, mode, v.data(), i.data(), i.size(), TargetRect(r, std::nullopt));
  if (tex) {
    // Rectangle copies leave their colour on the texture; triangles carry their own.
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  } else {
    SDL_SetRenderDrawBlendMode(r, mode);
  }
  SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), i.data(), static_cast<int>(i.size()));
}

// A texture as one draw sees it: its handle, and the pixels behind it.
struct Source {
  SDL_Texture* handle = nullptr;
  const Texture2D* texture = nullptr;
  bool silhouette = false;
  int width() const { return texture ? texture->width() : 0; }
  int height() const { return texture ? texture->height() : 0; }
};

// One quad as a rectangle copy on the software renderer.
void Copy(SDL_Renderer* r, const Source& tex, SDL_BlendMode mode, const RectQuad& q, const SDL_Rect& target) {
  auto copy = ClipRectQuad(q, tex.width(), tex.height(), target);
  if (!copy) return;
  if (pendingClear.pending) {
    SDL_Rect whole = TargetRect(r, std::nullopt);
    bool covers = SDL_RectEquals(&copy->dst, &whole) && q.color.a == 255 && mode == SDL_BLENDMODE_BLEND &&
                  (tex.handle ? !tex.silhouette && tex.texture->IsOpaque() : true);
    if (covers) pendingClear.pending = false;
    else ClearNow(r);
  }
  if (recorder) recorder->push_back({tex.handle, copy->src, copy->dst, mode});
  if (!tex.handle) {
    SDL_SetRenderDrawBlendMode(r, mode);
    SDL_SetRenderDrawColor(r, q.color.r, q.color.g, q.color.b, q.color.a);
    SDL_RenderFillRect(r, &copy->dst);
    return;
  }
  // The whole quad made ready at the size it lands at, then the visible part of it, texel for pixel.
  SDL_Texture* from = tex.handle;
  SDL_Rect src = copy->src;
  SDL_RendererFlip flip = copy->flip;
  SDL_Color color = q.color;
  SDL_Rect covered = CoveredPixels(q);
  auto whole = ClipRectQuad(q, tex.width(), tex.height(), covered);
  bool tinted = (q.color.r & q.color.g & q.color.b & q.color.a) != 255;
  if (whole && (whole->src.w != covered.w || whole->src.h != covered.h || whole->flip != SDL_FLIP_NONE || tinted)) {
    if (SDL_Texture* ready = ReadyCopy(r, *tex.texture, tex.silhouette, q, covered)) {
      from = ready;
      src = {copy->dst.x - covered.x, copy->dst.y - covered.y, copy->dst.w, copy->dst.h};
      flip = SDL_FLIP_NONE;
      color = {255, 255, 255, 255};
    }
  }
  // Opaque pixels blended over anything are themselves: copied straight, they skip the blending.
  bool opaque = mode == SDL_BLENDMODE_BLEND && q.color.a == 255 && !tex.silhouette && tex.texture->IsOpaque();
  SDL_SetTextureBlendMode(from, opaque ? SDL_BLENDMODE_NONE : mode);
  SDL_SetTextureColorMod(from, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(from, color.a);
  if (flip == SDL_FLIP_NONE) SDL_RenderCopy(r, from, &src, &copy->dst);
  else SDL_RenderCopyEx(r, from, &src, &copy->dst, 0, nullptr, flip);
}

// A turned quad as its kept copy, blitted upright within the target; false when it cannot be kept.
bool CopyTurned(SDL_Renderer* r, const Source& tex, SDL_BlendMode mode, const TurnedQuad& q, const SDL_Rect& target,
                const SDL_Vertex* v, const int* indices) {
  if (!tex.handle) return false;
  SnappedTurn turn = SnapTurn(q);
  SDL_Rect bounds = TurnedRaster(turn.quad).Bounds(), dst;
  if (!SDL_IntersectRect(&bounds, &target, &dst)) return true;
  SDL_Texture* ready = TurnedCopy(r, *tex.texture, tex.silhouette, turn);
  if (!ready) return false;
  ClearNow(r);
  // Measured as the triangles it stands for.
  if (recorder) RecordGeometry(tex.handle, mode, v, indices, 6, TargetRect(r, std::nullopt));
  SDL_Rect src{dst.x - bounds.x, dst.y - bounds.y, dst.w, dst.h};
  SDL_SetTextureBlendMode(ready, mode);
  SDL_SetTextureColorMod(ready, 255, 255, 255);
  SDL_SetTextureAlphaMod(ready, 255);
  SDL_RenderCopy(r, ready, &src, &dst);
  return true;
}

// A run of triangles that tiles an upright rectangle but not on whole texels, as its kept copy drawn by
// SDL's own triangles, blitted within the target; false when it is not kept (yet).
bool CopyRun(SDL_Renderer* r, const Source& tex, SDL_BlendMode mode, const RectQuad& run, const SDL_Rect& target,
             const std::vector<SDL_Vertex>& v, const std::vector<int>& triangles) {
  if (!tex.handle || tex.silhouette) return false;
  SDL_Rect covered = CoveredPixels(SnapToPixels(run, tex.width(), tex.height())), dst;
  if (!SDL_IntersectRect(&covered, &target, &dst)) return true;
  // The copy starts at or before every vertex, or at the target's own origin: moved by that many whole
  // pixels, every corner rounds towards zero to the same pixel relative to it.
  const int ox = std::max(0, covered.x), oy = std::max(0, covered.y);
  SDL_Rect area{ox, oy, dst.x + dst.w - ox, dst.y + dst.h - oy};
  RunCopyResult ready = RunCopy(r, tex.handle, tex.texture->HandleStamp(), tex.texture->IsOpaque(), v.data(),
                                triangles.data(), static_cast<int>(triangles.size()), area);
  if (!ready.texture) return false;
  // Opaque pixels blended over anything are themselves: copied straight, and a clear they hide is skipped.
  const bool opaque = ready.opaque && mode == SDL_BLENDMODE_BLEND;
  SDL_Rect whole = TargetRect(r, std::nullopt);
  if (opaque && SDL_RectEquals(&dst, &whole)) pendingClear.pending = false;
  ClearNow(r);
  if (recorder) RecordGeometry(tex.handle, mode, v.data(), triangles.data(), triangles.size(), whole);
  SDL_Rect src{dst.x - ox, dst.y - oy, dst.w, dst.h};
  SDL_SetTextureBlendMode(ready.texture, opaque ? SDL_BLENDMODE_NONE : mode);
  SDL_SetTextureColorMod(ready.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(ready.texture, 255);
  SDL_RenderCopy(r, ready.texture, &src, &dst);
  return true;
}

// Draws the triangles in order. On the software renderer, pairs that make an upright rectangle go as
// rectangle copies clipped to the target, turned ones as kept copies of their bounds, and runs of
// triangles that tile an upright rectangle as one rectangle copy (on whole texels) or as a kept copy of
// SDL's own triangles (off them); accelerated renderers draw triangles as fast, and sub-pixel.
void Draw(SDL_Renderer* r, const Source& tex, SDL_BlendMode mode, const SDL_Rect& target,
          const std::vector<SDL_Vertex>& v, const std::vector<int>& indices) {
  std::vector<int> triangles;
  const int n = static_cast<int>(indices.size()) / 3 * 3;
  const bool software = RenderDevice::IsSoftware();
  // The triangles gathered so far: one rectangle copy when they tile an upright rectangle.
  auto flush = [&] {
    const int count = static_cast<int>(triangles.size());
    auto tiled = software ? AsTiledRect(v.data(), triangles.data(), count, tex.width(), tex.height()) : std::nullopt;
    auto run = software && !tiled ? AsTiledRect(v.data(), triangles.data(), count, 0, 0) : std::nullopt;
    if (tiled) Copy(r, tex, mode, SnapToPixels(*tiled, tex.width(), tex.height()), target);
    else if (!run || !CopyRun(r, tex, mode, *run, target, v, triangles)) Geometry(r, tex.handle, mode, v, triangles);
    triangles.clear();
  };
  for (int i = 0; i < n;) {
    if (software && i + 6 <= n) {
      if (auto quad = AsRectQuad(v.data(), &indices[i])) {
        flush();
        Copy(r, tex, mode, SnapToPixels(*quad, tex.width(), tex.height()), target);
        i += 6;
        continue;
      }
      if (auto turned = AsTurnedQuad(v.data(), &indices[i])) {
        flush();
        if (CopyTurned(r, tex, mode, *turned, target, v.data(), &indices[i])) {
          i += 6;
          continue;
        }
      }
    }
    triangles.insert(triangles.end(), {indices[i], indices[i + 1], indices[i + 2]});
    i += 3;
  }
  flush();
}

}  // namespace

void Execute(const DrawCommand& cmd) {
  SDL_Renderer* r = RenderDevice::Sdl();
  if (!r || cmd.vertices.empty() || cmd.indices.empty()) return;
  SDL_Texture* tex = cmd.texture ? cmd.texture->Handle() : nullptr;
  if (cmd.texture && !tex) return;
  SDL_Rect target = TargetRect(r, cmd.clip);
  if (target.w <= 0 || target.h <= 0) return;
  SDL_RenderSetClipRect(r, cmd.clip ? &*cmd.clip : nullptr);
  Source source;
  if (cmd.texture) source = {tex, cmd.texture, false};
  Draw(r, source, cmd.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, target, cmd.vertices,
       cmd.indices);
  if (cmd.add.a > 0.004f) {
    // A flat colour over the shape: the texture's alpha with white colour, added.
    Color32 add = Color32::FromColor(cmd.add);
    std::vector<SDL_Vertex> glow = cmd.vertices;
    for (auto& v : glow) v.color = {add.r, add.g, add.b, static_cast<uint8_t>(v.color.a * add.a / 255)};
    Source silhouette;
    if (cmd.texture) silhouette = {cmd.texture->SilhouetteHandle(), cmd.texture, true};
    if (!cmd.texture || silhouette.handle) Draw(r, silhouette, SDL_BLENDMODE_ADD, target, glow, cmd.indices);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void ClearBeforeNextDraw(SDL_Color color) { pendingClear = {true, color}; }

void FinishPendingClear() {
  if (SDL_Renderer* r = RenderDevice::Sdl()) ClearNow(r);
  pendingClear.pending = false;
}

void DropPendingClear() { pendingClear.pending = false; }

void RecordDraws(std::vector<RecordedCopy>* out) { recorder = out; }
bool IsRecordingDraws() { return recorder != nullptr; }

}  // namespace engine::internal
