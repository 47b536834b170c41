// The SDL renderer drawn off-screen (and once through a window of the offscreen video driver):
// screenshots of known draw lists read back at chosen pixels, the sprite and text caches, and
// bad input (unwritable screenshot paths, missing and broken sprites).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/LibraryLeaks.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/render/DrawItems.h"
#include "tests/platform/TestProcesses.h"

// SDL_image 2.6's SVG loader loses a few bytes on some documents; not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:IMG_LoadSizedSVG_RW\n"; }

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = (fs::path(SCRUBIN_SOURCE_DIR) / "tests/render/fixtures").string();

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// Pixels of a PNG written by saveScreenshot, addressed like the draw list (origin bottom left).
class Shot {
 public:
  explicit Shot(const std::string& path) : surface_(IMG_Load(path.c_str())) {
    if (surface_) converted_ = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
  }
  ~Shot() {
    if (converted_) SDL_FreeSurface(converted_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return converted_ != nullptr; }
  int w() const { return converted_->w; }
  int h() const { return converted_->h; }
  Rgba at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(converted_->pixels) + (h() - 1 - y) * converted_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_;
  SDL_Surface* converted_ = nullptr;
};

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 12) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

// Pixels of two screenshots that differ by more than `tolerance` in any channel.
int differingPixels(const Shot& a, const Shot& b, int tolerance = 0) {
  int n = 0;
  for (int y = 0; y < a.h(); ++y)
    for (int x = 0; x < a.w(); ++x) {
      Rgba p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance) ++n;
    }
  return n;
}

using test_items::image;

// The rect turned by `deg` counter-clockwise about its centre.
DrawItem rotated(DrawItem item, float deg) {
  Vec2 c = item.center();
  float r = deg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  for (Vec2& p : item.corners) {
    Vec2 d = p - c;
    p = c + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
  }
  item.rotationDeg = deg;
  return item;
}

DrawItem filled(DrawItem item, FillMethod method, float amount, int origin = 0, bool clockwise = true) {
  item.fillMethod = method;
  item.fillAmount = amount;
  item.fillOrigin = origin;
  item.fillClockwise = clockwise;
  return item;
}

DrawItem text(float x, float y, float w, float h, std::string s, float sizePx, Color color = {}) {
  DrawItem item = image(x, y, w, h);
  item.kind = DrawKind::Text;
  item.text = std::move(s);
  item.fontSizePx = sizePx;
  item.color = color;
  return item;
}

DrawItem line(Vec2 from, Vec2 to, float width, Color color) {
  DrawItem item;
  item.kind = DrawKind::Line;
  item.from = from;
  item.to = to;
  item.widthPx = width;
  item.color = color;
  return item;
}

// SDL keeps per-thread error state until it quits.
class SdlQuitAtExit : public ::testing::Environment {
 public:
  void TearDown() override { SDL_Quit(); }
};
const auto* const kSdlQuit = ::testing::AddGlobalTestEnvironment(new SdlQuitAtExit);

const Color kBackground{0.1f, 0.1f, 0.3f, 1};
const Rgba kBg{26, 26, 77};
const Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("render_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    renderer_ = make(320, 200);
    ASSERT_TRUE(renderer_);
  }
  void TearDown() override {
    renderer_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::unique_ptr<SdlRenderer> make(int w, int h, SdlRenderer::Options options = {}) {
    options.resourcesRoot = kFixtures;
    std::string error;
    auto r = SdlRenderer::createOffscreen(w, h, options, &error);
    EXPECT_TRUE(r) << error;
    return r;
  }
  void frame(const std::vector<DrawItem>& items) {
    DrawList list;
    list.screenSize = renderer_->outputSize();
    list.items = items;
    renderer_->beginFrame(kBackground);
    renderer_->draw(list);
    renderer_->endFrame();
  }
  std::unique_ptr<Shot> shoot(SdlRenderer& r) {
    std::string path = (dir_ / "shot.png").string(), error;
    EXPECT_TRUE(r.saveScreenshot(path, &error)) << error;
    auto shot = std::make_unique<Shot>(path);
    EXPECT_TRUE(shot->ok()) << IMG_GetError();
    return shot;
  }

  fs::path dir_;
  std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, ScreenshotShowsImagesFillsTextAndLines) {
  frame({
      image(10, 10, 40, 40, "quadrants"),                                        // orientation
      image(60, 10, 40, 40, "", {0, 1, 0, 1}),                                   // plain colour
      image(110, 10, 40, 40, "square", {1, 1, 1, 0.5f}),                         // alpha
      image(160, 10, 40, 40, "square", {0, 0, 1, 1}),                            // tint
      filled(image(210, 10, 40, 40, "square"), FillMethod::Horizontal, 0.5f),    // left half
      filled(image(260, 10, 40, 40, "square"), FillMethod::Vertical, 0.25f, 1),  // top quarter
      // From the top, clockwise, a quarter turn: the top-right quadrant only.
      filled(image(10, 60, 40, 40, "square", {1, 0, 0, 1}), FillMethod::Radial360, 0.25f, 2),
      // A 60×10 bar stood upright by a quarter turn.
      rotated(image(60, 75, 60, 10, "square", {1, 1, 0, 1}), 90),
      // An opaque sprite turned by 45°: its box's corners must keep what is under them.
      rotated(image(240, 60, 30, 30, "square", {0, 1, 0, 1}), 45),
      line({130, 80}, {200, 80}, 4, {1, 0, 1, 1}),
      text(10, 110, 300, 60, "Scrub up", 40, {1, 1, 1, 1}),
  });
  auto shot = shoot(*renderer_);
  ASSERT_TRUE(shot->ok());
  ASSERT_EQ(shot->w(), 320);
  ASSERT_EQ(shot->h(), 200);

  struct Probe {
    const char* what;
    int x, y;
    Rgba want;
  } probes[] = {
      {"background", 2, 2, kBg},
      {"sprite bottom-left", 20, 20, kBlue},  // SVG y runs down: its top rows are at the top
      {"sprite bottom-right", 40, 20, kWhite},
      {"sprite top-left", 20, 40, kRed},
      {"sprite top-right", 40, 40, kGreen},
      {"plain rect", 80, 30, kGreen},
      {"half alpha", 130, 30, {140, 140, 166}},
      {"tinted", 180, 30, kBlue},
      {"horizontal fill, inside", 220, 30, kWhite},
      {"horizontal fill, outside", 240, 30, kBg},
      {"vertical fill from the top, inside", 280, 45, kWhite},
      {"vertical fill from the top, outside", 280, 30, kBg},
      {"radial fill, top-right quadrant", 40, 90, kRed},
      {"radial fill, top-left quadrant", 20, 90, kBg},
      {"radial fill, bottom-right quadrant", 40, 70, kBg},
      {"rotated bar, above its centre", 90, 100, {255, 255, 0}},
      {"rotated bar, beside its centre", 110, 80, kBg},
      {"turned opaque square, centre", 255, 75, kGreen},
      {"turned opaque square, its box's corner", 242, 62, kBg},
      {"line", 165, 80, {255, 0, 255}},
      {"beside the line", 165, 86, kBg},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(shot->at(p.x, p.y), p.want)) << p.what;

  // Text: white glyph pixels in the upper part of its rect (upper-left alignment), none below.
  int bright = 0, brightBelow = 0;
  for (int y = 110; y < 170; ++y)
    for (int x = 10; x < 310; ++x) {
      Rgba c = shot->at(x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++(y < 120 ? brightBelow : bright);
    }
  EXPECT_GT(bright, 300);
  EXPECT_EQ(brightBelow, 0);
}

TEST_F(SdlRendererTest, AStraightFillShowsTheUnfilledSpriteUpToItsEdge) {
  // A fill of f shows the very pixels the unfilled sprite has inside the shown band (here a clip
  // of it), and nothing beyond: a fill of 1 is the sprite, a fill of 0 is nothing.
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Rect band;  // the shown part of the 40×40 sprite at (10, 10), origin bottom left
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {10, 10, 10, 40}},  // from the left
      {FillMethod::Horizontal, 1, 0.7f, {22, 10, 28, 40}},   // from the right
      {FillMethod::Vertical, 0, 0.5f, {10, 10, 40, 20}},     // from the bottom
      {FillMethod::Vertical, 1, 0.25f, {10, 40, 40, 10}},    // from the top
      {FillMethod::Horizontal, 0, 1, {10, 10, 40, 40}},     {FillMethod::Vertical, 1, 0, {10, 10, 0, 0}},
  };
  auto other = make(320, 200);
  ASSERT_TRUE(other);
  for (const Case& c : cases) {
    for (Color tint : {Color{1, 1, 1, 1}, Color{1, 0.5f, 1, 0.6f}}) {
      frame({image(0, 0, 320, 200, "square", {0.2f, 0.6f, 0.2f, 1}),
             filled(image(10, 10, 40, 40, "quadrants", tint), c.method, c.amount, c.origin)});
      auto fill = shoot(*renderer_);
      std::swap(renderer_, other);
      DrawItem band = image(10, 10, 40, 40, "quadrants", tint);
      band.clipped = true;
      band.clip = c.band;
      frame({image(0, 0, 320, 200, "square", {0.2f, 0.6f, 0.2f, 1}), band});
      auto clip = shoot(*renderer_);
      std::swap(renderer_, other);
      ASSERT_TRUE(fill->ok() && clip->ok());
      EXPECT_EQ(differingPixels(*fill, *clip), 0) << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                                  << " amount " << c.amount << " alpha " << tint.a;
    }
  }
}

TEST_F(SdlRendererTest, PreserveAspectAndClipping) {
  DrawItem aspect = image(10, 10, 120, 40, "badge");  // a 2:1 sprite fitted into a 3:1 rect
  aspect.preserveAspect = true;
  DrawItem clipped = image(150, 10, 60, 60, "square", {0, 1, 0, 1});
  clipped.clipped = true;
  clipped.clip = {150, 10, 30, 60};
  frame({aspect, clipped});
  auto shot = shoot(*renderer_);
  ASSERT_TRUE(shot->ok());
  EXPECT_TRUE(near(shot->at(15, 30), kBg)) << "left of the fitted sprite";
  EXPECT_TRUE(near(shot->at(40, 30), kRed));
  EXPECT_TRUE(near(shot->at(100, 30), kGreen));
  EXPECT_TRUE(near(shot->at(125, 30), kBg)) << "right of the fitted sprite";
  EXPECT_TRUE(near(shot->at(160, 40), kGreen)) << "inside the clip";
  EXPECT_TRUE(near(shot->at(195, 40), kBg)) << "outside the clip";
}

TEST_F(SdlRendererTest, SpritesAreRasterisedOncePerSize) {
  for (int i = 0; i < 3; ++i) frame({image(10, 10, 40, 40, "square"), image(60, 10, 40, 40, "square")});
  EXPECT_EQ(renderer_->stats().rasterisations, 1u);
  EXPECT_EQ(renderer_->stats().images, 6u);

  frame({image(10, 10, 80, 80, "square")});  // the window grew: a sharper raster
  EXPECT_EQ(renderer_->stats().rasterisations, 2u);
  frame({image(10, 10, 40, 40, "square"), image(10, 10, 80, 80, "square")});
  EXPECT_EQ(renderer_->stats().rasterisations, 2u);
  EXPECT_EQ(renderer_->stats().cachedSprites, 2u);

  // Sizes within one raster step share a raster.
  frame({image(10, 10, 39, 39, "square")});
  EXPECT_EQ(renderer_->stats().rasterisations, 2u);

  frame({image(10, 10, 40, 40, "square")});
  renderer_->releaseUnused();  // the 80 px raster has not been used for two frames
  EXPECT_EQ(renderer_->stats().cachedSprites, 1u);
  frame({});
  frame({});
  renderer_->releaseUnused();
  EXPECT_EQ(renderer_->stats().cachedSprites, 0u);
  frame({image(10, 10, 40, 40, "square")});
  EXPECT_EQ(renderer_->stats().rasterisations, 3u) << "released sprites are made again";
}

TEST_F(SdlRendererTest, ALowerSpriteScaleRasterisesWithLessDetailAtTheDrawnSize) {
  frame({image(10, 10, 80, 80, "quadrants")});
  auto sharp = shoot(*renderer_);
  renderer_->setSpriteScale(0.5f);
  frame({image(10, 10, 80, 80, "quadrants")});
  EXPECT_EQ(renderer_->stats().rasterisations, 2u) << "a raster of its own for the lower detail";
  EXPECT_EQ(renderer_->stats().spriteBytes, 2u * 80 * 80 * 4) << "both at the drawn size, so copied unscaled";
  auto soft = shoot(*renderer_);
  ASSERT_TRUE(sharp->ok() && soft->ok());
  EXPECT_FALSE(near(soft->at(85, 85), kBg)) << "the raster fills the whole rect";
  EXPECT_TRUE(near(soft->at(95, 95), kBg));
  EXPECT_LT(differingPixels(*sharp, *soft, 40), 80 * 4) << "the same picture, softer only along its edges";
  frame({image(10, 10, 80, 80, "quadrants")});
  EXPECT_EQ(renderer_->stats().rasterisations, 2u) << "and kept";
}

TEST_F(SdlRendererTest, APulsingSpriteIsDrawnFromARasterWithRoomRatherThanOnePerStep) {
  // A button breathing between 100 and 124 px, four times over: a raster per 4 px step would be
  // seven; one with room to grow serves the steps after the first.
  for (int cycle = 0; cycle < 4; ++cycle)
    for (int i = 0; i <= 24; ++i) {
      float side = 100 + static_cast<float>(cycle % 2 ? 24 - i : i);
      frame({image(10, 10, side, side, "square"), image(200, 10, 60, 60, "badge"), image(200, 100, 64, 64, "badge")});
    }
  EXPECT_LE(renderer_->stats().rasterisations, 5u) << "the square's few rasters and the two badges";
  // Held at one size, it gets a raster of that size again (drawn unscaled, sharp).
  uint64_t before = renderer_->stats().rasterisations;
  for (int i = 0; i < 40; ++i) frame({image(10, 10, 110, 110, "square")});
  EXPECT_EQ(renderer_->stats().rasterisations, before + 1);
}

TEST_F(SdlRendererTest, ASpriteGrowingWhileTheScreenIsHeldGetsARasterWithRoom) {
  // A popup opening: it grows every tick while its rasters are being made, so the window holds
  // its last picture and the ticks only ask (prepare) without drawing. Each size asked must not
  // start a raster of its own.
  for (int tick = 0; tick <= 30; ++tick) {
    DrawList list;
    list.screenSize = renderer_->outputSize();
    const float side = 60 + 2.0f * static_cast<float>(tick);
    list.items = {image(10, 10, side, side, "square")};
    renderer_->prepare(list);
  }
  frame({image(10, 10, 120, 120, "square")});
  EXPECT_LE(renderer_->stats().cachedSprites, 5u) << "one per 4 px step would be sixteen";
}

TEST_F(SdlRendererTest, TypedTextIsRenderedOnceAndShownUpToWhatIsTyped) {
  const std::string whole = "Scrub up and\nwash hands";
  auto typed = [&](size_t n) {
    DrawItem t = text(10, 100, 300, 80, whole.substr(0, n), 28, {1, 1, 1, 1});
    t.typingTowards = whole;
    return t;
  };
  frame({text(10, 100, 300, 80, whole, 28, {1, 1, 1, 1})});
  auto done = shoot(*renderer_);
  const uint64_t renders = renderer_->stats().textRenders;
  for (size_t n = 1; n <= whole.size(); ++n) frame({typed(n)});
  EXPECT_EQ(renderer_->stats().textRenders, renders) << "no letter renders the text again";
  auto end = shoot(*renderer_);
  ASSERT_TRUE(done->ok() && end->ok());
  EXPECT_EQ(differingPixels(*done, *end), 0) << "typed to the end, it is the whole text";

  frame({typed(5)});  // "Scrub": the first word only, the second line not yet
  auto part = shoot(*renderer_);
  ASSERT_TRUE(part->ok());
  int inWord = 0, beyond = 0, secondLine = 0;
  for (int y = 100; y < 180; ++y)
    for (int x = 10; x < 310; ++x) {
      bool ink = !near(part->at(x, y), kBg, 30);
      EXPECT_TRUE(!ink || near(part->at(x, y), done->at(x, y), 2)) << "where it shows, as the whole text";
      if (!ink) continue;
      if (y < 140)
        ++secondLine;
      else if (x < 90)
        ++inWord;
      else
        ++beyond;
    }
  EXPECT_GT(inWord, 20);
  EXPECT_EQ(beyond, 0) << "nothing past the typed word";
  EXPECT_EQ(secondLine, 0);
}

TEST_F(SdlRendererTest, PngSpritesAreDecodedOnceAndScaled) {
  SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(png);
  SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(png, (dir_ / "dot.png").c_str()), 0);
  SDL_FreeSurface(png);

  SdlRenderer::Options options;
  options.resourcesRoot = dir_.string();
  std::string error;
  auto r = SdlRenderer::createOffscreen(100, 100, options, &error);
  ASSERT_TRUE(r) << error;
  for (float size : {20.0f, 60.0f, 60.0f}) {
    DrawList list{{100, 100}, {image(10, 10, size, size, "dot")}};
    r->beginFrame(kBackground);
    r->draw(list);
    r->endFrame();
  }
  EXPECT_EQ(r->stats().rasterisations, 1u);
  auto shot = shoot(*r);
  ASSERT_TRUE(shot->ok());
  EXPECT_TRUE(near(shot->at(60, 60), kRed));
  EXPECT_TRUE(near(shot->at(80, 80), kBg));
}

TEST_F(SdlRendererTest, GeneratedFramesShowTheirEffect) {
  ScopedLogCapture log;
  frame({image(10, 10, 40, 40, "quadrants.frames#0"), image(60, 10, 40, 40, "quadrants.frames#1"),
         image(110, 10, 40, 40, "quadrants.frames#2"), image(160, 10, 40, 40, "fading.frames#0"),
         image(210, 10, 40, 40, "fading.frames#1"), image(260, 10, 40, 40, "quadrants.frames#7")});
  auto shot = shoot(*renderer_);
  ASSERT_TRUE(shot->ok());
  struct Probe {
    const char* what;
    int x, y;
    Rgba want;
  } probes[] = {
      {"reveal, first frame: nothing yet", 20, 20, kBg},       {"reveal, half: left half shown", 70, 20, kBlue},
      {"reveal, half: right half not yet", 90, 20, kBg},       {"reveal, last frame: all of it", 140, 20, kWhite},
      {"reversed fade, first frame: opaque", 180, 30, kWhite}, {"reversed fade, last frame: gone", 230, 30, kBg},
      {"a frame past the end draws nothing", 280, 30, kBg},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(shot->at(p.x, p.y), p.want)) << p.what;
  EXPECT_EQ(log->count("frame 7 of a sequence of 3"), 1u);
}

TEST_F(SdlRendererTest, TurnedTextKeepsItsLinesAndIsSquashed) {
  // 300 px wide laid out, shown half as wide: one line, all of it inside the 150 px shown.
  DrawItem turned = text(10, 110, 150, 60, "Scrub up", 40, {1, 1, 1, 1});
  turned.squash = {0.5f, 1};
  DrawItem edgeOn = text(10, 10, 0, 60, "Scrub up", 40, {1, 1, 1, 1});
  edgeOn.squash = {0, 1};
  frame({turned, edgeOn});
  auto shot = shoot(*renderer_);
  ASSERT_TRUE(shot->ok());
  int bright = 0, belowFirstLine = 0, pastTheRect = 0, edgeOnPixels = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      Rgba c = shot->at(x, y);
      if (c.r < 200 || c.g < 200 || c.b < 200) continue;
      if (y < 100) {
        ++edgeOnPixels;
        continue;
      }
      ++bright;
      belowFirstLine += y < 120;
      pastTheRect += x > 161;
    }
  EXPECT_GT(bright, 100);
  EXPECT_EQ(belowFirstLine, 0) << "the text wrapped to a second line";
  EXPECT_EQ(pastTheRect, 0);
  EXPECT_EQ(edgeOnPixels, 0);
}

TEST_F(SdlRendererTest, TextTexturesAreCachedAcrossColourChanges) {
  frame({text(10, 10, 200, 50, "Incision", 24, {1, 1, 1, 1})});
  frame({text(10, 10, 200, 50, "Incision", 24, {1, 0, 0, 0.5f})});
  EXPECT_EQ(renderer_->stats().textRenders, 1u);
  frame({text(10, 10, 200, 50, "Incision", 32)});
  EXPECT_EQ(renderer_->stats().textRenders, 2u);
  EXPECT_EQ(renderer_->stats().cachedTexts, 2u);
  frame({});
  frame({});
  renderer_->releaseUnused();
  EXPECT_EQ(renderer_->stats().cachedTexts, 0u);
}

// A tween that grows a sprite makes a raster per size step, and a count-up a text per value: the
// caches stay inside their byte bounds throughout, evicting the least recently drawn, while what
// is drawn every frame stays cached.
TEST_F(SdlRendererTest, CachesStayInsideTheirByteBoundsWhileATweenResizesASprite) {
  SdlRenderer::Options o;
  o.spriteBytes = 1024 * 1024;
  o.textBytes = 64 * 1024;
  renderer_ = make(640, 480, o);
  size_t peakSprites = 0, peakTexts = 0;
  for (int i = 0; i < 1000; ++i) {
    float side = 20 + static_cast<float>(i % 300);  // grows to 320 px and starts again
    frame({image(4, 4, 30, 30, "badge"), image(40, 10, side, side, "square"),
           text(10, 400, 300, 60, std::to_string(i) + " coins", 28)});
    RenderStats s = renderer_->stats();
    peakSprites = std::max(peakSprites, s.spriteBytes);
    peakTexts = std::max(peakTexts, s.textBytes);
    ASSERT_LE(s.spriteBytes, o.spriteBytes) << "frame " << i;
    ASSERT_LE(s.textBytes, o.textBytes) << "frame " << i;
  }
  EXPECT_GT(peakSprites, o.spriteBytes / 2) << "the bound was reached, so eviction was exercised";
  EXPECT_GT(peakTexts, o.textBytes / 2);
  // The badge, drawn every frame and most recently used, was never evicted: one rasterisation.
  uint64_t before = renderer_->stats().rasterisations;
  frame({image(4, 4, 30, 30, "badge")});
  EXPECT_EQ(renderer_->stats().rasterisations, before);
  // One raster bigger than the whole bound is still drawn (it alone is over; nothing else stays).
  frame({image(0, 0, 630, 470, "square")});
  EXPECT_EQ(renderer_->stats().cachedSprites, 1u);
}

TEST_F(SdlRendererTest, AScreenChangeDropsWhatTheNewScreenDoesNotDraw) {
  auto menu = [] { return std::vector<DrawItem>{image(0, 0, 200, 200, "square"), text(10, 10, 200, 40, "Play", 24)}; };
  auto next = [] { return std::vector<DrawItem>{image(4, 4, 30, 30, "badge"), text(10, 60, 200, 40, "Level 1", 24)}; };
  for (int i = 0; i < 3; ++i) frame(menu());
  renderer_->screenChanging();
  frame(next());
  EXPECT_EQ(renderer_->stats().cachedSprites, 2u) << "kept until the new screen has been drawn twice";
  frame(next());
  EXPECT_EQ(renderer_->stats().cachedSprites, 1u);
  EXPECT_EQ(renderer_->stats().cachedTexts, 1u);
  for (int i = 0; i < 3; ++i) frame(next());
  EXPECT_EQ(renderer_->stats().rasterisations, 2u) << "the new screen's own are not made again";
}

TEST_F(SdlRendererTest, AFrameNeedingMoreThanTheBoundKeepsItsOwnRasters) {
  SdlRenderer::Options o;
  o.spriteBytes = 64 * 1024;  // less than the two rasters below
  renderer_ = make(320, 200, o);
  for (int i = 0; i < 5; ++i) frame({image(0, 0, 100, 100, "square"), image(100, 0, 100, 100, "badge")});
  EXPECT_EQ(renderer_->stats().rasterisations, 2u) << "over the bound, but not made again every frame";
  frame({image(4, 4, 30, 30, "badge")});
  EXPECT_EQ(renderer_->stats().cachedSprites, 1u) << "a new raster still evicts what this frame does not draw";
}

TEST_F(SdlRendererTest, UnwritableScreenshotPathIsAnError) {
  frame({image(10, 10, 40, 40, "square")});
  fs::path file = dir_ / "file";
  { std::ofstream(file) << "x"; }
  for (std::string path : {std::string("/nonexistent-folder/shot.png"), dir_.string(), (file / "shot.png").string()}) {
    std::string error;
    EXPECT_FALSE(renderer_->saveScreenshot(path, &error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST_F(SdlRendererTest, MissingAndBrokenSpritesAreLoggedOnceAndDrawNothing) {
  ScopedLogCapture log;
  for (int i = 0; i < 3; ++i)
    frame({image(10, 10, 40, 40, "no_such_sprite", {1, 0, 0, 1}), image(60, 10, 40, 40, "broken", {1, 0, 0, 1}),
           image(110, 10, 40, 40, "truncated", {1, 0, 0, 1}), image(160, 10, 40, 40, "../escape", {1, 0, 0, 1}),
           image(210, 10, 40, 40, "square", {0, 1, 0, 1})});
  EXPECT_EQ(log->count("no_such_sprite"), 1u);
  EXPECT_EQ(log->count("broken"), 1u);
  EXPECT_EQ(log->count("truncated"), 1u);
  EXPECT_EQ(log->count("../escape"), 1u);
  auto shot = shoot(*renderer_);
  ASSERT_TRUE(shot->ok());
  for (int x : {30, 80, 130, 180}) EXPECT_TRUE(near(shot->at(x, 30), kBg)) << x;
  EXPECT_TRUE(near(shot->at(230, 30), kGreen)) << "the good sprite after them still draws";
}

TEST_F(SdlRendererTest, ResizedOffscreenSurface) {
  std::string error;
  ASSERT_TRUE(renderer_->resizeOffscreen(64, 48, &error)) << error;
  EXPECT_EQ(renderer_->outputSize(), (Vec2{64, 48}));
  frame({image(0, 0, 32, 48, "square", {1, 0, 0, 1})});
  auto shot = shoot(*renderer_);
  ASSERT_TRUE(shot->ok());
  EXPECT_EQ(shot->w(), 64);
  EXPECT_TRUE(near(shot->at(10, 40), kRed));
  EXPECT_TRUE(near(shot->at(50, 40), kBg));
  EXPECT_FALSE(renderer_->resizeOffscreen(0, 48, &error));
  EXPECT_EQ(renderer_->stats().rasterisations, 1u);
}

// A window of the offscreen video driver with the software renderer: a screenshot draws the
// presented frame again. (No EGL: Mesa's driver leaves allocations behind for the leak checker.)
TEST_F(SdlRendererTest, TheRendererProbeIsRememberedPerMachineAndOnlyACpuAnswerSkipsIt) {
  const std::string record = (dir_ / "cache" / "renderer").string();
  EXPECT_FALSE(SdlRenderer::probeRecordSaysCpuGl(record)) << "nothing remembered yet";
  SdlRenderer::recordProbe(record, "llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_TRUE(SdlRenderer::probeRecordSaysCpuGl(record));
  SdlRenderer::recordProbe(record, "AMD Radeon RX 6600");
  EXPECT_FALSE(SdlRenderer::probeRecordSaysCpuGl(record)) << "a GPU is probed each start";
  std::ofstream(record, std::ios::trunc) << "video=elsewhere dri=none,\nllvmpipe\n";
  EXPECT_FALSE(SdlRenderer::probeRecordSaysCpuGl(record)) << "another machine's answer is not ours";
  std::ofstream(record, std::ios::trunc) << "llvmpipe";
  EXPECT_FALSE(SdlRenderer::probeRecordSaysCpuGl(record)) << "a broken record is ignored";
}

// SDL's video and a hidden 160×90 window while it lives (`window` null when either failed). The
// window's video driver loads helper libraries that keep allocations past their unload; the
// renderer's own leaks are caught by the off-screen tests.
struct HiddenWindow {
  IgnoreLibraryLeaks videoDriverHelpers;
  SDL_Window* window = nullptr;
  HiddenWindow() {
    SDL_SetHint("SDL_VIDEO_EGL_DRIVER", "none");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) window = SDL_CreateWindow("test", 0, 0, 160, 90, SDL_WINDOW_HIDDEN);
  }
  ~HiddenWindow() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

TEST_F(SdlRendererTest, WindowedRendererTakesScreenshotsOfThePresentedFrame) {
  HiddenWindow hidden;
  SDL_Window* window = hidden.window;
  ASSERT_TRUE(window) << SDL_GetError();
  {
    SdlRenderer::Options options;
    options.resourcesRoot = kFixtures;
    options.vsync = false;
    options.allowAccelerated = false;
    std::string error;
    auto r = SdlRenderer::createForWindow(window, options, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->outputSize(), (Vec2{160, 90}));
    EXPECT_FALSE(r->accelerated());
    DrawList list{{160, 90}, {image(10, 10, 40, 40, "quadrants"), line({60, 45}, {150, 45}, 6, {1, 1, 0, 1})}};
    for (int i = 0; i < 2; ++i) {
      r->beginFrame(kBackground);
      r->draw(list);
      r->endFrame();
    }
    auto shot = shoot(*r);
    ASSERT_TRUE(shot->ok());
    EXPECT_TRUE(near(shot->at(20, 40), kRed));
    EXPECT_TRUE(near(shot->at(40, 20), kWhite));
    EXPECT_TRUE(near(shot->at(100, 45), {255, 255, 0}));
    EXPECT_TRUE(near(shot->at(100, 70), kBg));
    EXPECT_EQ(r->stats().rasterisations, 1u) << "the screenshot reuses the cached raster";
  }
}

TEST_F(SdlRendererTest, AWindowedSoftwareFrameAndItsScreenshotShowWhatTheOffscreenFrameShows) {
  // Translucent, tinted, stretched and unscaled sprites and a dimming fill: the copies the engine
  // makes itself into the window's surface, and SDL's into the screenshot's texture.
  HiddenWindow hidden;
  ASSERT_TRUE(hidden.window) << SDL_GetError();
  const DrawList list{{160, 90},
                      {image(5, 5, 40, 40, "badge"), image(50, 5, 40, 40, "square", {1, 1, 1, 0.5f}),
                       image(95, 5, 40, 40, "square", {0, 0, 1, 1}), image(5, 50, 150, 35, "badge"),
                       image(0, 0, 160, 60, "", {0, 0, 0, 0.4f}), image(120, 40, 36, 36, "quadrants")}};
  SdlRenderer::Options options;
  options.resourcesRoot = kFixtures;
  options.vsync = false;
  options.allowAccelerated = false;
  options.rasterWorkers = 0;
  std::string error;
  auto windowed = SdlRenderer::createForWindow(hidden.window, options, &error);
  ASSERT_TRUE(windowed) << error;
  auto offscreen = make(160, 90, options);
  for (SdlRenderer* r : {windowed.get(), offscreen.get()}) {
    r->beginFrame(kBackground);
    r->draw(list);
    r->endFrame();
  }
  auto want = shoot(*offscreen);
  auto shot = shoot(*windowed);
  EXPECT_EQ(differingPixels(*shot, *want), 0) << "the screenshot, drawn again into a texture";
  // What the window's surface shows.
  SDL_Surface* shown = SDL_GetWindowSurface(hidden.window);
  ASSERT_TRUE(shown);
  const std::string path = (dir_ / "window.png").string();
  ASSERT_EQ(IMG_SavePNG(shown, path.c_str()), 0) << IMG_GetError();
  EXPECT_EQ(differingPixels(Shot(path), *want), 0) << "the window";
}

TEST_F(SdlRendererTest, SoftwareNamedByThePlayerPresentsItsWindowSurfaceWithoutOpenGL) {
  // Otherwise SDL shows the software frame through an OpenGL texture: a second whole pass a frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  {
    HiddenWindow hidden;
    SDL_Window* window = hidden.window;
    ASSERT_TRUE(window) << SDL_GetError();
    SdlRenderer::Options options;
    options.resourcesRoot = kFixtures;
    options.vsync = false;
    std::string error;
    auto r = SdlRenderer::createForWindow(window, options, &error);
    ASSERT_TRUE(r) << error;
    EXPECT_FALSE(r->accelerated());
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    EXPECT_STREQ(hint ? hint : "(unset)", "0");
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
}

// --- Frames that redraw only what changed -------------------------------------------------------

TEST(FrameDamage, IsTheUnionOfWhatChangedBeforeAndAfterWidenedAPixel) {
  auto plain = [](const DrawItem& item) { return item.bounds(); };
  const DrawItem a = image(10, 10, 20, 20), b = image(100, 50, 10, 10, "", {1, 0, 0, 1});
  auto list = [](std::vector<DrawItem> items) { return DrawList{{200, 100}, std::move(items)}; };
  struct Case {
    const char* what;
    DrawList before, after;
    std::optional<Rect> want;
  } cases[] = {
      {"nothing changed", list({a, b}), list({a, b}), std::nullopt},
      {"one moved: old and new place", list({a, b}), list({a, image(120, 50, 10, 10, "", {1, 0, 0, 1})}),
       Rect{99, 49, 32, 12}},
      {"one recoloured", list({a, b}), list({a, image(100, 50, 10, 10, "", {0, 1, 0, 1})}), Rect{99, 49, 12, 12}},
      {"an item more", list({a}), list({a, b}), Rect{99, 49, 12, 12}},
      {"an item less", list({a, b}), list({a}), Rect{99, 49, 12, 12}},
      {"kept within the screen", list({}), list({image(-5, 90, 300, 30)}), Rect{0, 89, 200, 11}},
      {"a sizeless item damages nothing", list({}), list({image(5, 5, 0, 0)}), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto got = damagedArea(c.before, c.after, plain);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.want);
    }
  }
}

// Translucent items over each other, a turned one, a clipped one, a text that changes, a line.
std::vector<DrawItem> damageScene(int step) {
  float t = static_cast<float>(step);
  DrawItem clipped = image(200 + 3 * t, 120, 60, 40, "square", {0, 1, 0, 0.7f});
  clipped.clipped = true;
  clipped.clip = {210, 110, 40, 50};
  return std::vector<DrawItem>{
      image(0, 0, 320, 200, "quadrants", {1, 1, 1, 0.4f}),
      image(20 + 5 * t, 30, 50, 50, "square", {1, 0, 0, 0.6f}),  // moves under the next one
      image(40, 40, 60, 60, "badge", {1, 1, 1, 0.5f}),
      rotated(image(150, 40, 40, 20, "square", {0, 0, 1, 1}), 10 * t),  // turns
      clipped,
      text(10, 150, 150, 40, step % 2 ? "Scrub in" : "Scrub up", 24, {1, 1, 1, 1}),
      line({100, 10}, {140 + t, 20}, 3, {1, 0, 1, 1}),
  };
}

// A text typed on three letters a frame, over two lines.
DrawItem typing(int step) {
  const std::string whole = "Scrub in, scrub up";
  DrawItem item = text(150, 110, 90, 50, whole.substr(0, std::min<size_t>(whole.size(), 2 + 3 * step)), 16,
                       {1, 1, 1, 0.9f});
  item.typingTowards = whole;
  return item;
}

// Only a small square moves, low in the middle: most items lie wholly outside its damage and are
// left out; a still badge overlaps it, and a text whose rect lies outside runs into it.
std::vector<DrawItem> cornerScene(int step) {
  float t = static_cast<float>(step);
  DrawItem clipped = image(250, 150, 60, 40, "badge", {1, 1, 1, 1});
  clipped.clipped = true;
  clipped.clip = {260, 140, 40, 50};
  DrawItem overflowing = text(60, 4, 20, 26, "Scrub in", 20, {1, 1, 0, 1});
  overflowing.wrap = false;
  return std::vector<DrawItem>{
      image(0, 0, 320, 200, "quadrants", {1, 1, 1, 1}),
      image(120 + 2 * t, 6, 16, 16, "square", {1, 0, 0, 0.6f}),
      image(140, 10, 40, 40, "badge", {1, 1, 1, 0.5f}),
      overflowing,
      rotated(image(20, 150, 40, 20, "square", {0, 0, 1, 1}), 30),
      clipped,
      line({200, 120}, {300, 130}, 3, {1, 0, 1, 1}),
  };
}

// Only a text is typed on, its damage just the letters it newly shows.
std::vector<DrawItem> typingScene(int step) {
  return std::vector<DrawItem>{image(0, 0, 320, 200, "quadrants", {1, 1, 1, 1}),
                               image(160, 100, 60, 60, "badge", {1, 1, 1, 0.5f}), typing(step)};
}

// Every frame of each scene drawn over its damage on `damaged` must leave the pixels a whole
// redraw leaves on `whole` (both `screen` pixels).
void expectDamagedFramesEqualWholeOnes(SdlRenderer& damaged, SdlRenderer& whole, const fs::path& dir,
                                       Vec2 screen = {320, 200}) {
  for (auto* scene : {damageScene, cornerScene, typingScene}) {
    SCOPED_TRACE(scene == damageScene ? "damageScene" : scene == cornerScene ? "cornerScene" : "typingScene");
    FrameDrawer partial({.damage = true, .maxShare = 1}), full({.damage = false});
    int partialFrames = 0;
    for (int step = 0; step < 6; ++step) {
      DrawList list{screen, scene(step)};
      ASSERT_TRUE(partial.draw(damaged, list, kBackground));
      ASSERT_TRUE(full.draw(whole, list, kBackground));
      if (partial.lastDamage()) ++partialFrames;
      std::string a = (dir / "damaged.png").string(), b = (dir / "whole.png").string(), error;
      ASSERT_TRUE(damaged.saveScreenshot(a, &error)) << error;
      ASSERT_TRUE(whole.saveScreenshot(b, &error)) << error;
      Shot sa(a), sb(b);
      ASSERT_TRUE(sa.ok() && sb.ok());
      EXPECT_EQ(differingPixels(sa, sb), 0) << "frame " << step;
    }
    EXPECT_EQ(partialFrames, 5) << "every frame after the first redraws only its damage";
    EXPECT_FALSE(partial.draw(damaged, DrawList{screen, scene(5)}, kBackground)) << "an equal list is not drawn";
  }
}

TEST_F(SdlRendererTest, FramesDrawnOverTheirDamageEqualWholeRedraws) {
  auto damaged = make(320, 200), whole = make(320, 200);
  ASSERT_TRUE(damaged && whole);
  expectDamagedFramesEqualWholeOnes(*damaged, *whole, dir_);
}

// Accelerated renderers (OpenGL on Mesa's llvmpipe here) keep the frame: through the offscreen
// driver's EGL in a texture, in an X window (GLX) in the back buffer, presented in part. The
// screenshot reads what is kept, so a wrong damage shows. Each is compared with a renderer that
// draws every frame whole, straight to its window.
class AcceleratedDamage : public SdlRendererTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AcceleratedDamage, FramesDrawnOverTheirDamageEqualWholeRedraws) {
  const bool x11 = std::string(GetParam()) == "x11";
  std::unique_ptr<test_processes::Xvfb> server;
  if (x11) {
    if (!test_processes::onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    server = std::make_unique<test_processes::Xvfb>();
    ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server->display().c_str(), 1);
  }
  IgnoreLibraryLeaks gl_driver;  // Mesa's own allocations, kept past its unload
  SDL_ResetHint("SDL_VIDEO_EGL_DRIVER");
  // Over what the environment says (the tests run on the offscreen driver).
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, GetParam(), SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* windows[2] = {SDL_CreateWindow("damaged", 0, 0, 320, 200, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL),
                            SDL_CreateWindow("whole", 0, 0, 320, 200, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)};
  bool accelerated = false;
  {
    std::unique_ptr<SdlRenderer> r[2];
    for (int i = 0; i < 2; ++i) {
      SdlRenderer::Options options;
      options.resourcesRoot = kFixtures;
      options.vsync = false;
      options.keepFrame = i == 0;  // the other draws every frame whole, straight to its window
      std::string error;
      if (windows[i]) r[i] = SdlRenderer::createForWindow(windows[i], options, &error);
    }
    accelerated = r[0] && r[1] && r[0]->accelerated() && r[1]->accelerated();
    if (accelerated) {
      EXPECT_TRUE(r[0]->keepsFrame());
      EXPECT_FALSE(r[1]->keepsFrame());
      EXPECT_EQ(r[0]->presentsInPart(), x11) << "GLX keeps the frame in the back buffer";
      expectDamagedFramesEqualWholeOnes(*r[0], *r[1], dir_);
      // A larger window: the kept frame is made again at its size (an X error ends the program
      // if a copy outgrows the back buffer).
      for (SDL_Window* w : windows) SDL_SetWindowSize(w, 400, 250);
      ASSERT_EQ(r[0]->outputSize(), (Vec2{400, 250}));
      expectDamagedFramesEqualWholeOnes(*r[0], *r[1], dir_, {400, 250});
    }
  }
  for (SDL_Window* w : windows)
    if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!accelerated) GTEST_SKIP() << "no OpenGL renderer on the " << GetParam() << " video driver here";
}

INSTANTIATE_TEST_SUITE_P(Drivers, AcceleratedDamage, ::testing::Values("offscreen", "x11"));

TEST_F(SdlRendererTest, ATextTypedOnDamagesOnlyTheLettersItNowShows) {
  FrameDrawer frames({.damage = true, .maxShare = 1});
  const std::string whole = "Scrub in, scrub up, scrub again";
  auto typed = [&](size_t letters) {
    DrawItem item = text(10, 60, 300, 40, whole.substr(0, letters), 16, {1, 1, 1, 1});
    item.typingTowards = whole;
    item.wrap = false;
    return item;
  };
  auto list = [&](int step) { return DrawList{{320, 200}, {image(0, 0, 320, 200, "quadrants"), typed(2 + 4 * step)}}; };
  ASSERT_TRUE(frames.draw(*renderer_, list(0), kBackground));
  const Rect block = renderer_->drawnBounds(typed(whole.size()));
  for (int step = 1; step <= 5; ++step) {
    ASSERT_TRUE(frames.draw(*renderer_, list(step), kBackground));
    ASSERT_TRUE(frames.lastDamage()) << "step " << step;
    EXPECT_LT(frames.lastDamage()->w * frames.lastDamage()->h, block.w * block.h / 2) << "step " << step;
  }
  // Anything else about the text changed: its whole block again.
  DrawList recoloured = list(5);
  recoloured.items[1].color = {1, 0, 0, 1};
  ASSERT_TRUE(frames.draw(*renderer_, recoloured, kBackground));
  ASSERT_TRUE(frames.lastDamage());
  EXPECT_GE(frames.lastDamage()->w * frames.lastDamage()->h, block.w * block.h);
}

// An accelerated renderer keeps a mostly transparent layer's raster as just its shape's part;
// every way of drawing it puts the pixels a whole raster gives where the whole would go.
TEST_F(SdlRendererTest, ACroppedRasterDrawsThePixelsOfTheWholeInEveryDrawPath) {
  DrawItem sheared = image(150, 20, 96, 64, "layer");
  sheared.corners[2].x += 30, sheared.corners[3].x += 30;
  const struct {
    const char* what;
    DrawItem item;
  } cases[] = {
      {"at its own size", image(17, 23, 96, 64, "layer")},
      {"at half pixels", image(17.5f, 23.5f, 96, 64, "layer")},
      {"tinted and translucent", image(17, 23, 96, 64, "layer", {1, 0.5f, 0.8f, 0.6f})},
      {"scaled up", image(10, 10, 170, 113, "layer")},
      {"turned", rotated(image(60, 40, 96, 64, "layer"), 30)},
      {"sheared", sheared},
      {"filled from the left", filled(image(17, 23, 96, 64, "layer"), FillMethod::Horizontal, 0.62f)},
      {"filled from the top, short of the shape",
       filled(image(17, 23, 96, 64, "layer"), FillMethod::Vertical, 0.2f, 1)},
      {"filled radially", filled(image(17, 23, 96, 64, "layer"), FillMethod::Radial360, 0.7f)},
      {"filled radially and turned", filled(rotated(image(60, 40, 96, 64, "layer"), 20), FillMethod::Radial360, 0.55f)},
      {"with nothing showing", image(17, 23, 96, 64, "blank")},
  };
  IgnoreLibraryLeaks gl_driver;  // Mesa's own allocations, kept past its unload
  SDL_ResetHint("SDL_VIDEO_EGL_DRIVER");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* windows[2] = {SDL_CreateWindow("cropped", 0, 0, 320, 200, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL),
                            SDL_CreateWindow("whole", 0, 0, 320, 200, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)};
  bool accelerated = false;
  {
    std::unique_ptr<SdlRenderer> r[2];
    for (int i = 0; i < 2; ++i) {
      SdlRenderer::Options options;
      options.resourcesRoot = kFixtures;
      options.vsync = false;
      options.cropRasters = i == 0;
      std::string error;
      if (windows[i]) r[i] = SdlRenderer::createForWindow(windows[i], options, &error);
    }
    accelerated = r[0] && r[1] && r[0]->accelerated() && r[1]->accelerated();
    auto draw = [](SdlRenderer& renderer, const std::vector<DrawItem>& items) {
      renderer.beginFrame(kBackground);
      renderer.draw(DrawList{{320, 200}, items});
      renderer.endFrame();
    };
    for (const auto& c : cases) {
      if (!accelerated) break;
      const std::vector<DrawItem> items = {image(0, 0, 320, 200, "square", {0.2f, 0.6f, 0.2f, 1}), c.item};
      std::unique_ptr<Shot> shots[2];
      for (int i = 0; i < 2; ++i) {
        draw(*r[i], items);
        shots[i] = shoot(*r[i]);
      }
      ASSERT_TRUE(shots[0]->ok() && shots[1]->ok());
      EXPECT_EQ(differingPixels(*shots[0], *shots[1]), 0) << c.what;
    }
    // Growing a step a frame: drawn scaled down from a raster with room.
    for (int step = 0; step < 8 && accelerated; ++step) {
      const float w = 96 + 4.3f * static_cast<float>(step);
      const std::vector<DrawItem> items = {image(0, 0, 320, 200, "square", {0.2f, 0.6f, 0.2f, 1}),
                                           image(13.3f, 9.6f, w, w * 2 / 3, "layer")};
      std::unique_ptr<Shot> shots[2];
      for (int i = 0; i < 2; ++i) {
        draw(*r[i], items);
        shots[i] = shoot(*r[i]);
      }
      EXPECT_EQ(differingPixels(*shots[0], *shots[1]), 0) << "growing, step " << step;
    }
    if (accelerated) {
      // What the crop is for: each holds a fraction of its raster's pixels, the blank one a pixel.
      for (const char* sprite : {"layer", "blank"}) {
        for (int i = 0; i < 2; ++i) {
          for (int f = 0; f < 2; ++f) draw(*r[i], {image(17, 23, 96, 64, sprite)});
          r[i]->releaseUnused();
          EXPECT_EQ(r[i]->stats().cachedSprites, 1u);
        }
        EXPECT_LT(r[0]->stats().spriteBytes * 3, r[1]->stats().spriteBytes) << sprite;
      }
      EXPECT_EQ(r[0]->stats().spriteBytes, 4u);
    }
  }
  for (SDL_Window* w : windows)
    if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!accelerated) GTEST_SKIP() << "no OpenGL renderer on the offscreen video driver here";
}

TEST_F(SdlRendererTest, DamageOverTheCapOrAfterARedrawRequestDrawsTheWholeFrame) {
  FrameDrawer frames({.damage = true, .maxShare = 0.25f});
  DrawList small{{320, 200}, {image(10, 10, 20, 20, "", {1, 0, 0, 1})}};
  DrawList moved{{320, 200}, {image(40, 10, 20, 20, "", {1, 0, 0, 1})}};
  DrawList big{{320, 200}, {image(0, 0, 300, 150, "", {1, 0, 0, 1})}};
  ASSERT_TRUE(frames.draw(*renderer_, small, kBackground));
  EXPECT_FALSE(frames.lastDamage()) << "the first frame is whole";
  ASSERT_TRUE(frames.draw(*renderer_, moved, kBackground));
  EXPECT_TRUE(frames.lastDamage());
  ASSERT_TRUE(frames.draw(*renderer_, big, kBackground));
  EXPECT_FALSE(frames.lastDamage()) << "most of the screen changed";
  frames.redrawAll();
  ASSERT_TRUE(frames.draw(*renderer_, big, kBackground)) << "drawn again although equal";
  EXPECT_FALSE(frames.lastDamage());
}

}  // namespace
}  // namespace engine
