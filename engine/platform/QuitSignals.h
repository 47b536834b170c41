// engine/platform/QuitSignals.h — SIGTERM and SIGINT end the program promptly at any moment.
// The first signal asks the frame loop to quit (requested() turns true; the loop finishes its
// frame, saves and returns). A watchdog thread gives it `grace` to do so and otherwise ends the
// process itself, so a slow start-up or a frame that never returns cannot keep it alive. A second
// signal ends the process at once. The exit status is 128 + the signal's number, as a shell shows.
//
//   QuitSignals::install();               // first thing in the program, before SDL starts
//   while (!QuitSignals::requested()) frame();
//   QuitSignals::finished();              // saved: ends the process now if a signal asked
//
// SDL is told to keep its own handlers away (SDL_HINT_NO_SIGNAL_HANDLERS), or it would turn the
// signal into a quit event seen only between frames.
// Dependencies: POSIX signals, SDL2 (the hint).
#pragma once

#include <chrono>

namespace engine {

class QuitSignals {
 public:
  static constexpr std::chrono::milliseconds kGrace{40};

  // Idempotent; later calls only change the grace period (tests shorten or lengthen it).
  static void install(std::chrono::milliseconds grace = kGrace);
  static bool requested();
  // The signal that asked (0: none yet).
  static int signalNumber();
  // Called once the program has saved what it must: after a signal the process ends here, without
  // the teardown; else a later signal finds nothing to wait for.
  static void finished();
};

}  // namespace engine
