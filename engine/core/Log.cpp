/*
 * Passes each line that reaches the minimum level to the built-in stderr sink and to the added
 * sinks. The settings and the sink list live in one process-wide state, and its mutex guards every
 * access. Log::write copies the list under that lock but calls the added sinks after releasing it.
 * CaptureSink has a mutex of its own, since its entries can be read while another thread logs.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  LogLevel minLevel = LogLevel::Debug;
  bool defaultSink = true;  // stderr until someone configures sinks
};
LogState& state() {
  // Built on the first call, so logging from another file's static initialiser already finds it
  // ready.
  static LogState s;
  return s;
}
}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void StderrSink::write(LogLevel level, std::string_view line) {
  // A string_view need not end in a null character, so the length is passed along with the
  // pointer.
  std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(line.size()), line.data());
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}
FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}
void FileSink::write(LogLevel level, std::string_view line) {
  // When the file could not be opened, lines are dropped silently; ok() tells the caller.
  if (!file_) return;
  std::fprintf(file_, "[%s] %.*s\n", toString(level), static_cast<int>(line.size()), line.data());
  std::fflush(file_);
}

void CaptureSink::write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  entries_.push_back({level, std::string(line)});
}
std::vector<CaptureSink::Entry> CaptureSink::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}
std::vector<std::string> CaptureSink::lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.text);
  return out;
}
std::vector<CaptureSink::Entry> CaptureSink::drain() {
  std::lock_guard lock(mutex_);
  // Taking and emptying happen under one lock, so a line written meanwhile is neither lost nor
  // returned twice.
  return std::exchange(entries_, {});
}
bool CaptureSink::contains(std::string_view text) const { return count(text) > 0; }
size_t CaptureSink::count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  // Counts entries, not occurrences: an entry "a a" counts once for "a".
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.text.find(text) != std::string::npos; }));
}
void CaptureSink::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

void Log::write(LogLevel level, std::string_view text) {
  auto& s = state();
  std::vector<std::shared_ptr<LogSink>> sinks;
  {
    std::lock_guard lock(s.mutex);
    // Relies on the enum running from Debug up to Error: with the minimum at Warning, Info is
    // dropped.
    if (level < s.minLevel) return;
    // The copied pointers keep a sink alive if another thread removes it during the write, and a
    // sink may itself log without deadlocking on this mutex.
    sinks = s.sinks;
    if (s.defaultSink) {
      static StderrSink stderrSink;
      stderrSink.write(level, text);
    }
  }
  for (auto& sink : sinks) sink->write(level, text);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}
void Log::removeSink(const std::shared_ptr<LogSink>& sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.sinks, sink);
}
void Log::clearSinks() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.clear();
}
void Log::setStderr(bool enabled) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.defaultSink = enabled;
}
void Log::setMinLevel(LogLevel level) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.minLevel = level;
}
LogLevel Log::minLevel() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.minLevel;
}

}  // namespace engine
