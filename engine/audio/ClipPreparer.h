// engine/audio/ClipPreparer.h — loads clips on a worker thread ahead of need, so a recipe is
// synthesised (or read from the clip cache) while the menus and loading screens stand, not in the
// frame that first plays it. The loader must be safe to call from another thread (recipes are).
//
//   ClipPreparer p(loader, {"audio/music_menu", "audio/music_gameplay"});
//   if (auto r = p.take("audio/music_menu")) use(r->clip);   // waits if it is still being made
//   // nothing: not one of the prepared paths, load it as usual
// Dependencies: AudioBackend (PcmClip).
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class ClipPreparer {
 public:
  using Loader = std::function<std::shared_ptr<const PcmClip>(const std::string& path, std::string& error)>;
  struct Result {
    std::shared_ptr<const PcmClip> clip;  // null on failure
    std::string error;
  };

  ClipPreparer(Loader loader, std::vector<std::string> paths);
  ~ClipPreparer();  // stops after the clip in hand
  ClipPreparer(const ClipPreparer&) = delete;
  ClipPreparer& operator=(const ClipPreparer&) = delete;

  // The prepared clip of `path` (waiting for it if needed), handed over once; nothing when the
  // path was never asked for or was taken already.
  std::optional<Result> take(const std::string& path);

 private:
  void run();

  Loader loader_;
  std::vector<std::string> paths_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::map<std::string, Result> done_;
  std::map<std::string, bool> waiting_;  // path → not yet taken
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
