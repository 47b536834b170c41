#include "engine/platform/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <SDL2/SDL_hints.h>

#include "engine/platform/BrowserPage.h"

namespace engine {

namespace {

std::atomic<int> gSignal{0};
std::atomic<bool> gFinished{false};
std::atomic<long long> gGraceMs{QuitSignals::kGrace.count()};
int gWake[2] = {-1, -1};  // the handler writes a byte; the watchdog reads it

void onSignal(int sig) {
  int expected = 0;
  if (!gSignal.compare_exchange_strong(expected, sig)) _exit(128 + sig);  // the second signal
  char byte = 1;
  [[maybe_unused]] ssize_t n = write(gWake[1], &byte, 1);
}

void watchdog() {
  char byte = 0;
  while (read(gWake[0], &byte, 1) < 0) {}
  // The loop quits between frames; if it has not done so within the grace period it never will
  // in time, so the process ends here (progress is written atomically: nothing is left broken).
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(gGraceMs.load());
  while (std::chrono::steady_clock::now() < deadline && !gFinished.load())
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (!gFinished.load()) _exit(128 + gSignal.load());
}

}  // namespace

void QuitSignals::install(std::chrono::milliseconds grace) {
  gGraceMs = grace.count();
  gFinished = false;
  static bool installed = false;
  if (installed) return;
  installed = true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (browser::inBrowser()) return;  // no signals in a page, and no thread for the watchdog
  if (pipe(gWake) != 0) return;
  fcntl(gWake[1], F_SETFD, FD_CLOEXEC);
  fcntl(gWake[0], F_SETFD, FD_CLOEXEC);
  std::thread(watchdog).detach();
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool QuitSignals::requested() { return gSignal.load(std::memory_order_relaxed) != 0; }

int QuitSignals::signalNumber() { return gSignal.load(); }

void QuitSignals::finished() {
  gFinished = true;
  // Everything is saved; freeing the rest would only make the player wait.
  if (int sig = gSignal.load()) _exit(128 + sig);
}

}  // namespace engine
