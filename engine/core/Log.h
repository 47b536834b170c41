// engine/core/Log.h — the engine log: levels and sinks (stderr, a file, a capture for tests).
// The log is process-wide so that any component can write its progress lines.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };
const char* toString(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view line) = 0;
};

class StderrSink final : public LogSink {
 public:
  void write(LogLevel level, std::string_view line) override;
};

// Appends lines to a file; opened once, flushed per line so a crash loses nothing.
class FileSink final : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool ok() const { return file_ != nullptr; }
  void write(LogLevel level, std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps every line in memory until drained; tests read it.
class CaptureSink final : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  void write(LogLevel level, std::string_view line) override;
  std::vector<Entry> entries() const;
  std::vector<std::string> lines() const;
  std::vector<Entry> drain();  // everything since the last drain, let go here
  bool contains(std::string_view text) const;
  size_t count(std::string_view text) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

class Log {
 public:
  static void write(LogLevel level, std::string_view text);
  static void debug(std::string_view text) { write(LogLevel::Debug, text); }
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warn(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }

  static void addSink(std::shared_ptr<LogSink> sink);
  static void removeSink(const std::shared_ptr<LogSink>& sink);
  static void clearSinks();             // removes the added sinks
  static void setStderr(bool enabled);  // the built-in stderr sink, on by default
  static void setMinLevel(LogLevel level);
  static LogLevel minLevel();
};

// Adds a capture sink for its lifetime (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::addSink(sink_); }
  ~ScopedLogCapture() { Log::removeSink(sink_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureSink& operator*() const { return *sink_; }
  CaptureSink* operator->() const { return sink_.get(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine
