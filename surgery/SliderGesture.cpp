/*
 * Sets up a slider's press rules for the control scheme and runs the hint shown after a missed
 * press. Each apply first writes the rules into the slider, then compares its missed-press count
 * with the last one seen. The hint stays until a drag begins.
 */
#include "surgery/SliderGesture.h"

#include "core/ControlScheme.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "hud/MessageBox.h"
#include "surgery/Gestures.h"

namespace {
bool pressCounts(const engine::Slider& s, const engine::PointerEventData& e) {
  const engine::World* w = s.world();
  return w && Gestures::fresh(*w, e.pointerId);
}
}  // namespace

void SliderGesture::apply(engine::Slider& s, std::string_view hint) {
  const std::string_view shown = hint.empty() ? std::string_view(kDragMessage) : hint;
  const bool taps = controlscheme::effective() == ControlScheme::TapToPlace;
  s.jumpToPress = taps;
  s.handleReach = kHandleReach * controlscheme::toleranceFactor();
  s.endSnap = taps ? kEndSnap : 0;
  s.acceptsPress = &pressCounts;
  MessageBox* box = MessageBox::get();
  if (s.missedPresses() != missedSeen_) {
    missedSeen_ = s.missedPresses();
    // Saving only when no hint is up keeps before_ from being overwritten with the hint itself on
    // a second miss.
    if (box && !hinting_) {
      const engine::SceneObject* up = box->messageBoxRect.get();
      before_ = box->text && up && up->activeSelf() ? box->text->text : std::string();
      hinting_ = true;
      box->ShowMessage(std::string(shown));
    }
  }
  if (hinting_ && s.dragging()) {
    // Cleared before the early return, so a newer message also ends the hint.
    hinting_ = false;
    // Only the hint gives way: a message shown since (a slip's, the next task's) stays.
    if (!box || !box->text || box->text->text != shown) return;
    if (before_.empty()) {
      box->HideMessage();
    } else {
      box->ShowMessage(before_);
    }
  }
}
