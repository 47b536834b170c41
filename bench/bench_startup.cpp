// Start-up, as a player waits for it: from starting the process to its first presented frame.
//  - the game: `scrubin --headless --script -` with "frames 1" then a print, so its first output
//    line comes right after the first frame of the start scene was drawn;
//  - a bare SDL program (bare_sdl_frame) that creates a window and a renderer, presents one frame
//    and prints, on the off-screen video driver and on the dummy one.
// Each run is one process; the time is to the first byte on its standard output ("to_exit_ms"
// is the whole run with teardown). Run with --benchmark_repetitions=10 for the median of 10.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double firstOutput = -1, exit = -1;
};

// Starts argv with `input` on its standard input; times its first output byte and its exit.
Timing timeProcess(const std::vector<std::string>& argv, const std::string& input) {
  int out[2], in[2];
  if (pipe(out) != 0 || pipe(in) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  auto start = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  Timing t;
  if (rc == 0) {
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {}
    close(in[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0)
      if (t.firstOutput < 0) t.firstOutput = std::chrono::duration<double>(Clock::now() - start).count();
    int status = 0;
    waitpid(pid, &status, 0);
    t.exit = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) t.firstOutput = -1;
  } else {
    close(in[1]);
  }
  close(out[0]);
  return t;
}

void report(benchmark::State& state, const std::vector<std::string>& argv, const std::string& input) {
  double exitTotal = 0;
  for (auto _ : state) {
    Timing t = timeProcess(argv, input);
    if (t.firstOutput < 0) {
      state.SkipWithError(("failed to run " + argv[0]).c_str());
      return;
    }
    state.SetIterationTime(t.firstOutput);
    exitTotal += t.exit;
  }
  state.counters["to_exit_ms"] = 1000 * exitTotal / static_cast<double>(state.iterations());
}

std::string prefsDir() {
  auto d = std::filesystem::temp_directory_path() / ("scrubin-bench-prefs-" + std::to_string(getpid()));
  std::filesystem::create_directories(d);
  return d.string();
}

void BM_GameToFirstFrameHeadless(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  report(state, {SCRUBIN_EXE, "--headless", "--prefs", prefsDir(), "--script", "-"}, "frames 1\nprint tree\n");
}
BENCHMARK(BM_GameToFirstFrameHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BareSdlToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  report(state, {BARE_SDL_EXE}, "");
}
BENCHMARK(BM_BareSdlToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same on SDL's dummy video driver, which loads no graphics libraries: the cheapest frame SDL
// can present, closest to the game's headless surface.
void BM_BareSdlToFirstFrameDummyDriver(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  report(state, {BARE_SDL_EXE}, "");
}
BENCHMARK(BM_BareSdlToFirstFrameDummyDriver)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// From starting the process until the main menu has taken a tap: the splash plays out (its waits
// are simulated frames headless), the first menus scene loads, and Play is pressed; the first
// output line is printed right after the tap was handled.
void BM_GameToMainMenuTapHeadless(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  report(state, {SCRUBIN_EXE, "--headless", "--prefs", prefsDir(), "--script", "-"},
         "wait 4.2\nexpect Managers/MainMenu(Clone) active\ntap Managers/MainMenu(Clone)/Play\n"
         "expect Managers/LevelSelectionMenu(Clone) active\nprint state\n");
}
BENCHMARK(BM_GameToMainMenuTapHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
