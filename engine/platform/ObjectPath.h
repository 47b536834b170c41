// engine/platform/ObjectPath.h — object paths as the automation scripts write them: object names
// from a scene root joined by "/" (objects kept across scene loads are roots too). A segment "**"
// stands for any number of levels, none included ("**/Play" is an object named Play at any depth,
// "Menu/**/11" one below Menu). Where several objects match, an active one is preferred, then the
// first in hierarchy order (scenes in load order, the kept objects last, depth first).
// Dependencies: engine/core (World, SceneObject).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

class ObjectPath {
 public:
  // Nothing (and `error` set) for an empty path or an empty segment ("a//b", "a/").
  static std::optional<ObjectPath> parse(std::string_view text, std::string* error);

  const std::string& text() const { return text_; }
  // True when the names from a root down to an object (root first) match the path.
  bool matches(const std::vector<std::string_view>& chain) const;

  // Every matching object in hierarchy order, inactive ones included.
  std::vector<SceneObject*> findAll(const World& world) const;
  // The active match if there is one, else the first; null when nothing matches.
  SceneObject* find(const World& world) const;

 private:
  std::string text_;
  std::vector<std::string> segments_;
};

}  // namespace engine
