// engine/render/RasterWorkers.h — a small pool of threads that make sprite rasters ahead of the
// frame that draws them. A task is queued, and whoever gets to it first runs it: a worker, or the
// thread that waits for it (so a frame never idles behind a queue, and with no workers at all,
// as in a build without threads, every task simply runs when first waited for). Urgent tasks (a
// frame's own) go before those made ahead of need. `post` queues work no one waits for (writing
// a raster to the disk cache); on destruction posted work still queued is done, raster tasks not
// yet begun are dropped. A task's afterDone() runs once its waiters have been released, on the
// thread that ran it (for work that should not hold the waiter up, such as a disk write).
//
//   RasterWorkers pool(RasterWorkers::defaultCount());
//   pool.submit(task, /*urgent=*/true);
//   task->wait();                       // done, here if no worker had begun it
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RasterTask {
 public:
  virtual ~RasterTask() = default;
  // Returns once the work is done, running it on this thread if no one has begun it.
  void wait();
  bool finished();
  // Claims and runs the work; false (and nothing done) when another thread has claimed it.
  bool tryRun();

 protected:
  virtual void work() = 0;
  virtual void afterDone() {}

 private:
  enum class State { Queued, Running, Done };
  std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
};

class RasterWorkers {
 public:
  // One fewer than the machine's cores, at most 4, none on a single core.
  static int defaultCount();

  explicit RasterWorkers(int threads);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int threads() const { return static_cast<int>(threads_.size()); }
  // Whether the calling thread is one of a pool's workers.
  static bool onWorker();
  void submit(std::shared_ptr<RasterTask> task, bool urgent);
  // Work no one waits for; run at once on this thread when there are no workers.
  void post(std::function<void()> work);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<RasterTask>> tasks_;
  std::deque<std::function<void()>> posted_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
