#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool CanvasGroup::allowsInteraction(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}

float CanvasGroup::inheritedAlpha(const SceneObject& obj) {
  float a = 1;
  for (const SceneObject* o = &obj; o; o = o->parent()) {
    bool stop = false;
    for (auto* g : o->getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      a *= g->alpha;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return a;
}

}  // namespace engine
