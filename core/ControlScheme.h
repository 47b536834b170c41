// core/ControlScheme.h — how the player applies an instrument, chosen in the settings and kept
// under the save file's `accelerometerFactor` (its old name; its three values keep their numbers):
//   0 Tap to place  tap the instrument, then tap the target; a stroke is a tap on each point and
//                   a hold is a tap, so every operation can be finished without dragging;
//   1 Drag          (a first launch's value) each task asks for the gesture its message names;
//   2 Steady hand   the gestures, with targets and the cut line's tolerance half again as large,
//                   and an instrument let go near a target snaps to it.
// Kids mode plays with steady-hand targets whatever the setting: `effective()` says so.
// Dependencies: core/UserPrefs, core/Constants.
#pragma once

#include <string_view>

enum class ControlScheme { TapToPlace = 0, Drag = 1, SteadyHand = 2 };

namespace controlscheme {

// The setting, from UserPrefs::accelerometerFactor (a value outside 0..2 reads as Drag).
ControlScheme current();
// What the operation plays with: the setting, or Steady hand in Kids mode.
ControlScheme effective();
// How much larger targets and the cut line's tolerance are: 1.5 under Steady hand, else 1.
float toleranceFactor();
// "Tap to place", "Drag", "Steady hand".
std::string_view label(ControlScheme s);

}  // namespace controlscheme
