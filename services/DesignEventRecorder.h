// services/DesignEventRecorder.h — where the design events of GAManager go on this device. They
// never leave it: by default they are only kept in a short in-memory list (drained by the
// automation's `print events`, read by tests); `scrubin --events FILE` also appends each event as
// one line to FILE.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class DesignEventRecorder {
 public:
  DesignEventRecorder() = delete;

  static void record(std::string_view eventName);
  // Appends every later event to `path`, one per line; false (and logged) when it cannot be opened.
  // An empty path stops the file.
  static bool setFile(const std::string& path);
  // Events recorded since the last drain, oldest first.
  static std::vector<std::string> drain();
  // Every event still held (the last kMaxHeld), drained or not.
  static std::vector<std::string> recent();
  static void clear();

  static constexpr size_t kMaxHeld = 4096;
};
