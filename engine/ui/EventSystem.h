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
//   - The second tap of a double tap does not click a screen the first one brought up: for the
//     double-tap interval (0.35 s of unscaled time) after a click, a press within the double-tap
//     reach (80 reference pixels) of it clicks nothing on a root canvas that was not on show at
//     that click. Its other events come as usual, so a new element can still be pressed and
//     dragged; quick taps on one screen (a button twice, points shown one after another) click.
// Dependencies: engine/core (Input, Ref), PointerEvents, UiSystem.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class SceneObject;
class UiSystem;

class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  float dragThreshold = 10;  // reference pixels
  float sweepStep = 8;       // reference pixels between the samples of a held pointer's move
  static constexpr int kMaxSweepSamples = 256;
  static constexpr double kDoubleTapSeconds = 0.35;  // unscaled
  static constexpr float kDoubleTapReach = 80;       // reference pixels

  void process(const std::vector<PointerInput>& inputs);
  void process(const PointerInput& in);
  // Ends every gesture as a cancel (up and end drag, no click or drop).
  void cancelAll();

  // The object a pointer is over (null when none or the pointer is not known).
  SceneObject* hovered(int pointerId) const;
  bool isPointerDown(int pointerId) const;
  // True when a press at this screen point now would lose its click to the double-tap rule.
  bool clickRefusedAt(Vec2 screen);
  // True when some pointer other than `exceptPointer` holds the object (pressed or dragged).
  bool isHeld(const SceneObject* obj, int exceptPointer = -1000) const;

 private:
  struct Pointer {
    PointerEventData data;
    bool down = false;
    bool known = false;                     // has had a finite position
    Ref<SceneObject> click;                 // the click handler taken at the press
    std::vector<Ref<SceneObject>> entered;  // hovered object and its ancestors, child first
    Ref<Camera> camera;                     // the camera of the canvas under the pointer now
    float thresholdPx = 10;
  };

  void press(Pointer& p);
  void move(Pointer& p);
  void release(Pointer& p, bool cancelled);
  void updateHover(Pointer& p, SceneObject* hit);
  // Tells the sweep handlers a held pointer passed over between its last position and this one.
  void sweepTo(Pointer& p);
  // The root canvases on show now, taken at a click for the double-tap rule.
  void noteClick(Vec2 at);
  // Whether a press at `at` on root canvas `canvas` is the second tap of a double tap that
  // lands on a screen the first tap brought up.
  bool secondTapOnNewScreen(Vec2 at, const Canvas* canvas) const;
  // The object under the pointer; also notes the canvas and camera there.
  SceneObject* hitTest(Pointer& p);

  struct LastClick {
    double time = 0;
    bool any = false;
    Vec2 at;
    std::vector<Ref<Canvas>> onShow;  // root canvases holding a hit target then
  };

  UiSystem& ui_;
  std::map<int, Pointer> pointers_;
  std::vector<PointerInput> inputsCopy_;  // process's copy of a frame's input, its storage reused
  LastClick lastClick_;
};

}  // namespace engine
