/*
 * Works out the control scheme from the saved setting and the game mode on each call, keeping no
 * state of its own, so a change to either shows at the next query.
 */
#include "core/ControlScheme.h"

#include "core/Constants.h"
#include "core/UserPrefs.h"

namespace controlscheme {

ControlScheme current() {
  switch (UserPrefs::accelerometerFactor) {
    case 0: return ControlScheme::TapToPlace;
    case 2: return ControlScheme::SteadyHand;
    default: return ControlScheme::Drag;
  }
}

ControlScheme effective() {
  // Kids mode replaces Drag alone: a player who chose Tap to place keeps it, with a tolerance
  // factor of 1.
  if (Constants::GameMode == GAME_MODE::KIDS && current() == ControlScheme::Drag) return ControlScheme::SteadyHand;
  return current();
}

float toleranceFactor() { return effective() == ControlScheme::SteadyHand ? 1.5f : 1.0f; }

std::string_view label(ControlScheme s) {
  switch (s) {
    case ControlScheme::TapToPlace: return "Tap to place";
    case ControlScheme::Drag: return "Drag";
    case ControlScheme::SteadyHand: return "Steady hand";
  }
  return "Drag";
}

}  // namespace controlscheme
