// engine/core/SceneObject.h — an object of a scene: name, tag, active flag, parent and ordered
// children, a Transform, and the components it owns. Objects are created and destroyed through the
// World (or built detached by the template loader and then adopted into a scene).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class SceneObject {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t);  // counted as a change of the world's shape (the main camera is found by tag)
  bool compareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  // Left out of tree listings and never saved (hidden manager objects).
  bool hiddenFromTree = false;

  World* world() const { return world_; }
  Scene* scene() const;
  std::weak_ptr<LifeToken> lifeToken() const { return life_; }
  bool isDestroying() const { return destroying_; }

  // Hierarchy
  SceneObject* parent() const { return parent_; }
  // Moves the object under `newParent` (nullptr: a root of its scene). With keepWorld the world
  // position, rotation, scale and layout size stay as they are (a stretched rect's sizeDelta is
  // recomputed for the new parent).
  void setParent(SceneObject* newParent, bool keepWorld = false);
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  void setAsFirstSibling() { setSiblingIndex(0); }
  SceneObject* root();
  bool isChildOf(const SceneObject* ancestor) const;
  // A descendant by a "/"-separated path of names ("Panel/Button").
  SceneObject* findChild(std::string_view path) const;
  // Path from the root of its scene, names joined by "/".
  std::string path() const;
  // Adds a detached object (built by a loader) as the last child.
  SceneObject& adoptChild(std::unique_ptr<SceneObject> child);

  // Transform and layout
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Vec3 localPosition() const;  // for rect objects derived from the layout
  void setLocalPosition(Vec3 p);
  Vec2 size() const;       // the layout rect's size (0 for non-rect objects)
  Rect localRect() const;  // own rect around the pivot, in local units
  Affine2D localMatrix() const;
  Affine2D worldMatrix() const;
  Vec3 worldPosition() const;
  void setWorldPosition(Vec3 p);
  // The object's spot in its parent (Transform.h), and putting it back there.
  Placement placement() const { return {transform_.anchoredPosition, transform_.position}; }
  void restorePlacement(const Placement& p) {
    transform_.anchoredPosition = p.anchoredPosition;
    transform_.position = p.position;
  }
  Vec2 worldScale() const { return worldMatrix().scale(); }
  float worldRotation() const { return worldMatrix().rotationDeg(); }
  // The axis-aligned bounds of the layout rect in world units.
  Rect worldRect() const;

  // Components
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c), Component::callbackMaskOf<T>());
    return ref;
  }
  Component& addComponent(std::unique_ptr<Component> c, uint8_t callbackMask);
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && world_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && world_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->template collectInChildren<T>(out, includeInactive);
  }
  Vec2 parentSize() const;
  Vec2 parentRectOrigin() const;
  Vec2 anchorReference() const;
  std::unique_ptr<SceneObject> detachFromParent();
  void refreshActive(bool parentActive);  // recomputes activeInHierarchy, runs enable/disable
  void setWorldRecursive(World* w, Scene* s);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // detached objects count as active for layout and finds
  bool destroying_ = false;
  World* world_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots and children alike
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

// A named container of root objects; scenes come from resources by name (see engine/data).
class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  bool isPersistent() const { return persistent_; }
  SceneObject* findRoot(std::string_view name) const;

 private:
  friend class World;
  friend class SceneObject;
  std::string name_;
  int buildIndex_;
  bool persistent_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
