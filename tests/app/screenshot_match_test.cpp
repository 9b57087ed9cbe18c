// The game draws the same picture it always did: headless screenshots of the main menu and of the
// sandbox with characters, compared pixel by pixel with reference images the game wrote itself.
// To renew a reference after a change meant to alter the picture, run the same command line as Shoot()
// (see the run's log folder) and copy its screenshot over the file in tests/app/reference/.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/sandbox_run.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Picture Load(const fs::path& file) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return p;
  p.width = s->w;
  p.height = s->h;
  p.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(s->pixels) + y * s->pitch, s->w * 4,
                &p.rgba[static_cast<size_t>(y) * s->w * 4]);
  SDL_FreeSurface(s);
  return p;
}

int Difference(const Picture& a, size_t i, const Picture& b, size_t j) {
  int worst = 0;
  for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[j + c])));
  return worst;
}

// Pixels of actual that match no pixel of expected at the same place or one pixel away within the
// tolerance: edges may land a pixel apart where rounding differs, anything more is a changed picture.
size_t DifferentPixels(const Picture& expected, const Picture& actual, int tolerance) {
  size_t count = 0;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      size_t i = (static_cast<size_t>(y) * actual.width + x) * 4;
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy)
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          int ex = x + dx, ey = y + dy;
          if (ex < 0 || ey < 0 || ex >= expected.width || ey >= expected.height) continue;
          matched = Difference(actual, i, expected, (static_cast<size_t>(ey) * expected.width + ex) * 4) <= tolerance;
        }
      if (!matched) ++count;
    }
  return count;
}

struct ShotCase {
  const char* name;
  const char* script;  // under tests/app/scripts
  int frames;          // the screenshot is taken in the last one
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

class ScreenshotMatch : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ScreenshotMatch, DrawsTheReferencePicture) {
  const ShotCase& c = GetParam();
  fs::path exe = SandboxBinary();
  if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "no sandbox binary at " << exe;
  fs::path appDir = fs::path(__FILE__).parent_path();
  fs::path reference = appDir / "reference" / (std::string(c.name) + ".png");
  ASSERT_TRUE(fs::exists(reference)) << reference;
  SandboxRun run(std::string("shot_") + c.name);
  fs::path shot = run.dir / "shot.png";
  ASSERT_EQ(run.Play(exe, appDir / "scripts" / c.script, c.frames, "--screenshot '" + shot.string() + "'"), 0)
      << "see " << run.Log();
  Picture expected = Load(reference), actual = Load(shot);
  ASSERT_GT(expected.width, 0) << reference;
  ASSERT_EQ(actual.width, expected.width) << shot;
  ASSERT_EQ(actual.height, expected.height) << shot;
  size_t different = DifferentPixels(expected, actual, 32);
  size_t allowed = expected.rgba.size() / 4 / 500;  // nearest-texel choices along thin scaled lines
  EXPECT_LE(different, allowed) << "compare " << shot << " with " << reference;
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenshotMatch,
                         ::testing::Values(ShotCase{"main_menu", "menu_idle.txt", 30},
                                           ShotCase{"sandbox_characters", "team_flip_box_select.txt", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
