// save_killtest — kills a process that saves the player's progress in a loop, at random instants,
// many times, and checks after every kill that the progress file loads whole. Prints how many
// files did not load (the goal is 0) and how many temp files the kills left behind. Not part of
// CI (a thousand kills take about a minute); run it by hand after changing the save path:
//
//   build/asan/tools/save_killtest --kills 1000 [--seed N] [--dir FOLDER]
//
// Each child loads the store as the game does and saves generation after generation: every
// number it writes in one save is the same generation number, so a file mixing two saves shows
// (KillTestCheck.h says what a whole file is).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Preferences.h"
#include "tools/KillTestCheck.h"

namespace fs = std::filesystem;

namespace {

int tempFiles(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().starts_with("prefs.json.tmp");
  return n;
}

[[noreturn]] void saveForever(const fs::path& dir, int readyFd) {
  engine::Log::setStderr(false);
  engine::World world;
  engine::Preferences prefs(dir.string());
  GameWorld::attach(world, &prefs);
  UserPrefs::Load();
  int g = UserPrefs::totalCoins;
  char go = 1;
  if (::write(readyFd, &go, 1) != 1) ::_exit(2);
  for (;;) {
    killtest::setGeneration(++g);
    UserPrefs::Save();
  }
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 1000;
  unsigned seed = std::random_device{}();
  fs::path dir = fs::temp_directory_path() / ("scrubin-killtest-" + std::to_string(::getpid()));
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--kills")
      kills = std::atoi(argv[i + 1]);
    else if (a == "--seed")
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (a == "--dir")
      dir = argv[i + 1];
  }
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 rng(seed);
  int unreadable = 0, killsLeavingTemp = 0, tempsLeft = 0, generation = 0;
  for (int k = 0; k < kills; ++k) {
    int ready[2];
    if (::pipe(ready) != 0) return 2;
    pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
      ::close(ready[0]);
      saveForever(dir, ready[1]);
    }
    ::close(ready[1]);
    char go = 0;
    if (::read(ready[0], &go, 1) != 1) return 2;
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(rng() % 20000));  // a random instant of the save loop
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    int temps = tempFiles(dir);  // before the next start clears them
    tempsLeft += temps;
    killsLeavingTemp += temps > 0;
    std::string why = killtest::checkFile(dir, generation);
    if (!why.empty()) {
      ++unreadable;
      std::fprintf(stderr, "kill %d: %s\n", k + 1, why.c_str());
    }
  }
  const int remaining = tempFiles(dir);
  std::printf("kills: %d (seed %u)\nfiles that did not load: %d\n", kills, seed, unreadable);
  std::printf("kills that cut a save short (temp file left): %d, temp files left: %d\n", killsLeavingTemp, tempsLeft);
  std::printf("temp files still there after the next start: %d\nlast generation saved: %d\n", remaining, generation);
  fs::remove_all(dir);
  return unreadable == 0 && remaining == 0 ? 0 : 1;
}
