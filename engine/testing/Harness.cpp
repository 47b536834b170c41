/*
 * Runs a world frame by frame for tests and finds objects in it by path. The constructor builds
 * the world, the resources and the scene manager that uses both; frames(), seconds() and
 * runUntil() all advance through frame(), which calls the hooks and then ticks the world by the
 * fixed frame time. Lookups go through findAll, which compares each visited object's chain of
 * names with the path.
 */
#include "engine/testing/Harness.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/data/TypeRegistry.h"

namespace engine::testing {

namespace {

// Keeps empty segments, so "a//b" gives three and an empty path gives one; findAll rejects such
// paths. The views point into `path`.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Names from a root down to an object against segments where "**" stands for any number of names.
bool matches(const std::vector<const std::string*>& names, size_t ni, const std::vector<std::string_view>& segs,
             size_t si) {
  if (si == segs.size()) return ni == names.size();
  if (segs[si] == "**")
    return matches(names, ni, segs, si + 1) || (ni < names.size() && matches(names, ni + 1, segs, si));
  return ni < names.size() && *names[ni] == segs[si] && matches(names, ni + 1, segs, si + 1);
}

}  // namespace

std::filesystem::path defaultResourceRoot() {
  // The build names the source folder (SCRUBIN_SOURCE_DIR); without it, the working directory's.
#ifdef SCRUBIN_SOURCE_DIR
  return std::filesystem::path(SCRUBIN_SOURCE_DIR) / "resources";
#else
  return "resources";
#endif
}

Harness::Harness(HarnessOptions options) : frameTime_(options.frameTime) {
  registerDataTypes();
  world_ = std::make_unique<World>();
  if (options.createScene) world_->createScene("Test");
  resources_ = std::make_unique<Resources>(options.resources);
  scenes_ = std::make_unique<SceneManager>(*world_, *resources_);
}

Harness::~Harness() {
  // The manager holds a system of the world: it goes first.
  scenes_.reset();
  // resources_ is destroyed with the members after this body, so it outlives both.
  world_.reset();
}

// Hooks run in the order they were added. One added or removed by another hook during the frame
// takes effect from the next frame.
void Harness::frame() {
  auto hooks = beforeFrame_;  // a hook may remove itself
  for (auto& [id, fn] : hooks) fn(*this);
  world_->tick(frameTime_);
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void Harness::seconds(double s) {
  if (s <= 0 || frameTime_ <= 0) return;
  // Rounds up to whole frames, with a small allowance for division error: a quotient of 3.0000001
  // runs 3 frames, while 3.2 runs 4.
  frames(static_cast<int>(std::ceil(s / frameTime_ - 1e-6)));
}

// Checks before each frame and once after the last, so a condition that already holds runs no
// frame.
bool Harness::runUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

// Ids count up and are not reused, so removing an old id cannot hit a newer hook.
int Harness::addBeforeFrame(std::function<void(Harness&)> fn) {
  beforeFrame_.emplace_back(nextHook_, std::move(fn));
  return nextHook_++;
}

void Harness::removeBeforeFrame(int id) {
  std::erase_if(beforeFrame_, [id](auto& h) { return h.first == id; });
}

std::vector<SceneObject*> Harness::findAll(std::string_view path, bool includeInactive) const {
  std::vector<SceneObject*> out;
  auto segs = splitPath(path);
  if (std::any_of(segs.begin(), segs.end(), [](std::string_view s) { return s.empty(); })) return out;
  std::vector<const std::string*> names;
  world_->forEachObject(
      [&](SceneObject& o) {
        names.clear();
        // Names are collected from the object up to its root and then reversed, so a path without
        // "**" has to start at a root.
        for (const SceneObject* p = &o; p; p = p->parent()) names.push_back(&p->name());
        std::reverse(names.begin(), names.end());
        if (matches(names, 0, segs, 0)) out.push_back(&o);
        return true;
      },
      includeInactive);
  return out;
}

SceneObject* Harness::find(std::string_view path, bool includeInactive) const {
  auto all = findAll(path, includeInactive);
  return all.empty() ? nullptr : all.front();
}

SceneObject& Harness::require(std::string_view path, bool includeInactive) const {
  if (SceneObject* o = find(path, includeInactive)) return *o;
  // The message says "active" when inactive objects were left out, a hint that the object may
  // exist but be inactive.
  throw std::runtime_error("no " + std::string(includeInactive ? "" : "active ") + "object at '" + std::string(path) +
                           "'");
}

SceneObject* Harness::instantiate(std::string_view templatePath, SceneObject* parent) {
  return resources_->instantiate(*world_, templatePath, parent);
}

}  // namespace engine::testing
