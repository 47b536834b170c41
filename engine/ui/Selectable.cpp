/*
 * Counts the pointers pressing and over the object and turns that state into a tint on one
 * graphic. Each event applies the tint at once; lateUpdate repeats it because `interactable`, the
 * colours or a canvas group can change without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable && CanvasGroup::allowsInteraction(object()); }

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  // The first image, by the UI kind rather than a dynamic_cast (asked each frame).
  for (auto& c : object().components()) {
    UiComponent* u = UiComponent::from(c.get());
    if (u && u->uiKind() == UiKind::Image && !c->isDestroying()) return static_cast<Image*>(u);
  }
  return nullptr;
}

void Selectable::onPointerDown(const PointerEventData&) {
  if (isInteractable()) ++pressCount_;
  applyTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
  // An up can arrive without a counted press, for instance after a press while not interactable.
  if (pressCount_ > 0) --pressCount_;
  applyTint();
}

void Selectable::onPointerEnter(const PointerEventData& e) {
  ++overCount_;
  // Touches are counted but never highlight.
  if (e.pointerId < 0) mouseOver_ = true;
  applyTint();
}

void Selectable::onPointerExit(const PointerEventData& e) {
  if (overCount_ > 0) --overCount_;
  if (e.pointerId < 0) mouseOver_ = false;
  applyTint();
}

void Selectable::onDisable() {
  // A disabled component gets no further up or exit events, so leftover counts would never drain.
  pressCount_ = overCount_ = 0;
  mouseOver_ = false;
  applyTint();
}

void Selectable::lateUpdate() { applyTint(); }

void Selectable::applyTint() {
  Graphic* g = graphic();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->setTint({});
    return;
  }
  // The first match wins: disabled hides pressed, and pressed hides highlighted.
  Color c = !isInteractable() ? disabledColor
            : isPressed()     ? pressedColor
            : mouseOver_      ? highlightedColor
                              : normalColor;
  g->setTint(c);
}

}  // namespace engine
