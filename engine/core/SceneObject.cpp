/*
 * Keeps the object tree: ownership, activity and layout. A parent's child list owns each child and
 * the scene's root list owns each root, so moving an object means moving its unique_ptr between
 * lists. Activity is cached per object and pushed down by refreshActive, while sizes and matrices
 * are worked out afresh through the parents on each call. Structural changes are reported to the
 * World when the object is in one.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Cleared first, so a Ref to this object already reads empty while its children and components
  // are being destroyed.
  life_->alive = false;
  // Children first, then our components, so nothing below outlives what it may point at.
  children_.clear();
  components_.clear();
}

Scene* SceneObject::scene() const { return scene_; }

void SceneObject::setTag(std::string t) {
  if (tag_ == t) return;
  tag_ = std::move(t);
  if (world_) world_->noteStructureChange();
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (world_) world_->noteStructureChange();
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  // Tells the World about the subtree before refreshActive activates the first component in it.
  if (on && parentActive && !activeInHierarchy_ && world_) world_->treeActivating(*this);
  refreshActive(parentActive);
}

void SceneObject::refreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Descendants depend only on this result, so an unchanged one ends the walk. Switching on a
  // child of an inactive parent stops here.
  if (now == activeInHierarchy_) return;
  // Stored before the callbacks run, so they read the new state.
  activeInHierarchy_ = now;
  if (world_) {
    world_->noteStructureChange();
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (now)
        world_->activateComponent(c);
      else
        world_->deactivateComponent(c, true);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void SceneObject::setWorldRecursive(World* w, Scene* s) {
  // A move between scenes of one world must not register the components a second time.
  bool newWorld = world_ != w;
  world_ = w;
  scene_ = s;
  if (newWorld && w)
    for (auto& c : components_) w->registerComponent(*c);
  for (auto& ch : children_) ch->setWorldRecursive(w, s);
}

// Hands ownership to the caller, and dropping the result destroys the object. Returns null if no
// list holds it. scene_ and world_ keep their old values for the caller to update.
std::unique_ptr<SceneObject> SceneObject::detachFromParent() {
  auto take = [this](std::vector<std::unique_ptr<SceneObject>>& v) -> std::unique_ptr<SceneObject> {
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return nullptr;
    auto out = std::move(*it);
    v.erase(it);
    if (world_) world_->noteStructureChange();
    return out;
  };
  std::unique_ptr<SceneObject> self;
  if (parent_)
    self = take(parent_->children_);
  else if (scene_)
    self = take(scene_->roots_);
  parent_ = nullptr;
  return self;
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Such a move would close a cycle in which the subtree owns itself and no list reaches it.
  if (newParent == this || (newParent && newParent->isChildOf(this))) {
    Log::error("setParent: '" + name_ + "' cannot become a child of its own descendant");
    return;
  }
  if (!parent_ && !scene_) {
    Log::error("setParent: '" + name_ + "' is detached; adopt it first");
    return;
  }
  // The matrix and size depend on the old parent, so both are read before detaching.
  Affine2D saved = worldMatrix();
  Vec2 savedSize = size();
  SceneObject* oldParent = parent_;
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  World* targetWorld = newParent ? newParent->world_ : world_;
  std::unique_ptr<SceneObject> self = detachFromParent();
  if (!self) return;
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else if (targetScene) {
    targetScene->roots_.push_back(std::move(self));
  }
  setWorldRecursive(targetWorld, targetScene);
  if (world_) world_->noteStructureChange();
  if (keepWorld) {
    // Solves parentWorld * local = saved. With an unrotated, unscaled parent at x 10 and the
    // object at x 15, local.tx is 5.
    Affine2D local = (newParent ? newParent->worldMatrix().inverse() : Affine2D{}) * saved;
    // The object keeps its tilt about x and y: take that squash out before reading scale and turn.
    Vec3 e = transform_.eulerAngles;
    Affine2D tilt = Affine2D::trs({}, Vec3{e.x, e.y, 0}, {1, 1});
    // Edge-on there is no scale or turn to read back: those stay as they were.
    if (tilt.det() != 0) {
      // Affine2D::trs builds the matrix as tilt * own, so the inverse tilt leaves just the z turn
      // and scale. Tilted 60° about x, a height scale of 1 shows as 0.5 and is read back as 1.
      Affine2D own = tilt.inverse() * local;
      Vec2 s = own.scale();
      transform_.scale = {s.x, s.y, transform_.scale.z};
      transform_.eulerAngles.z = own.rotationDeg();
    }
    // Stretched anchors measure from the new parent: keep the size the rect had.
    Transform& t = transform_;
    // This is size() solved for sizeDelta: a width of 100 with anchors 0 and 1 under a parent 300
    // wide needs -200.
    if (t.isRect) t.sizeDelta = savedSize - (t.anchorMax - t.anchorMin) * parentSize();
    setLocalPosition({local.tx, local.ty, local.tz});
  }
  if (world_) world_->objectReparented(*this, oldParent);
  bool parentActive = newParent ? newParent->activeInHierarchy_ : true;
  // Only a move from inactive to active is announced; going under an inactive parent just switches
  // the subtree off below.
  if (world_ && parentActive && activeSelf_ && !activeInHierarchy_) world_->treeActivating(*this);
  refreshActive(parentActive);
}

int SceneObject::siblingIndex() const {
  // A detached object falls back to its own children, where it is never found, so the result is 0.
  const auto& v = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::setSiblingIndex(int index) {
  auto* v = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!v) return;
  auto it = std::find_if(v->begin(), v->end(), [this](auto& p) { return p.get() == this; });
  if (it == v->end()) return;
  // Among three siblings, -5 becomes 0 and 9 becomes 2. The list holds this object, so size() - 1
  // cannot wrap.
  size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, v->size() - 1);
  if (static_cast<size_t>(it - v->begin()) == at) return;
  auto self = std::move(*it);
  v->erase(it);
  // The index counts after the removal: moving A to 2 in A, B, C leaves B, C, then gives B, C, A.
  v->insert(v->begin() + static_cast<long>(at), std::move(self));
  if (world_) world_->noteStructureChange();
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Goes down one name per slash, so "a/b" is child a, then its child b. An empty path returns this
// object. Only the first child with a matching name is followed, even if a later namesake has the
// rest of the path.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
  std::string p = name_;
  for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
  // In a world, adoption goes through the World; the linking below serves trees built outside one.
  if (world_) return world_->adopt(std::move(child), this);
  SceneObject& ref = *child;
  child->parent_ = this;
  child->activeInHierarchy_ = !child->activeSelf_;  // force a recompute below
  child->refreshActive(activeInHierarchy_);
  children_.push_back(std::move(child));
  return ref;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> c, uint8_t callbackMask) {
  // The component stays put on the heap when the vector grows, so this reference outlives the
  // move.
  Component& ref = *c;
  c->object_ = this;
  c->callbacks_ = callbackMask;
  components_.push_back(std::move(c));
  if (world_) {
    world_->noteStructureChange();
    // Registration comes before activation. Without a world, setWorldRecursive registers the
    // component later; on an inactive object, refreshActive activates it later.
    world_->registerComponent(ref);
    if (activeInHierarchy_) world_->activateComponent(ref);
  }
  return ref;
}

// --- layout ---

namespace {
// Pivot and anchors as the layout reads them: x from the other side when mirrored.
float pivotX(const Transform& t) { return t.mirrorX ? 1 - t.pivot.x : t.pivot.x; }
float anchorX(const Transform& t) {
  // Anchors 0 and 0.5 with pivot 0.5 give 0.25, or 0.75 when mirrored.
  const float x = lerp(t.anchorMin.x, t.anchorMax.x, t.pivot.x);
  return t.mirrorX ? 1 - x : x;
}
float anchoredX(const Transform& t) { return t.mirrorX ? -t.anchoredPosition.x : t.anchoredPosition.x; }
}  // namespace

// Without a rect parent this is zero, so stretched anchors add nothing to the size.
Vec2 SceneObject::parentSize() const { return (parent_ && parent_->transform_.isRect) ? parent_->size() : Vec2{}; }

Vec2 SceneObject::parentRectOrigin() const {
  if (!parent_ || !parent_->transform_.isRect) return {};
  Vec2 ps = parent_->size();
  // Local space has its origin at the pivot, so a 200 by 100 parent with a centred pivot has its
  // bottom-left corner at (-100, -50).
  return {-pivotX(parent_->transform_) * ps.x, -parent_->transform_.pivot.y * ps.y};
}

// The point of the parent rect the anchored position is measured from.
Vec2 SceneObject::anchorReference() const {
  const Transform& t = transform_;
  Vec2 at{anchorX(t), lerp(t.anchorMin.y, t.anchorMax.y, t.pivot.y)};
  return parentRectOrigin() + at * parentSize();
}

Vec2 SceneObject::size() const {
  if (!transform_.isRect) return {};
  const Transform& t = transform_;
  // With anchors 0 and 1, a sizeDelta of -20 in a parent 200 wide gives 180. parentSize() calls
  // size() on the parent, so this climbs until a parent is missing or not a rect.
  return t.sizeDelta + (t.anchorMax - t.anchorMin) * parentSize();
}

Rect SceneObject::localRect() const {
  Vec2 s = size();
  return {-pivotX(transform_) * s.x, -transform_.pivot.y * s.y, s.x, s.y};
}

Vec3 SceneObject::localPosition() const {
  const Transform& t = transform_;
  if (!t.isRect) return t.position;
  Vec2 p = anchorReference() + Vec2{anchoredX(t), t.anchoredPosition.y};
  return {p.x, p.y, t.position.z};
}

void SceneObject::setLocalPosition(Vec3 p) {
  Transform& t = transform_;
  if (!t.isRect) {
    t.position = p;
    return;
  }
  // Undoes localPosition(): subtract the anchor point, then flip x if mirrored. The two must
  // change together.
  t.anchoredPosition = p.xy() - anchorReference();
  if (t.mirrorX) t.anchoredPosition.x = -t.anchoredPosition.x;
  t.position.z = p.z;
}

Affine2D SceneObject::localMatrix() const {
  return Affine2D::trs(localPosition(), transform_.eulerAngles, transform_.scale.xy());
}

Affine2D SceneObject::worldMatrix() const {
  Affine2D m = localMatrix();
  // Each ancestor multiplies from the left, so the root's transform is applied last.
  for (const SceneObject* o = parent_; o; o = o->parent_) m = o->localMatrix() * m;
  return m;
}

Vec3 SceneObject::worldPosition() const {
  Affine2D m = worldMatrix();
  return {m.tx, m.ty, m.tz};
}

void SceneObject::setWorldPosition(Vec3 p) {
  if (!parent_) {
    setLocalPosition(p);
    return;
  }
  Affine2D inv = parent_->worldMatrix().inverse();
  Vec2 local = inv.apply(p.xy());
  // inv.tz is the parent's depth negated: world z 5 under depth 2 gives local z 3.
  setLocalPosition({local.x, local.y, p.z + inv.tz});
}

// For a turned object this is the enclosing box, larger than the rect itself.
Rect SceneObject::worldRect() const { return boundsOf(worldMatrix(), localRect()); }

// Looks at roots only; among equal names the first in sibling order wins, and no match gives null.
SceneObject* Scene::findRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->name() == name) return r.get();
  return nullptr;
}

}  // namespace engine
