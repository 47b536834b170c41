// surgery/DragHandlerStitching.h — the suture needle's drag. The needle follows the finger, and
// its stroke is what stitches: drawn across the wound line through the offered point, from one
// side to the other, it makes that point's stitch (ItemToBePlacedStitching, StitchStroke), and the
// stroke may go straight on to the next point. Let go, the needle rests centred on the last point
// it stitched; a stroke that made none goes back to where it began.
// While dragged it lets pointer hits through, so that under Tap to place the point beneath gets
// the drop. A second finger on the needle does not take it from the first.
//
// Slips (core/Slips, MissedStitch), each with a message saying what to do (the task's message
// comes back with the next stitch): a stroke that crosses the wound beside the offered point,
// and, under the gesture schemes, one that came onto the point and was let go before it crossed
// (a drop on the point). A touch shorter than Gestures::kStrokePixels is never a slip. The stroke
// only counts while the game runs, for the first finger in a press begun after the task was
// offered (Gestures::strokes): a pause or the back key mid-stroke voids what was drawn so far,
// and focus lost cancels the press, both without a slip; the point stays offered.
// Dependencies: engine/core, engine/ui, core/Slips, core/ControlScheme, hud/MessageBox,
// input/DragSteps, surgery/Gestures, surgery/StitchStroke, surgery/ItemToBePlacedStitching.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "surgery/StitchStroke.h"

class ItemToBePlacedStitching;

class DragHandlerStitching : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
 public:
  static constexpr const char* kBesideMessage = "That missed the point. Follow the arrow across it.";
  static constexpr const char* kShortMessage = "Keep going: draw the needle right across the cut.";

  static inline engine::Ref<engine::SceneObject> beingDragged;
  engine::Vec3 startPosition;
  engine::Ref<engine::SceneObject> prevParent;

  // Under Tap to place, a tap on the needle where it lies over the offered point taps the point.
  void onPointerDown(const engine::PointerEventData& e) override;
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onEndDrag(const engine::PointerEventData& e) override;
  void onDisable() override;

  static void registerType();

 private:
  void letGo();
  // One sample of the stroke, in screen pixels.
  void follow(engine::Vec2 at);
  void endStroke(const engine::PointerEventData& e);
  void missed(const char* message);
  // A stitch after a slip: the task's own message comes back.
  void putBackTaskMessage();
  static constexpr int kNoPointer = -1000;
  int dragPointer_ = kNoPointer;
  StitchStroke stroke_;
  engine::Ref<ItemToBePlacedStitching> strokePoint_;  // the point the stroke is measured against
  engine::Vec2 strokeLast_;
  float strokeLength_ = 0;
  bool stitchedInStroke_ = false;
  std::string taskMessage_;  // the message a slip's message stands in for, while it does
};
