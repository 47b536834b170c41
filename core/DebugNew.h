// core/DebugNew.h — the game's debug log facade. Debug texts are routed through it so that they
// cost nothing and print nothing in the game; every operation discards its argument.
#pragma once

class DebugNew {
 public:
  template <class T>
  static void Log(const T&) {}
  template <class T>
  static void LogError(const T&) {}
  template <class T>
  static void LogWarning(const T&) {}
};
