// Which triangle pairs are upright rectangles (drawn as rectangle copies), and the pixels they cover.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/internal/rect_quad.h"

namespace {

using engine::internal::AsRectQuad;
using engine::internal::CoveredPixels;

SDL_Vertex V(float x, float y, float u, float v, Uint8 alpha = 255) { return {{x, y}, {255, 255, 255, alpha}, {u, v}}; }

// Corners of a 10 × 20 rectangle at (2, 3): top-left, top-right, bottom-right, bottom-left (y down).
std::vector<SDL_Vertex> Rect() { return {V(2, 3, 0, 0), V(12, 3, 1, 0), V(12, 23, 1, 1), V(2, 23, 0, 1)}; }

struct PairCase {
  const char* what;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool isRect;
};

TEST(RectQuad, RecognisesOnlyTheTwoHalvesOfAnUprightRectangle) {
  auto skewed = Rect();
  skewed[2].position.x = 13;
  auto turned = Rect();  // a hair off upright: still the same pixels
  turned[0].position.x += 0.3f;
  turned[1].position.y -= 0.2f;
  auto twoColours = Rect();
  twoColours[1].color.a = 128;
  auto twisted = Rect();  // u follows y on one corner: the image would shear
  twisted[2].tex_coord = {0, 1};
  auto split = Rect();  // the same corners as separate vertices (masked or clipped batches)
  split.insert(split.end(), {split[0], split[2]});
  const PairCase cases[] = {
      {"split along one diagonal", Rect(), {0, 1, 2, 0, 2, 3}, true},
      {"split along the other diagonal", Rect(), {0, 1, 3, 1, 2, 3}, true},
      {"the halves listed in any order", Rect(), {2, 3, 0, 2, 0, 1}, true},
      {"duplicated corners", split, {0, 1, 2, 4, 5, 3}, true},
      {"halves sharing a side overlap", Rect(), {0, 1, 2, 0, 1, 3}, false},
      {"a corner off the rectangle", skewed, {0, 1, 2, 0, 2, 3}, false},
      {"corners a fraction of a pixel off", turned, {0, 1, 2, 0, 2, 3}, true},
      {"corners in two colours", twoColours, {0, 1, 2, 0, 2, 3}, false},
      {"texture coordinates across the axes", twisted, {0, 1, 2, 0, 2, 3}, false},
      {"the same triangle twice", Rect(), {0, 1, 2, 0, 1, 2}, false},
      {"a degenerate triangle", Rect(), {0, 0, 2, 0, 2, 3}, false},
  };
  for (const PairCase& c : cases)
    EXPECT_EQ(AsRectQuad(c.vertices.data(), c.indices.data()).has_value(), c.isRect) << c.what;
}

TEST(RectQuad, KeepsTheTextureCoordinatesAtTheCornersSoMirroringSurvives) {
  auto mirrored = Rect();
  for (auto& v : mirrored) v.tex_coord.x = 1 - v.tex_coord.x;
  std::vector<int> indices{0, 1, 2, 0, 2, 3};
  auto q = AsRectQuad(mirrored.data(), indices.data());
  ASSERT_TRUE(q);
  EXPECT_EQ(q->x0, 2);
  EXPECT_EQ(q->y1, 23);
  EXPECT_EQ(q->u0, 1);
  EXPECT_EQ(q->u1, 0);
  EXPECT_EQ(q->v0, 0);
  EXPECT_EQ(q->v1, 1);
}

TEST(RectQuad, CoversThePixelsWhoseCentresAreInside) {
  struct Case {
    float x0, x1;
    int first, count;
  } cases[] = {{2, 12, 2, 10}, {2.4f, 12.4f, 2, 10}, {2.6f, 12.6f, 3, 10}, {2.6f, 3.4f, 3, 0}, {-5.2f, 1.7f, -5, 7}};
  for (const Case& c : cases) {
    engine::internal::RectQuad q;
    q.x0 = c.x0;
    q.x1 = c.x1;
    q.y0 = c.x0;
    q.y1 = c.x1;
    SDL_Rect r = CoveredPixels(q);
    EXPECT_EQ(r.x, c.first) << c.x0;
    EXPECT_EQ(r.w, c.count) << c.x0;
    EXPECT_EQ(r.y, c.first) << c.x0;
    EXPECT_EQ(r.h, c.count) << c.x0;
  }
}

}  // namespace

namespace {

// A sprite's mesh over the 10 × 20 rectangle at (2, 3): its corners, then two points on its left and
// right sides joined by a sloped cut, as meshes fitted to an image split it.
std::vector<SDL_Vertex> CutRect() {
  auto v = Rect();
  v.insert(v.end(), {V(2, 15, 0, 0.6f), V(12, 9, 1, 0.3f)});
  return v;
}

TEST(RectQuad, RecognisesRunsOfTrianglesThatTileAnUprightRectangle) {
  auto warped = CutRect();  // the texture bent along the cut
  warped[5].tex_coord.y = 0.5f;
  auto missingCorner = CutRect();
  auto tinted = CutRect();
  tinted[4].color.g = 0;
  struct RunCase {
    const char* what;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool isRect;
    int texels = 0;  // the texture's size
  };
  const RunCase cases[] = {
      {"four triangles either side of a sloped cut", CutRect(), {0, 1, 5, 0, 5, 4, 4, 5, 2, 4, 2, 3}, true},
      {"the cut on whole texels", CutRect(), {0, 1, 5, 0, 5, 4, 4, 5, 2, 4, 2, 3}, true, 10},
      {"the cut between texels", CutRect(), {0, 1, 5, 0, 5, 4, 4, 5, 2, 4, 2, 3}, false, 4},
      {"the two halves of the rectangle", Rect(), {0, 1, 2, 0, 2, 3}, true},
      {"a corner cut off", missingCorner, {0, 1, 5, 0, 5, 4, 4, 5, 2}, false},
      {"texture coordinates bent along the cut", warped, {0, 1, 5, 0, 5, 4, 4, 5, 2, 4, 2, 3}, false},
      {"one vertex in another colour", tinted, {0, 1, 5, 0, 5, 4, 4, 5, 2, 4, 2, 3}, false},
      {"a single triangle", Rect(), {0, 1, 2}, false},
  };
  for (const RunCase& c : cases) {
    auto q =
        engine::internal::AsTiledRect(c.vertices.data(), c.indices.data(), int(c.indices.size()), c.texels, c.texels);
    EXPECT_EQ(q.has_value(), c.isRect) << c.what;
    if (q && c.isRect) {
      EXPECT_TRUE(q->x0 == 2 && q->x1 == 12 && q->y0 == 3 && q->y1 == 23 && q->u0 == 0 && q->v1 == 1) << c.what;
    }
  }
}

}  // namespace
