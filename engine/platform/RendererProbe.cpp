/*
 * Learns the OpenGL renderer's name by starting the same executable again with one flag and
 * reading the first line it writes into a pipe. The child side initialises SDL video, asks the
 * renderer code and prints the answer; the parent side waits with a deadline, then reaps or kills
 * the child. Outside native Linux the parent side does nothing and returns an empty string.
 */
#include "engine/platform/RendererProbe.h"

#include <SDL2/SDL.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

extern char** environ;
#endif

#include "engine/render/sdl/SdlRenderer.h"

namespace engine::rendererprobe {

namespace {
constexpr const char* kProbeFlag = "--probe-opengl-renderer";
}

bool isProbeRun(const std::vector<std::string>& args) { return args.size() == 1 && args[0] == kProbeFlag; }

int runProbe(std::ostream& out) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const std::string gl = SdlRenderer::probeGlHere();
  SDL_Quit();
  out << gl << "\n";
  return gl.empty() ? 1 : 0;
}

std::string probeInChild(double seconds) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);  // dup2 clears close-on-exec on the copy
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  // This very program, with nothing from outside in its arguments.
  char self[] = "/proc/self/exe";
  char flag[64];
  std::snprintf(flag, sizeof flag, "%s", kProbeFlag);
  char* argv[] = {self, flag, nullptr};
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, self, &fa, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&fa);
  ::close(fds[1]);
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (started && text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    // Wakes at least every 50 ms, so a silent child cannot keep the loop from seeing its deadline.
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[256];
    ssize_t n = read(fds[0], buf, sizeof buf);
    // Zero is end of file: the child ended without a full line. It can be seen because the parent
    // has already closed its own copy of the write end.
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > 4096) break;  // not a renderer name
  }
  ::close(fds[0]);
  if (!started) return "";
  int status = 0;
  const auto exitBy = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < exitBy)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ended != pid) {  // still running past its line or its time: it has nothing more to say
    // After the kill a blocking wait is short, and it is needed so that no zombie process remains.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  const size_t nl = text.find('\n');
  // The newline proves the line is complete. A child that found no renderer prints an empty line,
  // which also comes back as "", so the exit status need not be looked at.
  return nl == std::string::npos || nl > 256 ? "" : text.substr(0, nl);
#else
  (void)seconds;
  return "";
#endif
}

}  // namespace engine::rendererprobe
