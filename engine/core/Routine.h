// engine/core/Routine.h — timed routines as C++20 coroutines.
//
//   engine::Routine Blink(engine::Image* img) {
//     for (int i = 0; i < 3; ++i) { img->setEnabled(!img->enabled()); co_await engine::Wait(0.5f); }
//   }
//   startRoutine(Blink(img));  // inside a component's method
//
// A routine runs synchronously up to its first co_await when started, then resumes in the frame's
// routine phase (or its end-of-frame phase). It waits on scaled game time, so a time scale of 0
// holds it. A routine is owned by the component that started it and stops when that component's
// object is hidden or destroyed, or the component is destroyed. A routine may co_await another
// Routine, which then runs to its end before the outer one resumes.
// Awaiters are built with parentheses (Wait(1.5f), WaitFor(op)): g++ 12 mishandles brace-built
// awaiters that own resources.
#pragma once

#include "engine/core/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Progress of a long operation (an asynchronous scene load) a routine can wait for.
class AsyncOperation {
 public:
  float progress = 0;  // 0..1
  bool isDone = false;
  bool failed = false;          // ended without doing its work (isDone stays false); waits end too
  bool allowActivation = true;  // a scene load held back at 0.9 until this is set
  bool ended() const { return isDone || failed; }
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Async, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;    // absolute (scaled or unscaled) time for the second waits
    float seconds = 0;   // asked duration, turned into `until` when first seen by the runner
    bool armed = false;  // `until` computed
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::coroutine_handle<promise_type> child;  // routine awaited by this one
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;
    uint64_t suspendFrame = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on another routine: the child runs to its end first.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle outer) noexcept {
    outer.promise().wait = WaitKind::Child;
    outer.promise().child = handle_;
    handle_.promise().parent = outer;
    handle_ = {};  // the outer routine now owns the child
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = K; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for seconds of scaled game time (at least until the next frame).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().seconds = seconds;
    h.promise().armed = false;
  }
  void await_resume() const noexcept {}
};

// Waits for seconds of unscaled time: runs on while the game is paused.
struct WaitRealtime {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().seconds = seconds;
    h.promise().armed = false;
  }
  void await_resume() const noexcept {}
};

inline detail::SimpleWait<WaitKind::NextFrame> NextFrame() { return {}; }
inline detail::SimpleWait<WaitKind::EndOfFrame> EndOfFrame() { return {}; }

// Waits, checked once a frame, until the predicate holds: co_await WaitUntil([&] { return done; }).
// g++ 12 destroys some temporaries of a co_await expression twice, so the predicate must be
// trivially destructible: capture by reference (or plain values), never an owning object.
template <class F>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<F>,
                "WaitUntil: capture by reference or plain values only (g++ 12 co_await temporaries)");
  F predicate;
  explicit WaitUntil(F f) : predicate(f) {}
  bool await_ready() { return predicate(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = predicate;
  }
  void await_resume() const noexcept {}
};

// Waits until an asynchronous operation is done or has failed: co_await WaitFor(op).
class WaitFor {
 public:
  explicit WaitFor(const std::shared_ptr<AsyncOperation>& op) : operation_(op) {}
  bool await_ready() const noexcept { return !operation_ || operation_->ended(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::Async;
    h.promise().operation = operation_;
  }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace engine
