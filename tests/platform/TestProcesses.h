// tests/platform/TestProcesses.h — child processes for tests that run a program or a display
// server of their own: an environment with changes, spawning, reading output until a word, waiting
// for an exit, and an Xvfb server on a display it picks itself.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace test_processes {

using Clock = std::chrono::steady_clock;

// The environment of this process with `set` applied ("NAME=value" replaces, "NAME" removes).
inline std::vector<std::string> environment(const std::vector<std::string>& set) {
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
inline pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd) {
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
inline std::string readUntil(int fd, const std::string& want, double seconds) {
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
inline std::optional<int> waitFor(pid_t pid, double seconds) {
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

inline bool onPath(const std::string& program) {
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

}  // namespace test_processes
