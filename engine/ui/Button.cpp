/*
 * Pointer clicks and direct calls to press pass the same check before onClick is raised.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::press() {
  if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Button::onPointerClick(const PointerEventData&) { press(); }

}  // namespace engine
