// What a full-screen cover hides (a loading screen over the level it loads): which items count as
// hidden, that their rasters and texts are made while the cover is up, so the first frames
// without it make nothing and look as a whole draw does, and that making them ahead never pushes
// out what is shown nor keeps rasters that are never drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/CoveredItems.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "tests/render/DrawItems.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = (fs::path(SCRUBIN_SOURCE_DIR) / "tests/render/fixtures").string();
constexpr float kW = 320, kH = 200;

using test_items::image;

DrawItem text(float x, float y, float w, float h, std::string s) {
  DrawItem item = image(x, y, w, h);
  item.kind = DrawKind::Text;
  item.text = std::move(s);
  item.fontSizePx = 20;
  item.color = {1, 1, 1, 1};
  return item;
}

const DrawItem kCover = image(0, 0, kW, kH, "", {0.1f, 0.6f, 0.6f, 1});

DrawList listOf(std::vector<DrawItem> items) {
  DrawList list;
  list.screenSize = {kW, kH};
  list.items = std::move(items);
  return list;
}

TEST(CoveredItems, OnlyAnOpaqueUprightPlainRectOverTheWholeScreenHidesWhatIsBelow) {
  DrawItem turned = kCover;
  std::swap(turned.corners[0].x, turned.corners[1].x);  // sheared: the edges are not plumb
  turned.corners[0].y -= 1;
  const DrawItem typed = text(0, 0, kW, kH, "a");
  DrawItem clipped = kCover, filled = kCover;
  clipped.clipped = true;
  filled.fillMethod = FillMethod::Horizontal;
  struct Case {
    const char* what;
    DrawItem item;
    bool covers;
  } cases[] = {
      {"opaque plain rect over the screen", kCover, true},
      {"reaching past the edges", image(-5, -5, kW + 10, kH + 10, "", {0, 0, 0, 1}), true},
      {"short of the top edge", image(0, 0, kW, kH - 1, "", {0, 0, 0, 1}), false},
      {"translucent", image(0, 0, kW, kH, "", {0, 0, 0, 0.99f}), false},
      {"a sprite (it may have holes)", image(0, 0, kW, kH, "square", {1, 1, 1, 1}), false},
      {"not upright", turned, false},
      {"a text", typed, false},
      {"clipped", clipped, false},
      {"filled part way", filled, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coversScreen(c.item, {kW, kH}), c.covers) << c.what;
    const DrawList list = listOf({image(10, 10, 20, 20, "square"), c.item, image(40, 40, 20, 20, "badge")});
    EXPECT_EQ(firstShownItem(list), c.covers ? 1u : 0u) << c.what;
  }
  // Behind the last cover only: an earlier one hides less.
  EXPECT_EQ(firstShownItem(listOf({kCover, image(10, 10, 20, 20, "square"), kCover})), 2u);
  EXPECT_EQ(firstShownItem(listOf({})), 0u);
}

class HiddenItems : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hidden_items_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::unique_ptr<SdlRenderer> make(SdlRenderer::Options options = {}) {
    options.resourcesRoot = kFixtures;
    options.rasterWorkers = 2;  // workers even on a machine of one core
    std::string error;
    auto r = SdlRenderer::createOffscreen(static_cast<int>(kW), static_cast<int>(kH), options, &error);
    EXPECT_TRUE(r) << error;
    return r;
  }
  static void frame(SdlRenderer& r, const DrawList& list) {
    r.beginFrame({0.1f, 0.1f, 0.3f, 1});
    r.draw(list);
    r.endFrame();
  }
  // Loading-screen frames until `done` holds (the workers' time, not a figure under test).
  template <typename Done>
  static bool framesUntil(SdlRenderer& r, const DrawList& list, Done&& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (frame(r, list); !done(); frame(r, list)) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  std::string shot(SdlRenderer& r) {
    const fs::path path = dir_ / "shot.png";
    std::string error;
    EXPECT_TRUE(r.saveScreenshot(path.string(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir_;
};

TEST_F(HiddenItems, ALevelShownWhenItsCoverGoesMakesNothingInItsFirstFramesAndLooksAsAWholeDraw) {
  const std::vector<DrawItem> level = {image(0, 0, kW, kH, "quadrants", {1, 1, 1, 1}),
                                       image(40, 40, 80, 80, "square", {1, 1, 1, 1}),
                                       image(150, 40, 128, 64, "badge", {1, 1, 1, 1}),
                                       text(20, 150, 280, 30, "Ready when you are")};
  std::vector<DrawItem> loading = level;
  loading.push_back(kCover);
  loading.push_back(image(130, 70, 60, 60, "square", {1, 1, 1, 1}));  // the loading screen's own

  auto r = make();
  ASSERT_TRUE(r);
  // The loading screen's square, the level's three rasters and its text, all while covered.
  ASSERT_TRUE(
      framesUntil(*r, listOf(loading), [&] { return r->stats().rasterisations == 4 && r->stats().textRenders == 1; }))
      << r->stats().rasterisations << " rasters, " << r->stats().textRenders << " texts";

  const RenderStats before = r->stats();
  for (int i = 0; i < 3; ++i) frame(*r, listOf(level));
  EXPECT_EQ(r->stats().rasterisations, before.rasterisations);
  EXPECT_EQ(r->stats().textRenders, before.textRenders);

  auto whole = make();
  ASSERT_TRUE(whole);
  frame(*whole, listOf(level));
  EXPECT_EQ(shot(*r), shot(*whole)) << "the level drawn after its cover differs from a whole draw";
}

// A screen asked for ahead (DrawList::ahead) while another shows, unchanged or not: its rasters
// and text are made then, so its first frames make nothing, and it looks as a whole draw does.
TEST_F(HiddenItems, AScreenAskedForAheadMakesNothingInItsFirstFramesAndLooksAsAWholeDraw) {
  const std::vector<DrawItem> next = {image(0, 0, kW, kH, "quadrants", {1, 1, 1, 1}),
                                      image(150, 40, 128, 64, "badge", {1, 1, 1, 1}),
                                      text(20, 150, 280, 30, "On the way")};
  DrawList before = listOf({kCover, image(130, 70, 60, 60, "square", {1, 1, 1, 1})});
  before.ahead = next;
  auto r = make();
  ASSERT_TRUE(r);
  // Drawn once, then left on screen as it is: the frame drawer draws nothing more of it.
  FrameDrawer frames;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  frames.draw(*r, before, {0.1f, 0.1f, 0.3f, 1});
  while (r->stats().rasterisations < 3 || r->stats().textRenders < 1) {
    ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << r->stats().rasterisations << " rasters";
    EXPECT_FALSE(frames.draw(*r, before, {0.1f, 0.1f, 0.3f, 1}));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(r->stats().frames, 1u);

  const RenderStats made = r->stats();
  for (int i = 0; i < 3; ++i) frame(*r, listOf(next));
  EXPECT_EQ(r->stats().rasterisations, made.rasterisations);
  EXPECT_EQ(r->stats().textRenders, made.textRenders);
  auto whole = make();
  ASSERT_TRUE(whole);
  frame(*whole, listOf(next));
  EXPECT_EQ(shot(*r), shot(*whole));
}

TEST_F(HiddenItems, MakingAheadNeverPushesOutWhatIsShownAndWhatIsNeverShownGoes) {
  SdlRenderer::Options options;
  options.spriteBytes = 200 * 200 * 4;  // the shown square and a hidden badge fit; the backdrop not
  options.keepFrames = 2;
  auto r = make(options);
  ASSERT_TRUE(r);
  const DrawItem shown = image(130, 70, 60, 60, "square", {1, 1, 1, 1});
  const DrawList loading = listOf(
      {image(0, 0, kW, kH, "quadrants", {1, 1, 1, 1}), image(150, 40, 128, 64, "badge", {1, 1, 1, 1}), kCover, shown});
  ASSERT_TRUE(framesUntil(*r, loading, [&] { return r->stats().rasterisations == 2; }));
  for (int i = 0; i < 120; ++i) frame(*r, loading);
  EXPECT_EQ(r->stats().rasterisations, 2u) << "the shown square was pushed out and made again";
  EXPECT_LE(r->stats().spriteBytes, options.spriteBytes);

  // The level is left before it shows: what was made for it ages out.
  for (int i = 0; i < 120; ++i) frame(*r, listOf({kCover, shown}));
  EXPECT_EQ(r->stats().cachedSprites, 1u);
}

}  // namespace
}  // namespace engine
