// engine/ui/PointerEvents.h — what the event system tells components about a pointer, and the
// handler interfaces a component inherits to hear it.
//
// A component that wants an event inherits the matching interface next to Component:
//   struct Knob : Component, PointerDownHandler, DragHandler { ... };
// Each event goes to the object hit by the pointer or, when that object has no enabled component
// handling it, to its nearest ancestor that has one; every enabled handling component of that
// object receives it, in component order. The order per gesture:
//   enter (on the way in) → down → begin drag (past the drag threshold) → drag … →
//   up (to the pressed object) → click (when released over the pressed object, no drag elsewhere)
//   → drop (to the object under the pointer) → end drag (to the dragged object) → exit (touches).
// Handlers run inside the error boundary. Events for an object destroyed or hidden meanwhile are
// dropped.
// Dependencies: engine/core (Math, Ref).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Canvas;
class SceneObject;

struct PointerEventData {
  int pointerId = -1;     // -1 the mouse, 0.. touches
  Vec2 position;          // screen pixels, origin bottom left
  Vec2 pressPosition;     // where the pointer went down
  Vec2 delta;             // movement since this pointer's previous event
  bool dragging = false;  // a drag began (past the threshold) and has not ended
  bool eligibleForClick = false;

  Ref<SceneObject> hovered;     // the object the pointer is over (the hit object itself)
  Ref<SceneObject> pressed;     // the object that took the press (its down or click handler)
  Ref<SceneObject> rawPressed;  // the object hit at the press
  Ref<SceneObject> dragged;     // the object receiving this pointer's drag events

  // The canvas the pointer hit now, and the canvas and camera of the press. An overlay canvas has
  // no camera: its world coordinates are screen pixels.
  Ref<Canvas> canvas;
  Ref<Canvas> pressCanvas;
  Ref<Camera> pressCamera;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEventData& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(const PointerEventData& e) = 0;
};
// The object that receives a pointer's drag events is the nearest one (from the hit object up)
// with any of the three drag handlers. usesDragThreshold() false starts the drag at the press
// (sliders) instead of after the pointer has moved the drag threshold.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(const PointerEventData& e) = 0;
  virtual bool usesDragThreshold() const { return true; }
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(const PointerEventData& e) = 0;
};
// Reaches a target that a held pointer passed over between two frames without resting on it (a
// quick sweep), in the order it was crossed; the pointer's position is the crossing point. Only
// targets that ask for it hear of such passes: enter and exit stay where the pointer was seen.
class PointerSweepHandler {
 public:
  virtual ~PointerSweepHandler() = default;
  virtual void onPointerSweep(const PointerEventData& e) = 0;
};
// Reaches the object under the pointer when a drag is released, before the end drag.
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void onDrop(const PointerEventData& e) = 0;
};

}  // namespace engine
