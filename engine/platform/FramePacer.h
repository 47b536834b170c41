// engine/platform/FramePacer.h — keeps a windowed frame loop at the display's refresh rate when
// nothing else does: without vsync, and on frames that present nothing (an unchanged screen is
// not drawn again, so no present waits for the display). With vsync a presented frame has
// already waited; the pacer then only notes when it ended.
//
//   FramePacer pacer;
//   pacer.setRefreshRate(60);
//   while (running) { tick(); bool shown = draw(); pacer.endFrame(shown && vsync); }
//
// Deadlines advance by whole intervals, so one late frame does not make the next ones early; a
// loop that falls more than a frame behind starts counting afresh.
// Dependencies: none.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Hz; 0 or an implausible rate (a driver that does not know) means 60.
  void setRefreshRate(int hz);
  std::chrono::nanoseconds interval() const { return interval_; }

  // Sleeps until the next frame is due, unless `waitedForDisplay` says a vsynced present did it.
  void endFrame(bool waitedForDisplay);

 private:
  std::chrono::nanoseconds interval_{16'666'667};
  Clock::time_point due_{};
};

}  // namespace engine
