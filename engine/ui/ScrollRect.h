// engine/ui/ScrollRect.h — a scroll view: the content rect (a child of the viewport) is dragged
// by the pointer inside the viewport rect and kept within it (no overscroll). Normalised
// positions run 0..1: vertical 0 shows the bottom of the content, 1 its top; horizontal 0 its
// left edge, 1 its right. Put a RectMask on the viewport to clip the content to it.
// Dependencies: engine/core, PointerEvents.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  Ref<SceneObject> content;
  Ref<SceneObject> viewport;  // empty: this object
  bool horizontal = false;
  bool vertical = true;

  float verticalNormalizedPosition() const { return normalized(1); }
  void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }
  float horizontalNormalizedPosition() const { return normalized(0); }
  void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }

  void onBeginDrag(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onEndDrag(const PointerEventData& e) override;

 private:
  SceneObject* view() const;
  // Content and view bounds in the view's local space.
  bool bounds(Rect& contentBounds, Rect& viewBounds) const;
  float normalized(int axis) const;
  void setNormalized(int axis, float v);
  void clampContent();

  bool dragging_ = false;
  int dragPointer_ = -2;
  Vec2 pointerStart_;  // in the content's parent space
  Vec2 contentStart_;  // content anchored position at the start
};

}  // namespace engine
