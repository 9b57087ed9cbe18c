/*
 * Lays out styled runs and draws them into one surface. Itemize cuts the runs into measured
 * pieces, BreakLines places these on lines, and BlockSize gives the pixel size of the whole.
 * MeasureText, TextFits and RenderText share these steps, so a measured size agrees with the drawn
 * one for the same parameters. Work is done in whole pixels; pixelsPerUnit converts from and to
 * canvas units.
 */
#include "platform/ui/internal/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/internal/font_library.h"
#include "platform/ui/internal/utf8.h"

namespace engine {
namespace {

// The smallest unit that is placed on a line. run points into the caller's runs, which must
// outlive the piece. breakBefore tells whether a line may end in front of it.
struct Piece {
  std::string text;
  const TextRun* run = nullptr;
  ScriptInfo script;
  bool space = false, newline = false, breakBefore = false;
  TTF_Font* font = nullptr;
  int width = 0, height = 0, ascent = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0, height = 0, ascent = 0;
};

// The clamp keeps a tiny size from rounding to 0: 0.3 becomes 1.
int PixelSize(const TextRun& r, float ppu) { return std::clamp(static_cast<int>(std::lround(r.size * ppu)), 1, 512); }

void Measure(Piece& p, float ppu) {
  p.font = FontLibrary::Get(p.script.script, PixelSize(*p.run, ppu), p.run->bold);
  // Without a font the piece keeps zero sizes and takes no room. A newline is measured for its
  // height alone, which gives blank lines their height.
  if (!p.font) return;
  p.height = TTF_FontHeight(p.font);
  p.ascent = TTF_FontAscent(p.font);
  if (!p.newline && !p.text.empty()) TTF_SizeUTF8(p.font, p.text.c_str(), &p.width, nullptr);
}

// Splits runs into pieces of one style and script: words, space runs, single CJK characters, newlines.
std::vector<Piece> Itemize(const std::vector<TextRun>& runs, float ppu) {
  std::vector<Piece> out;
  ScriptInfo lastScript;
  // This state outlives a run, so a word whose style changes in the middle becomes two pieces, the
  // second with breakBefore false.
  bool lastBreaks = false, afterSpace = false;
  for (const TextRun& run : runs) {
    Piece cur;
    auto push = [&] {
      if (cur.text.empty() && !cur.newline) return;
      Measure(cur, ppu);
      out.push_back(std::move(cur));
      cur = Piece{};
    };
    for (size_t i = 0; i < run.text.size();) {
      size_t start = i;
      char32_t cp = NextCodepoint(run.text, i);
      std::string_view bytes(run.text.data() + start, i - start);
      if (cp == '\r') continue;
      if (cp == '\n') {
        push();
        cur.run = &run;
        cur.newline = true;
        cur.script = lastScript;
        push();
        afterSpace = true;
        continue;
      }
      ScriptInfo info = ClassifyCodepoint(cp);
      bool isSpace = cp == ' ' || cp == '\t' || cp == 0x3000;
      // Spaces and neutral characters join the script before them, so a comma after an Arabic word
      // is shaped with that word's font.
      if (info.neutral || isSpace) info = {lastScript.script, lastScript.rightToLeft, false, true};
      // For "ab 漢字" this gives four pieces: "ab", the space, and each Han character by itself.
      bool boundary = cur.text.empty() || isSpace != cur.space || info.script != cur.script.script ||
                      info.breaksAround || lastBreaks;
      if (boundary) {
        push();
        cur.run = &run;
        cur.space = isSpace;
        cur.script = info;
        cur.breakBefore = afterSpace || info.breaksAround || lastBreaks || isSpace;
      }
      cur.text.append(bytes);
      // Digits do not change the remembered script, so a space after a number in Arabic text still
      // counts as Arabic.
      if (!info.neutral && !(cp >= '0' && cp <= '9')) lastScript = info;
      lastBreaks = info.breaksAround;
      afterSpace = isSpace;
    }
    push();
  }
  return out;
}

// Splits a piece that is wider than the line by characters.
void SplitToFit(Piece& p, int maxWidth, std::vector<Piece>& rest) {
  int extent = 0, count = 0;
  if (!p.font || TTF_MeasureUTF8(p.font, p.text.c_str(), maxWidth, &extent, &count) != 0) return;
  // At least one character is kept even when none fits; otherwise the same piece would come back
  // without end.
  count = std::max(count, 1);
  size_t cut = 0;
  // The count is in characters, so it is turned into a byte offset by decoding.
  for (int k = 0; k < count && cut < p.text.size(); ++k) NextCodepoint(p.text, cut);
  if (cut >= p.text.size()) return;
  Piece tail = p;
  tail.text = p.text.substr(cut);
  tail.breakBefore = true;
  p.text.resize(cut);
  TTF_SizeUTF8(p.font, p.text.c_str(), &p.width, nullptr);
  TTF_SizeUTF8(tail.font, tail.text.c_str(), &tail.width, nullptr);
  // The tail goes to the front, where the next round of BreakLines places it and splits it again
  // if needed.
  rest.insert(rest.begin(), std::move(tail));
}

std::vector<Line> BreakLines(std::vector<Piece> pieces, const TextLayoutParams& prm) {
  int wrap = prm.wrapWidth > 0 ? static_cast<int>(std::floor(prm.wrapWidth * prm.pixelsPerUnit)) : 0;
  std::vector<Line> lines(1);
  auto finish = [&] {
    Line& l = lines.back();
    while (!l.pieces.empty() && l.pieces.back().space) l.width -= l.pieces.back().width, l.pieces.pop_back();
    lines.emplace_back();
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    Piece& p = pieces[i];
    Line* line = &lines.back();
    if (p.newline) {
      line->height = std::max(line->height, p.height);
      line->ascent = std::max(line->ascent, p.ascent);
      finish();
      continue;
    }
    // A piece without breakBefore stays with the one before it, even past the wrap width.
    if (wrap > 0 && !line->pieces.empty() && line->width + p.width > wrap && p.breakBefore) {
      finish();
      // finish() grows the vector and may move its lines, so the pointer is fetched again.
      line = &lines.back();
    }
    // Later lines drop leading spaces; the first line keeps its indent.
    if (p.space && line->pieces.empty() && lines.size() > 1) continue;
    if (wrap > 0 && line->pieces.empty() && p.width > wrap) {
      std::vector<Piece> rest(pieces.begin() + i + 1, pieces.end());
      SplitToFit(p, wrap, rest);
      pieces.resize(i + 1);
      pieces.insert(pieces.end(), rest.begin(), rest.end());  // may reallocate: p is stale from here
    }
    const Piece& placed = pieces[i];
    line->width += placed.width;
    line->height = std::max(line->height, placed.height);
    line->ascent = std::max(line->ascent, placed.ascent);
    line->pieces.push_back(placed);
  }
  // A final newline opens a line that nothing filled; it is dropped, so "a\n" counts as one line.
  if (lines.back().pieces.empty() && lines.size() > 1 && lines.back().height == 0) lines.pop_back();
  // Right-to-left lines show their pieces in reverse order; each piece is shaped in its own direction.
  for (Line& l : lines) {
    // The first piece that is not a space, neutral or a number decides the direction of the whole
    // line.
    auto strong = std::find_if(l.pieces.begin(), l.pieces.end(), [](const Piece& p) {
      return !p.space && !p.script.neutral && !(p.text[0] >= '0' && p.text[0] <= '9');
    });
    if (strong != l.pieces.end() && strong->script.rightToLeft) std::reverse(l.pieces.begin(), l.pieces.end());
  }
  return lines;
}

Vec2 BlockSize(const std::vector<Line>& lines, float lineSpacing, int& w, int& h) {
  w = h = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    w = std::max(w, lines[i].width);
    // Spacing scales each line but the last: three lines of 20 at 1.5 give 30 + 30 + 20 = 80.
    h += i + 1 < lines.size() ? static_cast<int>(std::lround(lines[i].height * lineSpacing)) : lines[i].height;
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Draws src into dst at (x, y), keeping the stronger alpha where glyph boxes overlap.
void Composite(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
  SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_ARGB8888
                       ? src
                       : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return;
  for (int row = 0; row < s->h; ++row) {
    int dy = y + row;
    if (dy < 0 || dy >= dst->h) continue;
    auto* sp = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
    auto* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int col = 0; col < s->w; ++col) {
      int dx = x + col;
      if (dx < 0 || dx >= dst->w) continue;
      if ((sp[col] >> 24) > (dp[dx] >> 24)) dp[dx] = sp[col];
    }
  }
  // Frees the converted copy only; src stays with the caller.
  if (s != src) SDL_FreeSurface(s);
}

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
}  // namespace

Vec2 MeasureText(const std::vector<TextRun>& runs, const TextLayoutParams& p) {
  auto lines = BreakLines(Itemize(runs, p.pixelsPerUnit), p);
  int w = 0, h = 0;
  Vec2 px = BlockSize(lines, p.lineSpacing, w, h);
  return p.pixelsPerUnit > 0 ? px / p.pixelsPerUnit : px;
}

bool TextFits(const std::vector<TextRun>& runs, const TextLayoutParams& p, Vec2 box) {
  std::vector<Piece> pieces = Itemize(runs, p.pixelsPerUnit);
  float wrap = p.wrapWidth > 0 ? std::floor(p.wrapWidth * p.pixelsPerUnit) : 0;
  if (wrap > 0)
    for (const Piece& piece : pieces)
      if (!piece.space && piece.width > wrap) return false;
  int w = 0, h = 0;
  BlockSize(BreakLines(std::move(pieces), p), p.lineSpacing, w, h);
  // Half a pixel of tolerance absorbs rounding. With wrapping on, only the height is left to
  // check.
  return h <= box.y * p.pixelsPerUnit + 0.5f && (wrap > 0 || w <= box.x * p.pixelsPerUnit + 0.5f);
}

// Returns a new surface that the caller must free, or nullptr when there is nothing to draw or it
// cannot be created.
SDL_Surface* RenderText(const std::vector<TextRun>& runs, const TextLayoutParams& p) {
  auto lines = BreakLines(Itemize(runs, p.pixelsPerUnit), p);
  int w = 0, h = 0;
  BlockSize(lines, p.lineSpacing, w, h);
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int y = 0;
  for (const Line& line : lines) {
    // With w = 100, a line of 60 and alignX = 0.5, the line starts at 20.
    int x = static_cast<int>(std::lround((w - line.width) * p.alignX));
    for (const Piece& piece : line.pieces) {
      if (piece.font && !piece.space && !piece.text.empty()) {
        int style = TTF_GetFontStyle(piece.font);
        // Fonts are cached and shared between runs, so italic is set for this piece alone and the
        // old style is put back afterwards; a bold style set on opening is kept.
        TTF_SetFontStyle(piece.font, (style & TTF_STYLE_BOLD) | (piece.run->italic ? TTF_STYLE_ITALIC : 0));
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), ToSdl(piece.run->color))) {
          // Aligns baselines: in a line of ascent 30, a piece of ascent 20 is drawn 10 pixels
          // lower.
          Composite(out, s, x, y + line.ascent - piece.ascent);
          SDL_FreeSurface(s);
        }
        TTF_SetFontStyle(piece.font, style);
      }
      x += piece.width;
    }
    // Must round as BlockSize does, or the last line could miss the bottom of the surface.
    y += static_cast<int>(std::lround(line.height * p.lineSpacing));
  }
  return out;
}

}  // namespace engine
