/*
 * Feeds a needle drag, sample by sample, into a StitchStroke measured against one offered point.
 * onBeginDrag claims the finger and clears the stroke, onDrag moves the needle and calls follow,
 * and follow either finds a point, gives it its stitch or reports a miss. onEndDrag judges an
 * unfinished stroke before the needle settles. strokePoint_ ties these together: empty means the
 * next sample looks for a point.
 */
#include "surgery/DragHandlerStitching.h"

#include <optional>

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "core/Slips.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "hud/MessageBox.h"
#include "input/DragSteps.h"
#include "surgery/Gestures.h"
#include "surgery/ItemToBePlacedStitching.h"

void DragHandlerStitching::onPointerDown(const engine::PointerEventData& e) {
  if (controlscheme::effective() != ControlScheme::TapToPlace) return;
  if (ItemToBePlacedStitching* point = ItemToBePlacedStitching::offeredAt(*world(), e.position)) point->tapped(e);
}

void DragHandlerStitching::onBeginDrag(const engine::PointerEventData& e) {
  if (dragPointer_ != kNoPointer) return;  // already in another finger
  engine::SceneObject& self = object();
  dragPointer_ = e.pointerId;
  liftForDrag(self, beingDragged, startPosition, prevParent);
  strokePoint_.reset();
  stitchedInStroke_ = false;
  strokeLast_ = e.pressPosition;
  strokeLength_ = 0;
  // The drag is reported after the finger has already moved, so the press position goes in first.
  // Pressed at x 100 and reported at x 112, the first call adds 0 to the length and the second 12,
  // and that opening stretch counts towards the crossing.
  follow(e.pressPosition);
  follow(e.position);
}

void DragHandlerStitching::onDrag(const engine::PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  engine::SceneObject& self = object();
  std::optional<engine::Vec3> at = engine::ui::screenToCanvasWorld(self, e.position);
  self.setWorldPosition(at ? *at : engine::Vec3(e.position, 0));
  prevParent.reset(self.parent());
  follow(e.position);
}

void DragHandlerStitching::follow(engine::Vec2 at) {
  const engine::World& w = *world();
  if (w.time().timeScale == 0 || !Gestures::strokes(w, dragPointer_)) {
    strokePoint_.reset();  // paused, or not the finger that counts: drawn afresh from here
    return;
  }
  strokeLength_ += (at - strokeLast_).length();
  strokeLast_ = at;
  ItemToBePlacedStitching* point = strokePoint_.get();
  // The point may have been stitched or withdrawn since the last sample. A newly found one starts
  // a new stroke at this sample, so a crossing can be seen from the next sample at the earliest.
  if (!point || !point->offered()) {
    point = ItemToBePlacedStitching::offeredNear(w, at);
    strokePoint_.reset(point);
    if (point) stroke_ = StitchStroke(point->line(), at);
    return;
  }
  switch (stroke_.moveTo(at)) {
    case StitchStroke::Outcome::Stitched:
      point->takeStitch(object());
      putBackTaskMessage();
      stitchedInStroke_ = true;
      // Emptied so that the next sample looks for another offered point, letting one drag make
      // several stitches.
      strokePoint_.reset();
      break;
    case StitchStroke::Outcome::Missed: missed(kBesideMessage); break;
    case StitchStroke::Outcome::None: break;
  }
}

// Only an unfinished stroke can be a miss here: a stitch empties strokePoint_, and a point found
// afterwards must again be approached closely.
void DragHandlerStitching::endStroke(const engine::PointerEventData& e) {
  ItemToBePlacedStitching* point = strokePoint_.get();
  strokePoint_.reset();
  const engine::PointerState* p = world()->input().pointer(e.pointerId);
  if ((p && p->cancelled) || world()->time().timeScale == 0) return;    // focus lost, a pause: no miss
  if (controlscheme::effective() == ControlScheme::TapToPlace) return;  // a drop is a stitch there
  if (point && point->offered() && stroke_.cameClose() && strokeLength_ >= Gestures::kStrokePixels)
    missed(kShortMessage);
}

void DragHandlerStitching::missed(const char* message) {
  if (MessageBox* box = MessageBox::get()) {
    // Saved only while nothing is held. On a second miss in a row the box shows the first slip's
    // text, which would otherwise replace the task's message.
    if (taskMessage_.empty() && box->text) taskMessage_ = box->text->text;
    box->ShowMessage(message);
  }
  Slips::record(SlipKind::MissedStitch);
}

void DragHandlerStitching::putBackTaskMessage() {
  if (taskMessage_.empty()) return;
  if (MessageBox* box = MessageBox::get()) box->ShowMessage(taskMessage_);
  // Emptied so that later stitches leave the box alone and the next miss saves the message then
  // showing.
  taskMessage_.clear();
}

void DragHandlerStitching::onEndDrag(const engine::PointerEventData& e) {
  if (e.pointerId != dragPointer_) return;
  endStroke(e);
  letGo();
  // A point that took the needle during the stroke centres it, as one that took it in a drop.
  settleAfterDrop(object(), stitchedInStroke_ ? nullptr : prevParent.get(), startPosition);
}

void DragHandlerStitching::letGo() {
  releaseDrag(object(), beingDragged);
  dragPointer_ = kNoPointer;
}

// Abandons the stroke without judging it, so no miss is recorded, and frees the finger so a later
// drag can begin.
void DragHandlerStitching::onDisable() {
  if (dragPointer_ != kNoPointer) letGo();
  strokePoint_.reset();
}

void DragHandlerStitching::registerType() {
  engine::registerComponent<DragHandlerStitching>("DragHandlerStitching", [](auto&) {});
  engine::registerStaticReset(
      "DragHandlerStitching", [] { beingDragged.reset(); }, GameWorld::kLevelStatics);
}
