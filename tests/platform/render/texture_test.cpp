/*
 * Checks pixel data on its way from code or a PNG file to the drawn frame, along with the material
 * parser. Plain tests use Texture2D and Material alone; the RenderTest ones also draw frames or
 * load sprites through Resources. Written pixels stay in the texture's memory until Apply(), so a
 * frame drawn before it still shows the old ones. Resources looks paths up under one shared root,
 * so a test that changes the root has to put it back.
 */
#include <SDL_image.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/material.h"
#include "platform/serial/resource.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

TEST(Texture2D, PixelsReadBackBottomRowFirst) {
  Texture2D t(3, 2);
  t.SetPixel32(0, 0, {1, 2, 3, 4});
  t.SetPixel(2, 1, {1, 0, 0, 1});
  t.SetPixel32(5, 5, {9, 9, 9, 9});  // outside: ignored
  EXPECT_EQ(t.GetPixels32()[0], (Color32{1, 2, 3, 4}));
  // Rows are stored from the bottom up, three to a row here, so (2, 1) is index 1 * 3 + 2 = 5, the
  // last pixel. The float 1 has become 255.
  EXPECT_EQ(t.GetPixels32()[5], (Color32{255, 0, 0, 255}));
  EXPECT_EQ(t.GetPixel(2, 1), (Color{1, 0, 0, 1}));
  // Reads and writes treat the outside differently: a write there is dropped, while a read takes
  // the nearest edge pixel, here x = 0.
  EXPECT_EQ(t.GetPixel32(-4, 0), (Color32{1, 2, 3, 4}));  // clamped

  std::vector<Color32> pixels(6, Color32{7, 7, 7, 7});
  t.SetPixels32(pixels);
  EXPECT_EQ(t.GetPixels32(), pixels);
  // Five pixels for a 3 × 2 texture: the whole call is refused, with no partial fill.
  t.SetPixels32(std::vector<Color32>(5));  // wrong size: ignored
  EXPECT_EQ(t.GetPixels32(), pixels);
}

// Sizes above the cap are refused before any pixel memory is taken: in code, and from a PNG's header.
TEST(Texture2D, OversizedTexturesAndPngsAreRefused) {
  LogCapture log(LogType::Warning);
  // At four bytes a pixel this would need 40 GB. The refused texture is still an object that can
  // be asked for its size, which is 0.
  Texture2D huge(100'000, 100'000);
  EXPECT_EQ(huge.width(), 0);
  EXPECT_TRUE(huge.GetPixels32().empty());

  // The process id keeps test runs going on at the same time from sharing the file.
  const auto file = std::filesystem::temp_directory_path() / ("huge_" + std::to_string(::getpid()) + ".png");
  // A PNG signature and an IHDR chunk claiming 65536 × 65536 pixels, then nothing.
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                  1,    0,   0,   0,   1,    0,    0,    8,    6, 0, 0, 0,  0,   0,   0,   0};
  // The length is passed because the header holds zero bytes. The temporary stream closes at the
  // end of the statement, so the bytes are on disk before LoadFile opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
  EXPECT_EQ(Texture2D::LoadFile(file.string()), nullptr);
  EXPECT_TRUE(log.Contains("larger than 8192"));
  // Opening without append drops the earlier header, so this load fails on the signature and logs
  // a different reason.
  std::ofstream(file, std::ios::binary) << "GIF89a not a png";
  EXPECT_EQ(Texture2D::LoadFile(file.string()), nullptr);
  EXPECT_TRUE(log.Contains("not a PNG"));
  std::filesystem::remove(file);
}

TEST_F(RenderTest, ApplyReuploadsWrittenPixels) {
  Camera* cam = MakeCamera(1);
  SpriteRenderer* r = MakeSprite({0, 0}, 1, {255, 0, 0, 255});
  EXPECT_EQ(PixelAt(Frame(), cam, {0, 0}), (Color32{255, 0, 0, 255}));
  Texture2D& tex = *r->sprite->texture;
  // Sized from the texture itself, since SetPixels32 ignores a vector of the wrong length.
  std::vector<Color32> green(tex.GetPixels32().size(), Color32{0, 255, 0, 255});
  tex.SetPixels32(green);
  EXPECT_EQ(PixelAt(Frame(), cam, {0, 0}), (Color32{255, 0, 0, 255}));  // not applied yet
  tex.Apply();
  EXPECT_EQ(PixelAt(Frame(), cam, {0, 0}), (Color32{0, 255, 0, 255}));
}

TEST_F(RenderTest, MissingSpriteLogsOnceAndLoadsAPlaceholder) {
  LogCapture log;
  auto a = Resources::Load<Sprite>("Sprites/NoSuchSprite");
  auto b = Resources::Load<Sprite>("Sprites/NoSuchSprite");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isPlaceholder);
  // Both loads share one placeholder object, and the single log line covers the two of them.
  EXPECT_EQ(a, b);
  EXPECT_EQ(log.lines.size(), 1u);
  Camera* cam = MakeCamera(1);
  auto* g = new GameObject("missing");
  g->AddComponent<SpriteRenderer>()->sprite = a;
  EXPECT_EQ(PixelAt(Frame(), cam, {0, 0}), (Color32{255, 0, 255, 255}));
}

TEST(Material, ParsesJsonAndRejectsMalformed) {
  // The text value under "bad" is left out without failing the material, and the colour given as
  // three numbers gets an alpha of 1.
  auto m = Material::FromJsonText(R"({"floats": {"_PoisonFade": 0.5, "bad": "x"}, "colors": {"_Color": [1, 0, 0]},
                                     "blend": "additive"})",
                                  "test");
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->GetFloat("_PoisonFade"), 0.5f);
  EXPECT_FALSE(m->HasProperty("bad"));
  EXPECT_EQ(m->color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m->blend, BlendMode::Additive);
  LogCapture log;
  EXPECT_EQ(Material::FromJsonText("{not json", "broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken"));
}

// A PNG with settings beside it, under a temporary resource root: top image row is the highest y.
TEST_F(RenderTest, SpriteLoadsFromPngWithSettings) {
  std::string root = testing::TempDir() + "render_resources";
  std::filesystem::create_directories(root + "/Sprites");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Color32*>(s->pixels);
  for (int i = 0; i < 4; ++i) px[i] = {255, 0, 0, 255};  // first (top) row red
  // The second row starts pitch bytes into the surface, which may be more than 4 pixels × 4 bytes,
  // so the step is made on a byte pointer.
  for (int i = 0; i < 4; ++i)
    reinterpret_cast<Color32*>(static_cast<uint8_t*>(s->pixels) + s->pitch)[i] = {0, 0, 255, 255};
  ASSERT_EQ(IMG_SavePNG(s, (root + "/Sprites/Strip.png").c_str()), 0);
  SDL_FreeSurface(s);
  std::ofstream(root + "/Sprites/Strip.sprite.json") << R"({"pivot": [0, 0], "pixelsPerUnit": 2})";

  std::string oldRoot = Resources::Root();
  Resources::SetRoot(root);
  auto sprite = Resources::Load<Sprite>("Sprites/Strip");
  // Put back before the assertion below, which would otherwise leave the function with later tests
  // reading from this folder.
  Resources::SetRoot(oldRoot);
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isPlaceholder);
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 4, 2}));
  EXPECT_EQ(sprite->pivot, (Vec2{0, 0}));
  // 4 × 2 pixels at 2 pixels per unit measure 2 × 1 units.
  EXPECT_EQ(sprite->bounds().size(), (Vec2{2, 1}));
  EXPECT_EQ(sprite->texture->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(sprite->texture->GetPixel32(0, 0), (Color32{0, 0, 255, 255}));
}
