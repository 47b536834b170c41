// surgery/SliderGesture.h — how an operation's slider (the opening, the lever, the stitch line,
// the defibrillator's levers) takes a press under the control scheme in play:
//   Drag, Steady hand  only a press on the handle (or on its track near the handle: the reach
//                      grows by the scheme's tolerance) takes it and drags it; a press elsewhere
//                      on the track moves nothing and the message says what to do, until the
//                      handle is taken (then the message that was up comes back);
//   Tap to place       a tap on the track moves the handle there (near an end: to the end).
// Only a fresh press by the first finger works it (surgery/Gestures): a press from before the
// task was offered, or a second finger, is left out. The owner keeps one and calls `apply` once a
// frame (the scheme may change at the pause screen); the engine slider stays generic.
// Dependencies: engine/ui (Slider), core/ControlScheme, hud/MessageBox, surgery/Gestures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Slider.h"

class SliderGesture {
 public:
  // In the slide area's units (reference pixels): how near the handle's centre a press takes it,
  // and how near an end a tap goes to the end under Tap to place.
  static constexpr float kHandleReach = 70;
  static constexpr float kEndSnap = 30;
  static constexpr const char* kDragMessage = "Take the handle and drag it all the way.";

  // `hint`: what the message says after a missed press (empty: kDragMessage).
  void apply(engine::Slider& s, std::string_view hint = {});

 private:
  uint32_t missedSeen_ = 0;
  bool hinting_ = false;
  std::string before_;  // the message the hint took the place of (empty: none was up)
};
