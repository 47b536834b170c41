// The program in a real window, as a separate process: under SDL's off-screen video driver and in
// an X window on an Xvfb server the test starts itself, a script waits through the splash, checks
// the main menu, takes a shot of what was presented, and SIGTERM then ends the run. Skipped only
// when Xvfb is not installed. Time-outs are generous: the quit's speed is measured by a benchmark.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/TestProcesses.h"

namespace {

namespace fs = std::filesystem;
using namespace test_processes;

struct WindowCase {
  const char* name;
  bool x11;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class WindowedRun : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowedRun, StartsDrawsTheMainMenuTakesAShotAndQuitsOnSigterm) {
  std::unique_ptr<Xvfb> server;
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
  if (GetParam().x11) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    server = std::make_unique<Xvfb>();
    ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
    env.push_back("DISPLAY=" + server->display());
    env.push_back("SDL_VIDEODRIVER");  // the real X driver, as SDL picks it
  } else {
    env.push_back("SDL_VIDEODRIVER=offscreen");
  }
  fs::path dir = fs::temp_directory_path() /
                 ("scrubin-window-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "prefs");
  fs::path shot = dir / "menu.png", script = dir / "run.script";
  std::ofstream(script) << "wait 5\nexpect Managers/MainMenu(Clone) active\nshot " << shot.string()
                        << "\nprint state\nframes 216000\n";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = spawn({SCRUBIN_EXE, "--prefs", (dir / "prefs").string(), "--script", script.string()}, environment(env),
                    out[1]);
  close(out[1]);
  ASSERT_GT(pid, 0);
  std::string printed = readUntil(out[0], "\"gameState\":\"MAINMENU\"", 120);
  close(out[0]);
  ASSERT_NE(printed.find("\"gameState\":\"MAINMENU\""), std::string::npos) << printed;
  kill(pid, SIGTERM);
  std::optional<int> status = waitFor(pid, 30);
  ASSERT_TRUE(status) << "still running 30 s after SIGTERM";
  EXPECT_EQ(*status, 128 + SIGTERM);

  // The shot is the presented main menu: the window's size, the green Play button in the middle.
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->w, 1280);
  EXPECT_EQ(rgba->h, 720);
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + 330 * rgba->pitch + 560 * 4;
  EXPECT_GT(p[1], p[0] + 60) << "green at the Play button: " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  EXPECT_GT(p[1], p[2] + 40);
  SDL_FreeSurface(rgba);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowedRun,
                         ::testing::Values(WindowCase{"offscreen", false}, WindowCase{"x11", true}));

}  // namespace
