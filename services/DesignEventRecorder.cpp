/*
 * Keeps the newest events in one queue, with a counter marking how many at its tail are undrained,
 * so drain and recent read the same storage. The optional file is written as each event is
 * recorded, whatever is drained or cleared.
 */
#include "services/DesignEventRecorder.h"

#include <cstdio>
#include <deque>
#include <memory>

#include "engine/core/Log.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::deque<std::string> gHeld;
size_t gUndrained = 0;  // how many of the newest held events `drain` has not returned yet
std::unique_ptr<std::FILE, FileCloser> gFile;

}  // namespace

void DesignEventRecorder::record(std::string_view eventName) {
  gHeld.emplace_back(eventName);
  if (gHeld.size() > kMaxHeld) gHeld.pop_front();
  // Never exceeds the queue size: with 4096 held and all undrained, a new event pushes out the
  // oldest and the count stays 4096.
  if (gUndrained < gHeld.size()) ++gUndrained;
  if (gFile) {
    std::fwrite(eventName.data(), 1, eventName.size(), gFile.get());
    std::fputc('\n', gFile.get());
    std::fflush(gFile.get());
  }
}

bool DesignEventRecorder::setFile(const std::string& path) {
  // Closes the old file first; if the new one cannot be opened, no file is in use.
  gFile.reset();
  if (path.empty()) return true;
  gFile.reset(std::fopen(path.c_str(), "a"));
  if (!gFile) engine::Log::error("Design events: cannot open " + path + " for appending");
  return static_cast<bool>(gFile);
}

std::vector<std::string> DesignEventRecorder::drain() {
  std::vector<std::string> out(gHeld.end() - static_cast<long>(gUndrained), gHeld.end());
  gUndrained = 0;
  return out;
}

std::vector<std::string> DesignEventRecorder::recent() { return {gHeld.begin(), gHeld.end()}; }

void DesignEventRecorder::clear() {
  gHeld.clear();
  gUndrained = 0;
}
