// engine/ui/RectMask.h — clips what lies below its object to that object's rect.
// Dependencies: engine/core.
#pragma once

#include "engine/ui/UiComponent.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its object to that object's rect
// (the viewport of a scroll view). A rotated mask clips to its screen bounds.
class RectMask : public UiComponent {
 public:
  RectMask() : UiComponent(UiKind::RectMask) {}
};

}  // namespace engine
