// engine/ui/EventSystem.h — turns this frame's raw pointer input (World::input().pointerEvents(),
// screen pixels, origin bottom left) into UI events, each pointer on its own (the mouse is -1,
// every touch its own id). See PointerEvents.h for the events and their order.
//
// Rules kept here:
//   - A press goes to the top-most hit target (a graphic with raycastTarget under groups that
//     block raycasts) or its nearest ancestor with a handler for the event.
//   - A drag begins once the pointer has moved the drag threshold (10 reference pixels, scaled
//     like the canvas of the press) from where it went down, or at the first move for a drag
//     handler without threshold. When the press went to another object than the drag, that press
//     gets its pointer up at the drag's beginning and no click.
//   - An object a pointer holds (pressed or dragged) ignores presses of other pointers, so a
//     second finger cannot drag what the first holds.
//   - On release: up to the pressed object, click when released over the same click handler,
//     drop to the object under the pointer, then end drag to the dragged object.
//   - Positions that are not finite are ignored (a release then uses the last position); a press
//     for a pointer that is already down first cancels that pointer's gesture.
//   - Events for destroyed or hidden objects and for disabled components are dropped.
//   - A held pointer that moves far in one frame passes over what lies between: each step of
//     `sweepStep` reference pixels along the way is hit-tested, and a sweep handler found there
//     (other than where the pointer was and is) hears `onPointerSweep`, once per move, in order.
// Dependencies: engine/core (Input, Ref), PointerEvents, UiSystem.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class SceneObject;
class UiSystem;

class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  float dragThreshold = 10;  // reference pixels
  float sweepStep = 8;       // reference pixels between the samples of a held pointer's move
  static constexpr int kMaxSweepSamples = 256;

  void process(const std::vector<PointerInput>& inputs);
  void process(const PointerInput& in);
  // Ends every gesture as a cancel (up and end drag, no click or drop).
  void cancelAll();

  // The object a pointer is over (null when none or the pointer is not known).
  SceneObject* hovered(int pointerId) const;
  bool isPointerDown(int pointerId) const;
  // True when some pointer other than `exceptPointer` holds the object (pressed or dragged).
  bool isHeld(const SceneObject* obj, int exceptPointer = -1000) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    bool known = false;      // has had a finite position
    Ref<SceneObject> click;  // the click handler taken at the press
    std::vector<Ref<SceneObject>> entered;  // hovered object and its ancestors, child first
    Ref<Camera> camera;      // the camera of the canvas under the pointer now
    float thresholdPx = 10;
  };

  void press(Pointer& p);
  void move(Pointer& p);
  void release(Pointer& p, bool cancelled);
  void updateHover(Pointer& p, SceneObject* hit);
  // Tells the sweep handlers a held pointer passed over between its last position and this one.
  void sweepTo(Pointer& p);
  // The object under the pointer; also notes the canvas and camera there.
  SceneObject* hitTest(Pointer& p);

  UiSystem& ui_;
  std::map<int, Pointer> pointers_;
};

}  // namespace engine
