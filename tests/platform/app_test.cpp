// The program in-process: a headless script drawing the start scene to a PNG with known pixels,
// --validate on a broken resource folder, an unknown script command, the version, and the
// one-line message when there is no display (or only a video driver that shows nothing).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/App.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  int status;
  std::string out, err;
};

ProgramRun runProgram(std::vector<std::string> args, const std::string& script = "") {
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = engine::runApp(args, engine::GameHooks{}, in, out, err);
  return {status, out.str(), err.str()};
}

fs::path tempDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

struct Rgb {
  int r, g, b;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
  Uint32 v = 0;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  Rgb c{};
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  c = {r, g, b};
  return c;
}

bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8; }

// Runs the engine alone (no game types) on a small resources folder of its own: a start scene
// with the title logo and a status line.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = tempDir("scrubin-app-prefs");
    work = tempDir("scrubin-app-work");
    fs::copy(fs::path(SCRUBIN_SOURCE_DIR) / "tests/platform/fixtures/res", work / "resources",
             fs::copy_options::recursive);
    cwd = fs::current_path();
    fs::current_path(work);
  }
  void TearDown() override {
    fs::current_path(cwd);
    fs::remove_all(prefs);
    fs::remove_all(work);
  }
  fs::path prefs, work, cwd;
};

TEST_F(AppTest, HeadlessScriptDrawsTheStartSceneIntoAScreenshot) {
  fs::path shot = prefs / "start.png";
  ProgramRun r = runProgram({"--headless", "--prefs", prefs.string(), "--script", "-"},
                            "frames 2\nexpect **/Status active\nshot " + shot.string() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  SDL_Surface* s = IMG_Load(shot.string().c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  const Rgb background{0xDD, 0xEF, 0xEC}, ink{0x1E, 0x3A, 0x4C};
  EXPECT_TRUE(near(pixel(s, 4, 4), background));
  EXPECT_TRUE(near(pixel(s, 1275, 715), background));
  EXPECT_TRUE(near(pixel(s, 640, 640), background)) << "nothing drawn below the status line";
  int inked = 0;  // the status line's letters, in its colour, across the middle of its row
  for (int x = 200; x < 1080; ++x) inked += near(pixel(s, x, 505), ink) ? 1 : 0;
  EXPECT_GT(inked, 20);
  int logo = 0;  // the title logo's white letters and dark outline above it
  for (int x = 330; x < 950; ++x) logo += near(pixel(s, x, 290), Rgb{255, 255, 255}) ? 1 : 0;
  EXPECT_GT(logo, 50);
  SDL_FreeSurface(s);
}

TEST_F(AppTest, ScriptErrorsNameTheLineAndFailTheRun) {
  ProgramRun r = runProgram({"--headless", "--prefs", prefs.string(), "--script", "-"}, "frames 1\nwobble 3\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("error: line 2:"), std::string::npos) << r.err;
  r = runProgram({"--headless", "--prefs", prefs.string(), "--script", "-"}, "tap **/NoSuchButton\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("error: line 1:"), std::string::npos) << r.err;
  r = runProgram({"--headless", "--prefs", prefs.string(), "--script", (prefs / "missing.txt").string()});
  EXPECT_EQ(r.status, 1);
  r = runProgram({"--headless", "--prefs", prefs.string(), "--script", "-"}, "frames 1\nshot /no/such/folder/x.png\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("error: line 2:"), std::string::npos) << r.err;
  // A full disk: the failed write is the line's error, not a silent empty picture.
  r = runProgram({"--headless", "--prefs", prefs.string(), "--script", "-"}, "frames 1\nshot /dev/full\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("error: line 2:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
}

TEST_F(AppTest, VersionAndBadOptions) {
  ProgramRun r = runProgram({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Scrub In ", 0), 0u) << r.out;
  r = runProgram({"--bogus"});
  EXPECT_EQ(r.status, 2);
}

TEST_F(AppTest, WithoutADisplayItSaysHowToRunHeadless) {
  std::string oldDriver = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  std::string oldDisplay = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // The X driver asked for and failing; and none asked for, where SDL falls back by itself to a
  // driver that shows nothing (the game would run unseen for ever).
  for (const char* driver : {"x11", ""}) {
    if (*driver)
      setenv("SDL_VIDEODRIVER", driver, 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    ProgramRun r = runProgram({"--prefs", prefs.string()});
    EXPECT_EQ(r.status, 1) << driver;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  }
  setenv("SDL_VIDEODRIVER", oldDriver.c_str(), 1);
  if (!oldDisplay.empty()) setenv("DISPLAY", oldDisplay.c_str(), 1);
}

// The class reference comes from the registry: the object's own methods first, then each type
// with its fields and methods as templates and bound calls name them, then the enums.
TEST(AppTypes, PrintsEveryRegisteredTypeWithItsFieldsAndMethods) {
  ProgramRun run = runProgram({"--types"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string& o = run.out;
  size_t object = o.find("## SceneObject\n");
  size_t component = o.find("## Component\n");
  size_t image = o.find("## Image");
  ASSERT_NE(object, std::string::npos) << o;
  EXPECT_NE(o.find("  method SetActive(bool)\n", object), std::string::npos) << o;
  EXPECT_LT(object, component);
  EXPECT_LT(component, image);
  EXPECT_NE(o.find("  field  sprite: sprite reference\n", image), std::string::npos) << o;
  EXPECT_NE(o.find("# Enums\n"), std::string::npos) << o;
}

// A resources folder with one broken scene: --validate names the file and the JSON path.
TEST(AppValidate, ReportsEachProblemWithFileAndPathAndFails) {
  fs::path dir = tempDir("scrubin-validate");
  fs::create_directories(dir / "resources" / "scenes");
  fs::copy_file(engine::testing::defaultResourceRoot() / "settings.json", dir / "resources" / "settings.json");
  std::ofstream(dir / "resources" / "scenes" / "scenes.json") << R"(["Start"])";
  std::ofstream(dir / "resources" / "scenes" / "Start.json")
      << R"({"roots": [{"name": "Canvas", "components": [{"type": "Canvass"}]}]})";
  fs::path cwd = fs::current_path();
  fs::current_path(dir);
  ProgramRun bad = runProgram({"--validate"});
  std::ofstream(dir / "resources" / "scenes" / "Start.json") << R"({"roots": [{"name": "Canvas"}]})";
  ProgramRun good = runProgram({"--validate"});
  fs::current_path(cwd);
  fs::remove_all(dir);

  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("Start.json"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("/roots/0/components/0"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("Canvass"), std::string::npos) << bad.out;
  EXPECT_EQ(good.status, 0) << good.out;
}

}  // namespace
