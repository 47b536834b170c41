// engine/ui/Graphic.h — base of everything the UI draws (Image, Text, Line): a colour with alpha
// and whether pointers hit it. A graphic is hit within its object's rect when raycastTarget is
// set, it is enabled, and every canvas group above it blocks raycasts.
// The tint is run-time only: a button's colour transition multiplies it in without touching the
// colour set by the game.
// Dependencies: engine/core.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Graphic : public UiComponent {
 public:
  Color color;
  bool raycastTarget = true;

  // Bound from data (fades, hidden hit areas).
  void setAlpha(float a) { color.a = clamp01(a); }
  void setRaycastTarget(bool on) { raycastTarget = on; }

  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

 protected:
  explicit Graphic(UiKind kind) : UiComponent(kind) {}

 private:
  Color tint_;
};

}  // namespace engine
