// engine/testing/Harness.h — a World run by tests and automation: fixed frame time, resources
// from a folder (default <repo>/resources), a SceneManager, finds by path and the captured log.
//
//   engine::testing::Harness h;                 // or Harness(HarnessOptions{.resources = dir})
//   h.scenes().loadSceneNow("MenusScene");
//   h.seconds(1.5);                             // whole frames of h.frameTime()
//   h.find("Canvas/**/Loading(Clone)");         // "**" matches any number of levels
//   EXPECT_TRUE(h.logged("Surgery End"));
//
// Drivers for pointer input, null backends and other helpers live in their own files and take a
// Harness&; they hook into the frame with addBeforeFrame (runs before each World::tick).
// Dependencies: engine/core, engine/data.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace engine::testing {

// The shipped resources folder of this source tree.
std::filesystem::path defaultResourceRoot();

struct HarnessOptions {
  std::filesystem::path resources = defaultResourceRoot();
  float frameTime = 1.0f / 60.0f;  // unscaled seconds per frame
  bool createScene = true;         // an empty active scene "Test", for objects made in code
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  World& world() { return *world_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }

  float frameTime() const { return frameTime_; }
  void setFrameTime(float seconds) { frameTime_ = seconds; }
  // Runs whole frames: seconds(s) runs ceil(s / frameTime) of them (unscaled time).
  void frame();
  void frames(int n);
  void seconds(double s);
  // Frames until `done` holds or `maxFrames` ran; true when it held.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 600);
  // Called before every frame, in the order added (input drivers).
  int addBeforeFrame(std::function<void(Harness&)> fn);
  void removeBeforeFrame(int id);

  // An object by path from a root of any loaded scene: "Root/Child/Copy(Clone)"; a "**" segment
  // matches zero or more levels. The first match in hierarchy order; active objects only unless
  // `includeInactive`.
  SceneObject* find(std::string_view path, bool includeInactive = false) const;
  std::vector<SceneObject*> findAll(std::string_view path, bool includeInactive = false) const;
  // As find, but throws std::runtime_error naming the path when nothing matches.
  SceneObject& require(std::string_view path, bool includeInactive = false) const;

  // A template copy under `parent` (else the active scene); null when the template failed.
  SceneObject* instantiate(std::string_view templatePath, SceneObject* parent = nullptr);

  // Every log line written since the harness was made (or the last clearLog).
  CaptureSink& log() const { return *capture_; }
  std::vector<std::string> logLines() const { return capture_->lines(); }
  bool logged(std::string_view text) const { return capture_->contains(text); }
  size_t loggedCount(std::string_view text) const { return capture_->count(text); }
  void clearLog() { capture_->clear(); }

 private:
  ScopedLogCapture capture_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  float frameTime_;
  std::vector<std::pair<int, std::function<void(Harness&)>>> beforeFrame_;
  int nextHook_ = 1;
};

}  // namespace engine::testing
