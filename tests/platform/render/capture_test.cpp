/*
 * Draws small scenes and compares single pixels, or counts of them, with the expected colours.
 * World positions are turned into pixels through the camera, so the checks hold for the fixture's
 * frame size. The tests cover draw order, texture placement, view scaling, point conversion,
 * render textures, materials, masks and screenshots. Loops that build a scene per row reset the
 * engine at the end of each row, so sprites and cameras do not pile up; the layer list is put back
 * by hand.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/layers.h"
#include "platform/render/material.h"
#include "platform/render/sprite_mask.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
}

// Two overlapping sprites: the one drawn later wins where they overlap.
TEST_F(RenderTest, SortingDecidesWhichSpriteIsOnTop) {
  // Layers are listed back to front, so any sprite in Front covers those in Default whatever their
  // order values.
  SortingLayer::SetLayers({"Default", "Front"});
  struct Case {
    const char* name;
    std::string redLayer;
    int redOrder, greenOrder;
    float redZ, greenZ;
    Color32 expected;
  };
  // Red is created first, so with everything equal green ends up on top. That makes the farther-z
  // row meaningful: there red wins although it is the older sprite.
  const Case cases[] = {
      {"order wins", "Default", 1, 0, 0, 0, kRed},
      {"lower order is behind", "Default", -1, 0, 0, 0, kGreen},
      {"layer beats order", "Front", -5, 10, 0, 0, kRed},
      {"same order: farther z is behind", "Default", 0, 0, 0, 1, kRed},
      {"same order and z: created later on top", "Default", 0, 0, 0, 0, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(1);
    SpriteRenderer* red = MakeSprite({0, 0}, 1, kRed, c.redOrder);
    red->sortingLayerName = c.redLayer;
    red->transform()->SetPosition({0, 0, c.redZ});
    SpriteRenderer* green = MakeSprite({0.25f, 0}, 1, kGreen, c.greenOrder);
    green->transform()->SetPosition({0.25f, 0, c.greenZ});
    auto pixels = Frame();
    // Red spans x -0.5 to 0.5 and green -0.25 to 0.75, so x = 0.1 lies in both. The other points
    // lie in one sprite or in neither.
    EXPECT_EQ(PixelAt(pixels, cam, {0.1f, 0}), c.expected);
    EXPECT_EQ(PixelAt(pixels, cam, {-0.4f, 0}), kRed);    // red only
    EXPECT_EQ(PixelAt(pixels, cam, {0.65f, 0}), kGreen);  // green only
    EXPECT_EQ(PixelAt(pixels, cam, {-0.9f, 0.9f}), kBlack);
    Engine::Reset();
  }
  // The layer list was changed for this test and is restored for those that run later.
  SortingLayer::SetLayers({"Default"});
}

// A textured sprite far larger than the view, reaching past it on every side, keeps its texture in place
// (a tiled layer zoomed in): the colour edge at u = 0.9 shows where it belongs, within one texel, and the
// pieces it is cut into leave no gap.
TEST_F(RenderTest, ASpriteReachingFarPastTheViewKeepsItsTextureInPlace) {
  Camera* cam = MakeCamera(1);
  auto texture = std::make_shared<Texture2D>(100, 10);
  std::vector<Color32> pixels(100 * 10);
  for (int i = 0; i < 100 * 10; ++i) pixels[i] = i % 100 < 90 ? kRed : kGreen;
  texture->SetPixels32(pixels);
  // Point filtering keeps texels pure red or green. Blended colours at the edge would match
  // neither in the exact comparisons below.
  texture->filterMode = FilterMode::Point;
  texture->Apply();
  auto* g = new GameObject("layer");
  g->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture, {0, 0, 100, 10});  // 1 × 0.1 units
  const float edge = cam->WorldToScreenPoint({0.3f, 0}).x;
  for (float width : {10.f, 40.f, 400.f}) {
    SCOPED_TRACE(width);
    // The edge at world x 0.3; the sprite reaches 0.9 × width to the left and 12 units up and down.
    g->transform()->SetPosition({0.3f - 0.4f * width, 0});
    g->transform()->SetLocalScale({width, 240, 1});
    auto frame = Frame();
    // One texel is width / 100 world units, measured here in screen pixels. It grows with the
    // width, and so does the error allowed below.
    const float texel = cam->WorldToScreenPoint({width / 100, 0}).x - cam->WorldToScreenPoint({0, 0}).x;
    int background = 0;  // the sprite covers the view up to its right end: no crack shows black
    // The sprite ends 0.1 × width right of the colour edge, which for small widths may fall inside
    // the view. The loop stops before the column containing that end, as it may be partly covered.
    const float end = cam->WorldToScreenPoint({0.3f + 0.1f * width, 0}).x;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth && x + 1 < end; ++x)
        background += frame[static_cast<size_t>(y) * kWidth + x] == kBlack;
    EXPECT_EQ(background, 0);
    for (int y : {2, kHeight / 2, kHeight - 3}) {
      // The value kWidth means that no green pixel has been found yet; it also ends the search
      // once a column is stored.
      int firstGreen = kWidth;
      for (int x = 0; x < kWidth && firstGreen == kWidth; ++x)
        if (frame[static_cast<size_t>(y) * kWidth + x] == kGreen) firstGreen = x;
      EXPECT_NEAR(firstGreen, edge, texel + 1) << "row " << y;
      EXPECT_EQ(frame[static_cast<size_t>(y) * kWidth], kRed) << "row " << y;
    }
  }
}

// orthographicSize is half the view height: a 1-unit sprite covers 1/(2·size) of the height.
TEST_F(RenderTest, CameraSizeScalesTheView) {
  for (float size : {0.5f, 1.f, 2.f}) {
    SCOPED_TRACE(size);
    MakeCamera(size, {0, 0, 1, 1});
    MakeSprite({0, 0}, 1, kRed);
    auto pixels = Frame();
    int covered = 0;
    // Counting red down the middle column measures the sprite's height in pixels. At size 0.5 it
    // fills the column, at 1 half of it, at 2 a quarter.
    for (int y = 0; y < kHeight; ++y) covered += pixels[static_cast<size_t>(y) * kWidth + kWidth / 2] == kRed;
    EXPECT_NEAR(covered, std::min<float>(kHeight, kHeight / (2 * size)), 1.5f);
    Engine::Reset();
  }
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTrip) {
  Camera* cam = MakeCamera(3);
  cam->transform()->SetPosition({2, -1, -10});
  EXPECT_EQ(Camera::main(), cam);
  Vec3 centre = cam->WorldToScreenPoint({2, -1, 0});
  EXPECT_NEAR(centre.x, kWidth / 2.f, 1e-3);
  EXPECT_NEAR(centre.y, kHeight / 2.f, 1e-3);
  Vec3 topRight = cam->ViewportToWorldPoint({1, 1, 0});
  // The view reaches 3 units up from the camera's y = -1, giving 2, and 3 × aspect to the right of
  // x = 2.
  EXPECT_NEAR(topRight.x, 2 + 3 * cam->aspect(), 1e-4);
  EXPECT_NEAR(topRight.y, 2, 1e-4);
  // Turning the camera makes the round trip depend on rotation as well as on offset and scale.
  cam->transform()->SetRotation(30);
  for (Vec2 p : {Vec2{0, 0}, Vec2{5, -3}, Vec2{-2, 4}}) {
    Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
}

// A 256×256 capture: the right size, bottom row first.
TEST_F(RenderTest, RenderTextureCaptureIsBottomRowFirst) {
  Camera* cam = MakeCamera(1, {0, 0, 1, 1});
  cam->targetTexture = std::make_shared<RenderTexture>(256, 256);
  MakeSprite({0, 0.5f}, 1, kRed);  // covers the upper half only
  Frames(1);
  auto pixels = cam->targetTexture->ReadPixels();
  ASSERT_EQ(pixels.size(), 256u * 256u);
  // Index 128 is column 128 of row 0. Blue there means the first row is the bottom one, since the
  // red sprite fills the upper half.
  EXPECT_EQ(pixels[128], kBlue);             // bottom row, middle
  EXPECT_EQ(pixels[255 * 256 + 128], kRed);  // top row, middle
  auto copy = cam->targetTexture->ToTexture2D();
  // The texture copy keeps the same direction: y = 250 is near the top.
  EXPECT_EQ(copy->GetPixel32(128, 250), kRed);
}

TEST_F(RenderTest, CameraRenderDrawsOnDemandIntoItsTexture) {
  Camera* cam = MakeCamera(1, {0, 1, 0, 1});
  cam->SetEnabled(false);  // not part of the frame; thumbnails call Render themselves
  cam->targetTexture = std::make_shared<RenderTexture>(32, 32);
  // No frame is run here, so the green background can only come from this call.
  cam->Render();
  auto pixels = cam->targetTexture->ReadPixels();
  ASSERT_EQ(pixels.size(), 32u * 32u);
  EXPECT_EQ(pixels[16 * 32 + 16], kGreen);
}

TEST_F(RenderTest, MaterialLookTintsAndFades) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*setup)(Material&);
    Color32 expected;
  };
  const Case cases[] = {
      {"tint",
       [](Material& m) {
         m.SetColor("_Color", {1, 0, 0, 1});
       },
       kRed},
      {"dissolved away", [](Material& m) { m.SetFloat("_FullAlphaDissolveFade", 0); }, kBlack},
      {"custom fade out", [](Material& m) { m.SetFloat("_CustomFadeAlpha", 0); }, kBlack},
      {"no parameters", [](Material&) {}, Color32{255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(1);
    SpriteRenderer* r = MakeSprite({0, 0}, 1, {255, 255, 255, 255});
    c.setup(*r->material());
    EXPECT_EQ(PixelAt(Frame(), cam, {0, 0}), c.expected);
    Engine::Reset();
  }
}

TEST_F(RenderTest, RendererMaterialIsOwnCopyOfShared) {
  auto shared = std::make_shared<Material>();
  SpriteRenderer* a = MakeSprite({0, 0}, 1, kRed);
  SpriteRenderer* b = MakeSprite({0, 0}, 1, kRed);
  a->sharedMaterial = b->sharedMaterial = shared;
  // Writing through material() changes the copy belonging to a. Neither the shared material nor
  // the copy made for b may see the property.
  a->material()->SetFloat("_PoisonFade", 1);
  EXPECT_FALSE(shared->HasProperty("_PoisonFade"));
  EXPECT_FALSE(b->material()->HasProperty("_PoisonFade"));
  // Asking again returns the same copy; a fresh one on each call would lose what was set before.
  EXPECT_EQ(a->material(), a->material());
}

TEST_F(RenderTest, SpriteMaskClipsInsideAndOutside) {
  Camera* cam = MakeCamera(1);
  auto* maskObj = new GameObject("mask");
  auto* mask = maskObj->AddComponent<SpriteMask>();
  // At 100 pixels per unit the mask is 0.5 wide and 2 high. Its pivot is the middle of its left
  // edge, so it covers x 0 to 0.5 over the full view height.
  mask->sprite = Sprite::Create(Texture2D::Solid(50, 200, kBlack), {0, 0, 50, 200}, {0, 0.5f});  // x 0..0.5
  SpriteRenderer* inside = MakeSprite({0, 0.4f}, 0.6f, kRed);
  inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  SpriteRenderer* outside = MakeSprite({0, -0.4f}, 0.6f, kGreen);
  outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  auto pixels = Frame();
  // Both sprites span x -0.3 to 0.3, so each has a part on either side of the mask's edge at x =
  // 0. The two interactions must keep opposite parts.
  EXPECT_EQ(PixelAt(pixels, cam, {0.2f, 0.4f}), kRed);
  EXPECT_EQ(PixelAt(pixels, cam, {-0.2f, 0.4f}), kBlack);
  EXPECT_EQ(PixelAt(pixels, cam, {0.2f, -0.4f}), kBlack);
  EXPECT_EQ(PixelAt(pixels, cam, {-0.2f, -0.4f}), kGreen);
}

TEST_F(RenderTest, ScreenshotIsAReadablePng) {
  MakeCamera(1, {0, 0, 1, 1});
  MakeSprite({0, 0}, 0.5f, kRed);
  Frames(1);
  std::string file = testing::TempDir() + "render_shot.png";
  ASSERT_TRUE(RenderSystem::SaveScreenshotNow(file));
  SDL_Surface* s = IMG_Load(file.c_str());
  // IMG_Load returns null when the file cannot be decoded, so the test stops here before reading
  // the surface.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, kWidth);
  EXPECT_EQ(s->h, kHeight);
  auto tex = Texture2D::FromSurface(s);
  SDL_FreeSurface(s);
  // The small sprite covers the centre and leaves the corner to the blue background.
  EXPECT_EQ(tex->GetPixel32(kWidth / 2, kHeight / 2), kRed);
  EXPECT_EQ(tex->GetPixel32(1, 1), kBlue);
  std::remove(file.c_str());
}
