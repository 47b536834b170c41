/*
 * Loads a list of clips in order on one worker thread, which parks each result in a map under the
 * shared mutex until a caller takes it by path.
 */
#include "engine/audio/ClipPreparer.h"

namespace engine {

ClipPreparer::ClipPreparer(Loader loader, std::vector<std::string> paths)
    : loader_(std::move(loader)), paths_(std::move(paths)) {
  for (const std::string& p : paths_) waiting_[p] = true;
  if (loader_ && !paths_.empty()) worker_ = std::thread([this] { run(); });
}

ClipPreparer::~ClipPreparer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // Joined with the mutex released, since run() must lock it to see stop_.
  if (worker_.joinable()) worker_.join();
}

void ClipPreparer::run() {
  for (const std::string& path : paths_) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      // A path listed twice loads once: by its second turn it is still in done_ or already taken.
      if (!waiting_[path] || done_.count(path)) continue;
    }
    Result r;
    // Called unlocked, so takes of finished clips go on meanwhile.
    r.clip = loader_(path, r.error);
    std::lock_guard lock(mutex_);
    done_[path] = std::move(r);
    ready_.notify_all();
  }
  std::lock_guard lock(mutex_);
  stop_ = true;  // nothing more comes: a take of a path not done loads it itself
  ready_.notify_all();
}

std::optional<ClipPreparer::Result> ClipPreparer::take(const std::string& path) {
  std::unique_lock lock(mutex_);
  auto w = waiting_.find(path);
  if (w == waiting_.end() || !w->second) return std::nullopt;
  ready_.wait(lock, [&] { return done_.count(path) || stop_; });
  w->second = false;
  auto d = done_.find(path);
  if (d == done_.end()) return std::nullopt;
  Result r = std::move(d->second);
  done_.erase(d);
  return r;
}

}  // namespace engine
