/*
 * Splits a path into segments once, then compares them with the names leading from a root to an
 * object. The search walks each scene depth first, sharing one chain of names that grows and
 * shrinks with the walk, and tests each object it visits against the whole path.
 */
#include "engine/platform/ObjectPath.h"

#include "engine/core/World.h"

namespace engine {

std::optional<ObjectPath> ObjectPath::parse(std::string_view text, std::string* error) {
  ObjectPath p;
  p.text_ = std::string(text);
  if (text.empty()) {
    if (error) *error = "empty path";
    return std::nullopt;
  }
  size_t start = 0;
  while (true) {
    size_t slash = text.find('/', start);
    std::string_view seg = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) {
      if (error) *error = "path '" + std::string(text) + "' has an empty segment";
      return std::nullopt;
    }
    // Consecutive "**" mean the same as one.
    if (!(seg == "**" && !p.segments_.empty() && p.segments_.back() == "**")) p.segments_.emplace_back(seg);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return p;
}

bool ObjectPath::matches(const std::vector<std::string_view>& chain) const {
  // reach[j]: the first i chain names can be matched by the first j segments.
  const size_t n = segments_.size();
  std::vector<char> reach(n + 1, 0), next(n + 1, 0);
  reach[0] = 1;
  // A leading "**" may stand for no level, so position 1 is open before any name is read.
  for (size_t j = 0; j < n; ++j)
    if (reach[j] && segments_[j] == "**") reach[j + 1] = 1;
  for (std::string_view name : chain) {
    std::fill(next.begin(), next.end(), 0);
    for (size_t j = 0; j < n; ++j) {
      if (!reach[j]) continue;
      if (segments_[j] == "**")
        next[j] = 1;  // "**" swallows this name and may go on
      else if (segments_[j] == name)
        next[j + 1] = 1;
    }
    for (size_t j = 0; j < n; ++j)
      if (next[j] && segments_[j] == "**") next[j + 1] = 1;
    reach.swap(next);
  }
  return reach[n] != 0;
}

namespace {
void visit(SceneObject& obj, const ObjectPath& path, std::vector<std::string_view>& chain,
           std::vector<SceneObject*>& out) {
  // Leaves out the whole subtree, not just this object.
  if (obj.isDestroying()) return;
  chain.push_back(obj.name());
  if (path.matches(chain)) out.push_back(&obj);
  for (auto& child : obj.children()) visit(*child, path, chain, out);
  // Restores the parent's chain before the next sibling is visited.
  chain.pop_back();
}
}  // namespace

std::vector<SceneObject*> ObjectPath::findAll(const World& world) const {
  std::vector<SceneObject*> out;
  std::vector<std::string_view> chain;
  for (Scene* scene : world.scenes())
    for (auto& root : scene->roots()) visit(*root, *this, chain, out);
  return out;
}

SceneObject* ObjectPath::find(const World& world) const {
  auto all = findAll(world);
  for (SceneObject* o : all)
    if (o->activeInHierarchy()) return o;
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
