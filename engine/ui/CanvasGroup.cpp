#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The object's groups in component order, by the UI kind rather than a dynamic_cast: buttons ask
// this of every ancestor each frame.
template <class F>
void forEachGroup(const SceneObject& o, F&& f) {
  for (auto& c : o.components()) {
    UiComponent* u = UiComponent::from(c.get());
    if (u && u->uiKind() == UiKind::CanvasGroup && !c->isDestroying()) f(*static_cast<CanvasGroup*>(u));
  }
}

}  // namespace

bool CanvasGroup::allowsInteraction(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool stop = false, refused = false;
    forEachGroup(*o, [&](const CanvasGroup& g) {
      if (!g.enabled()) return;
      refused = refused || !g.interactable;
      stop = stop || g.ignoreParentGroups;
    });
    if (refused) return false;
    if (stop) break;
  }
  return true;
}

float CanvasGroup::inheritedAlpha(const SceneObject& obj) {
  float a = 1;
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool stop = false;
    forEachGroup(*o, [&](const CanvasGroup& g) {
      if (!g.enabled()) return;
      a *= g.alpha;
      stop = stop || g.ignoreParentGroups;
    });
    if (stop) break;
  }
  return a;
}

}  // namespace engine
