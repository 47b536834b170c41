/*
 * Runs raster work on whichever thread claims it first. A task moves from Queued to Running to
 * Done under its own mutex, so a worker and a waiting thread can both call tryRun() and just one
 * does the work. The pool's mutex guards its two queues and the stop flag; run() empties the task
 * queue before it takes posted work.
 */
#include "engine/render/RasterWorkers.h"

#include <algorithm>

namespace engine {

namespace {
thread_local bool tWorker = false;
}  // namespace

bool RasterTask::tryRun() {
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Running;
  }
  // Run without the lock, so finished() can answer meanwhile.
  work();
  {
    std::lock_guard lock(mutex_);
    state_ = State::Done;
    done_.notify_all();
  }
  afterDone();
  return true;
}

void RasterTask::wait() {
  if (tryRun()) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return state_ == State::Done; });
}

bool RasterTask::finished() {
  std::lock_guard lock(mutex_);
  return state_ == State::Done;
}

bool RasterWorkers::onWorker() { return tWorker; }

int RasterWorkers::defaultCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency() may return 0, which gives -1 and clamps to 0; 8 cores give 7, clamped
  // to 4.
  return std::clamp(cores - 1, 0, 4);
}

RasterWorkers::RasterWorkers(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // A dropped task stays Queued, so a thread that waits for it still runs it itself.
    tasks_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RasterWorkers::submit(std::shared_ptr<RasterTask> task, bool urgent) {
  if (!task || threads_.empty()) return;  // no workers: it runs when waited for
  {
    std::lock_guard lock(mutex_);
    if (urgent)
      tasks_.push_front(std::move(task));
    else
      tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void RasterWorkers::post(std::function<void()> work) {
  if (!work) return;
  if (threads_.empty()) {
    work();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void RasterWorkers::run() {
  tWorker = true;
  for (;;) {
    std::shared_ptr<RasterTask> task;
    std::function<void()> posted;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !tasks_.empty() || !posted_.empty(); });
      if (!tasks_.empty()) {
        task = std::move(tasks_.front());
        tasks_.pop_front();
      } else if (!posted_.empty()) {
        posted = std::move(posted_.front());
        posted_.pop_front();
      } else {
        return;  // stopping, and every posted piece of work is done
      }
    }
    if (task) task->tryRun();  // a frame may have run it already
    if (posted) posted();
  }
}

}  // namespace engine
