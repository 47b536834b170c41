// The window as a player meets it, measured on this machine's own displays: an Xvfb server the
// benchmark starts (a real X window; OpenGL there is Mesa's llvmpipe, drawn on the CPU) and SDL's
// off-screen video driver. Each game run is one `scrubin --script -` process in a window:
//  - first_menu_s: from starting the process to the first presented main-menu frame; the splash's
//    own waits (six frames + 1.5 s + 0.5 s + 2 s = 4.1 s) are inside it. Beside it the bare SDL
//    program (bare_sdl_frame) on the same driver and renderer, and the goal's bound
//    1.5 × (bare + 4.1 s).
//  - cpu_per_s_*: CPU seconds of the game per wall second (all its threads, from /proc), idle at
//    the main menu (8 s), over the whole loading screen (its animations and the load of the
//    operation), over the loading screen's still part before the operation begins (1.2 s), in
//    the first operation standing untouched (5 s, from 2 s after it began; goal 0.15, the
//    menu's 0.05), while the cotton is dragged along the cut (3 s), and at the result screen
//    (5 s, from 2 s after it came); the operation is played to its end as its walkthrough does;
//    xvfb_cpu_per_s_menu is the X server's share while the menu is idle.
//  - rss_MiB_* and peak_rss_MiB_*: the game's resident memory and its peak so far, at the idle
//    main menu, in the untouched operation and at the result screen (goals: a peak of 150 MiB,
//    50 MiB resident at the idle menu with the game's own choice of renderer).
//  - quit_ms_*: SIGTERM to exit: at the result screen, at the idle main menu, and 0.3 s after
//    start, in the middle of start-up.
// BM_Launch*: the game started as a player starts it (no script) on SDL's dummy video driver, left
// for 12 s: cpu_s_12s is the CPU seconds of the process over those 12 s (splash, menu, idle menu;
// goal 1.2). FirstStart has an empty cache folder (the renderer is probed, every sound is made);
// SecondStart finds what the first left there.
// BM_Screen*: one window in this process drawing a full-screen picture and one button, still or
// with the button pulsing in size (as a pulsing menu button does), through the host's own loop
// for 5 s: CPU seconds per wall second of this process (and of the X server).
// Run: ./build/bench/bench/bench_window (no DISPLAY needed; Xvfb must be installed).
// SCRUBIN_BENCH_GAME=PATH measures another build of the game (a before/after in one run).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSplashWaits = 4.1;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// CPU seconds (user + system, all threads) of a live process.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stod(f);
    if (i == 15) stime = std::stod(f);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A memory line of /proc/PID/status ("VmRSS", "VmHWM") in MiB.
double statusMiB(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}
double rssMiB(pid_t pid) { return statusMiB(pid, "VmRSS"); }
double peakRssMiB(pid_t pid) { return statusMiB(pid, "VmHWM"); }

struct Child {
  pid_t pid = -1;
  int in = -1, out = -1;
};

// Starts argv with `env` changes ("NAME=value" sets, "NAME" removes); pipes for stdin and stdout.
Child start(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool quietStderr = true) {
  std::vector<std::string> all;
  auto nameOf = [](const std::string& s) { return s.substr(0, s.find('=')); };
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    for (auto& s : env) replaced = replaced || nameOf(s) == nameOf(*e);
    if (!replaced) all.emplace_back(*e);
  }
  for (auto& s : env)
    if (s.find('=') != std::string::npos) all.push_back(s);
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  if (quietStderr) posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  Child c;
  if (posix_spawnp(&c.pid, args[0], &fa, nullptr, args.data(), envp.data()) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  ::close(in[0]);
  ::close(out[1]);
  c.in = in[1];
  c.out = out[0];
  return c;
}

// The next line of output, or "" at its end or after `seconds`.
std::string nextLine(int fd, std::string& buffer, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (buffer.find('\n') == std::string::npos && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    buffer.append(buf, static_cast<size_t>(n));
  }
  size_t nl = buffer.find('\n');
  if (nl == std::string::npos) return "";
  std::string line = buffer.substr(0, nl);
  buffer.erase(0, nl + 1);
  return line;
}

// Seconds from now until the process ends (it is killed after `limit`); -1 when it did not end,
// or `signalled` is set and it ended otherwise than by the signal's status (128 + SIGTERM).
double timeToExit(pid_t pid, double limit = 30, bool signalled = false) {
  auto t = Clock::now();
  int status = 0;
  while (since(t) < limit) {
    if (waitpid(pid, &status, WNOHANG) == pid)
      return !signalled || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) ? since(t) : -1;
    usleep(200);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// An Xvfb server on a free display, for the whole run.
struct Xvfb {
  pid_t pid = -1;
  std::string display;
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          "1920x1080x24", "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, "Xvfb", &fa, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    std::string buffer;
    std::string number = pid > 0 ? nextLine(fds[0], buffer, 30) : "";
    ::close(fds[0]);
    if (!number.empty()) display = ":" + number;
  }
  ~Xvfb() {
    if (pid > 0) kill(pid, SIGTERM), timeToExit(pid, 5);
  }
};

Xvfb& xvfb() {
  static Xvfb server;
  return server;
}

std::string prefsDir() {
  auto d = std::filesystem::temp_directory_path() / ("scrubin-bench-window-" + std::to_string(getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d.string();
}

// The video and renderer environment of one configuration.
// The game's cache folder for this benchmark run, empty at its start: the first software run in a
// window probes the renderer and makes every sound; the second start finds both remembered.
std::string cacheDir() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("scrubin-bench-cache-" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

std::vector<std::string> environmentFor(bool x11, bool opengl) {
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "XDG_CACHE_HOME=" + cacheDir()};
  if (x11) {
    env.push_back("DISPLAY=" + xvfb().display);
    env.push_back("SDL_VIDEODRIVER");
  } else {
    env.push_back("SDL_VIDEODRIVER=offscreen");
  }
  env.push_back(opengl ? "SDL_RENDER_DRIVER=opengl" : "SDL_RENDER_DRIVER");
  return env;
}

std::string gameExe() {
  const char* other = std::getenv("SCRUBIN_BENCH_GAME");
  return other && *other ? other : SCRUBIN_EXE;
}

const char* kScript =
    "until Managers/MainMenu(Clone) active 120\nprint state\n"  // 1: the first main-menu frame
    "wait 2\nprint state\n"                                     // 2
    "wait 8\nprint state\n"                                     // 3: the menu idle since 2
    "tap **/MainMenu(Clone)/Play\nwait 6\ntap **/Case/Play\n"
    "until **/Loading(Clone) active 10\nprint state\n"        // 4: the loading screen is up
    "until LevelManager exists 120\nwait 0.1\nprint state\n"  // 5: loaded; pictures stand
    "wait 1.2\nprint state\n"                                 // 6
    "until **/Loading(Clone) missing 30\nprint state\n"       // 7: the loading screen is gone
    "wait 2\nprint state\n"                                   // 8
    "wait 5\nprint state\n"                                   // 9: the operation untouched since 8
    // The rest of the first operation as its walkthrough plays it, the cotton dragged slowly.
    "tap **/Intro/Case/Start\nwait 1\ntap **/Tray/Tourniquet\nwait 0.7\n"
    "drag **/Instruments/Tourniquet **/Areas/Tourniquet/Point\nwait 2\n"
    "tap **/Tray/Cotton\nwait 0.7\npress **/Instruments/Cotton\nmove **/Row/P1 0.2\nprint state\n"  // 10
    "move **/Row/P3 1.5\nmove **/Row/P5 1.5\nprint state\nrelease\nwait 2\n"  // 11: dragged since 10
    "tap **/Tray/Needle\nwait 0.7\ndrag **/Instruments/Needle **/Areas/Needle/Point\nwait 2\n"
    "tap **/Tray/Bandage\nwait 0.7\ndrag **/Instruments/Bandage **/Areas/Bandage/Point\nwait 2\n"
    "tap **/Surgery/EndTest\nwait 1\ntap **/EndPanel/Finish\n"
    "wait 2\nprint state\n"  // 12: the result screen
    "wait 5\nprint state\n"  // 13: still at it since 12
    "frames 216000\n";
constexpr int kMarks = 13;

void BM_GameInAWindow(benchmark::State& state, bool x11, bool opengl) {
  if (x11 && xvfb().display.empty()) return state.SkipWithError("Xvfb did not start");
  std::vector<std::string> env = environmentFor(x11, opengl);
  for (auto _ : state) {
    // The bare program first, on the same driver and renderer.
    auto t0 = Clock::now();
    Child bare = start({BARE_SDL_EXE}, env);
    std::string buf;
    std::string line = nextLine(bare.out, buf, 120);
    double bareS = since(t0);
    ::close(bare.in);
    ::close(bare.out);
    timeToExit(bare.pid);
    if (line != "presented") return state.SkipWithError("the bare SDL program failed");

    t0 = Clock::now();
    Child game = start({gameExe(), "--prefs", prefsDir(), "--script", "-"}, env);
    if (write(game.in, kScript, std::strlen(kScript)) < 0) return state.SkipWithError("no script");
    double at[kMarks + 1] = {}, cpu[kMarks + 1] = {}, xcpu[kMarks + 1] = {};
    double rss[kMarks + 1] = {}, peak[kMarks + 1] = {};
    buf.clear();
    for (int i = 1; i <= kMarks; ++i) {
      line = nextLine(game.out, buf, 180);
      const bool ended = i == 12 && line.find("LEVELCOMPLETE") == std::string::npos;
      if (line.find("gameState") == std::string::npos || ended) {
        kill(game.pid, SIGKILL);
        timeToExit(game.pid);
        return state.SkipWithError(("the game's script stopped before mark " + std::to_string(i) +
                                    (ended ? " (the operation did not end complete)" : ""))
                                       .c_str());
      }
      at[i] = since(t0);
      cpu[i] = cpuSeconds(game.pid);
      xcpu[i] = x11 ? cpuSeconds(xvfb().pid) : 0;
      rss[i] = rssMiB(game.pid);
      peak[i] = peakRssMiB(game.pid);
    }
    kill(game.pid, SIGTERM);
    double quit = timeToExit(game.pid, 30, true);
    ::close(game.in);
    ::close(game.out);

    // SIGTERM in the middle of start-up, and at the idle main menu.
    Child early = start({gameExe(), "--prefs", prefsDir(), "--script", "-"}, env);
    if (write(early.in, kScript, std::strlen(kScript)) < 0) {}
    usleep(300'000);
    kill(early.pid, SIGTERM);
    double quitEarly = timeToExit(early.pid, 30, true);
    ::close(early.in);
    ::close(early.out);
    Child idle = start({gameExe(), "--prefs", prefsDir(), "--script", "-"}, env);
    if (write(idle.in, kScript, std::strlen(kScript)) < 0) {}
    buf.clear();
    for (int i = 1; i <= 2; ++i) nextLine(idle.out, buf, 180);  // the menu, 2 s on
    kill(idle.pid, SIGTERM);
    double quitIdle = timeToExit(idle.pid, 30, true);
    ::close(idle.in);
    ::close(idle.out);

    state.SetIterationTime(at[1]);
    auto rate = [&](double* c, int a, int b) { return (c[b] - c[a]) / (at[b] - at[a]); };
    state.counters["first_menu_s"] = at[1];
    state.counters["bare_sdl_s"] = bareS;
    state.counters["goal_bound_s"] = 1.5 * (bareS + kSplashWaits);
    state.counters["beyond_splash_s"] = at[1] - kSplashWaits;
    state.counters["cpu_per_s_menu"] = rate(cpu, 2, 3);
    state.counters["cpu_per_s_loading"] = rate(cpu, 4, 7);
    state.counters["cpu_per_s_loading_still"] = rate(cpu, 5, 6);
    state.counters["cpu_per_s_operation_untouched"] = rate(cpu, 8, 9);
    state.counters["cpu_per_s_drag"] = rate(cpu, 10, 11);
    state.counters["cpu_per_s_result"] = rate(cpu, 12, 13);
    state.counters["goal_cpu_per_s_menu"] = 0.05;
    state.counters["goal_cpu_per_s_operation"] = 0.15;
    if (x11) state.counters["xvfb_cpu_per_s_menu"] = rate(xcpu, 2, 3);
    state.counters["rss_MiB_menu"] = rss[3];
    state.counters["rss_MiB_operation"] = rss[9];
    state.counters["rss_MiB_result"] = rss[13];
    state.counters["peak_rss_MiB_menu"] = peak[3];
    state.counters["peak_rss_MiB_operation"] = peak[9];
    state.counters["peak_rss_MiB_result"] = peak[13];
    state.counters["goal_peak_rss_MiB"] = 150;
    state.counters["goal_rss_MiB_menu"] = 50;
    state.counters["quit_ms_result"] = 1000 * quit;
    state.counters["quit_ms_menu"] = 1000 * quitIdle;
    state.counters["quit_startup_ms"] = 1000 * quitEarly;
  }
}
BENCHMARK_CAPTURE(BM_GameInAWindow, X11Software, true, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GameInAWindow, X11SoftwareSecondStart, true, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GameInAWindow, X11OpenGL, true, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_GameInAWindow, OffscreenOpenGL, false, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// CPU seconds of a game process over its first 12 s on the dummy video driver.
void BM_Launch(benchmark::State& state, bool firstStart) {
  static const std::string cache = [] {
    auto d = std::filesystem::temp_directory_path() / ("scrubin-bench-launch-" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d.string();
  }();
  if (firstStart) {
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache);
  }
  constexpr double kSeconds = 12;
  const std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER",
                                        "XDG_CACHE_HOME=" + cache};
  for (auto _ : state) {
    Child game = start({gameExe(), "--prefs", prefsDir()}, env);
    if (game.pid <= 0) return state.SkipWithError("the game did not start");
    const auto t0 = Clock::now();
    std::string out;
    while (since(t0) < kSeconds) {
      if (waitpid(game.pid, nullptr, WNOHANG) == game.pid) return state.SkipWithError("the game ended by itself");
      nextLine(game.out, out, 0.05);  // its output is read, so a full pipe never holds it up
      out.clear();
    }
    const double cpu = cpuSeconds(game.pid), rss = rssMiB(game.pid), at = since(t0);
    kill(game.pid, SIGTERM);
    timeToExit(game.pid, 30, true);
    ::close(game.in);
    ::close(game.out);
    state.SetIterationTime(at);
    state.counters["cpu_s_12s"] = cpu;
    state.counters["goal_cpu_s_12s"] = 1.2;
    state.counters["rss_MiB_12s"] = rss;
  }
}
BENCHMARK_CAPTURE(BM_Launch, DummyFirstStart, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Launch, DummySecondStart, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A window of this process: a full-screen picture and a button, still or pulsing, for 5 s.
void BM_Screen(benchmark::State& state, bool opengl, bool pulse) {
  if (xvfb().display.empty()) return state.SkipWithError("Xvfb did not start");
  setenv("DISPLAY", xvfb().display.c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  if (opengl)
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  else
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  for (auto _ : state) {
    engine::World world;
    engine::HostOptions o;
    engine::Host host(world, o, [](SDL_Window* w, engine::Vec2, bool vsync, std::string* error) {
      engine::SdlRenderer::Options ro;
      ro.resourcesRoot = SCRUBIN_RESOURCES;
      ro.vsync = vsync;
      return engine::SdlRenderer::createForWindow(w, ro, error);
    });
    std::string why;
    if (!host.open(&why)) return state.SkipWithError(why.c_str());
    world.createScene("Bench");
    auto& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    auto& back = world.createObject("Back", &canvas);
    back.transform().isRect = true;
    back.transform().anchorMin = {0, 0};
    back.transform().anchorMax = {1, 1};
    back.addComponent<engine::Image>().sprite = {"art/ui/loading_bg"};
    auto& button = world.createObject("Button", &canvas);
    button.transform().isRect = true;
    button.transform().sizeDelta = {360, 110};
    button.addComponent<engine::Image>().sprite = {"art/ui/button_primary"};
    auto began = Clock::now();
    world.addSystem(engine::FramePhase::Tweens, [&](engine::World& w) {
      double t = w.time().unscaledTime;
      if (pulse) {
        float s = 1 + 0.06f * static_cast<float>(std::sin(t * 6));
        button.transform().scale = {s, s, 1};
      }
      if (since(began) > 5) host.requestQuit();
    });
    for (int i = 0; i < 30; ++i) host.runFrame();  // warm the caches
    rusage r0{}, r1{};
    getrusage(RUSAGE_SELF, &r0);
    double x0 = cpuSeconds(xvfb().pid);
    began = Clock::now();
    uint64_t drawn0 = host.framesDrawn(), ticked0 = host.framesTicked();
    host.run();
    double wall = since(began);
    getrusage(RUSAGE_SELF, &r1);
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    double cpu = secs(r1.ru_utime) - secs(r0.ru_utime) + secs(r1.ru_stime) - secs(r0.ru_stime);
    state.SetIterationTime(wall);
    state.counters["cpu_per_s"] = cpu / wall;
    state.counters["xvfb_cpu_per_s"] = (cpuSeconds(xvfb().pid) - x0) / wall;
    state.counters["frames_per_s"] = static_cast<double>(host.framesTicked() - ticked0) / wall;
    state.counters["presents_per_s"] = static_cast<double>(host.framesDrawn() - drawn0) / wall;
    auto* renderer = dynamic_cast<engine::SdlRenderer*>(host.renderer());
    state.SetLabel(renderer ? renderer->backendName() : "?");
  }
}
BENCHMARK_CAPTURE(BM_Screen, SoftwareStill, false, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Screen, SoftwarePulsingButton, false, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Screen, OpenGLStill, true, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Screen, OpenGLPulsingButton, true, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
