// engine/ui/UiComponent.h — common base of the components the UI walker reads (canvases, groups,
// masks, graphics, cameras): one kind tag, so the per-frame walk needs a single cast per component.
// Dependencies: engine/core (Component).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

enum class UiKind : uint8_t { Canvas, CanvasGroup, RectMask, Image, Text, Line, Camera };

class UiComponent : public Component {
 public:
  UiKind uiKind() const { return kind_; }
  // The component as a UI component, or null. Remembers the answer per class, so the walk over
  // every component of the UI each frame costs a table look-up instead of a dynamic_cast.
  static UiComponent* from(Component* c);

 protected:
  explicit UiComponent(UiKind kind) : kind_(kind) {}

 private:
  UiKind kind_;
};

}  // namespace engine
