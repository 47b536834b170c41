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

 protected:
  explicit UiComponent(UiKind kind) : kind_(kind) {}

 private:
  UiKind kind_;
};

}  // namespace engine
