// The program in a real window, as a separate process: under SDL's off-screen video driver and in
// an X window on an Xvfb server the test starts itself, a script waits through the splash, checks
// the main menu, takes a shot of what was presented, and SIGTERM then ends the run. Skipped only
// when Xvfb is not installed. Time-outs are generous: the quit's speed is measured by a benchmark.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The environment of this process with `set` applied ("NAME=value" replaces, "NAME" removes).
std::vector<std::string> environment(const std::vector<std::string>& set) {
  std::vector<std::string> env;
  auto nameOf = [](const std::string& s) { return s.substr(0, s.find('=')); };
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (auto& s : set) replaced = replaced || nameOf(s) == nameOf(entry);
    if (!replaced) env.push_back(entry);
  }
  for (auto& s : set)
    if (s.find('=') != std::string::npos) env.push_back(s);
  return env;
}

// Starts argv (found on PATH) with its standard output into `outFd` (-1: inherited).
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (outFd >= 0) posix_spawn_file_actions_adddup2(&fa, outFd, 1);
  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Reads from `fd` until `want` appears or `seconds` pass; what was read.
std::string readUntil(int fd, const std::string& want, double seconds) {
  std::string got;
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (got.find(want) == std::string::npos && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

// The exit status, or nothing when it has not ended within `seconds` (it is then killed).
std::optional<int> waitFor(pid_t pid, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (Clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    usleep(10'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return std::nullopt;
}

bool onPath(const std::string& program) {
  const char* path = getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// An Xvfb server on a display number it picks itself (-displayfd), stopped at the end.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                 environment({}), -1);
    close(fds[1]);
    std::string number = readUntil(fds[0], "\n", 30);
    close(fds[0]);
    if (pid_ > 0 && !number.empty() && number.back() == '\n') display_ = ":" + number.substr(0, number.size() - 1);
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitFor(pid_, 10);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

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
