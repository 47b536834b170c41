#include "engine/platform/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::setRefreshRate(int hz) {
  if (hz < 24 || hz > 500) hz = 60;
  interval_ = std::chrono::nanoseconds(1'000'000'000LL / hz);
}

void FramePacer::endFrame(bool waitedForDisplay) {
  Clock::time_point now = Clock::now();
  if (due_ == Clock::time_point{} || now > due_ + interval_) due_ = now;  // first frame, or far behind
  // A vsynced present that really waited ends near the deadline; one that returned at once (a
  // driver that claims vsync and has none) is paced like the rest.
  if (waitedForDisplay && now + interval_ / 4 >= due_) {
    due_ = now + interval_;
    return;
  }
  if (now < due_) std::this_thread::sleep_until(due_);
  due_ += interval_;
}

}  // namespace engine
