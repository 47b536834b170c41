// core/Slips.h — the player's mistakes in the operation being played. The surgery code reports
// each slip where it sees it (a wrong tray slot while the glowing slot's instrument is not yet
// out, an instrument let go beside its target, the blade off the line, a stitch stroke that misses
// its point, a wipe that misses every spot); the HUD listens to answer it on screen and in sound,
// and the result screen reads the count for the rating. The count starts at zero with every level
// (the "level" static group).
// Dependencies: none beyond the standard library.
#pragma once

#include <functional>
#include <string_view>

enum class SlipKind {
  WrongInstrument,  // a tray slot that is not the glowing one, tapped before the glowing one's instrument is
                    // out (afterwards such a tap only shakes the slot: surgery/TraySlotSlip)
  MissedTarget,     // an instrument let go beside where it goes
  OffTheLine,       // the blade left the cut line
  MissedStitch,     // a stitch stroke that missed its point
  MissedWipe,       // a wipe that touched no spot
};
std::string_view toString(SlipKind k);

class Slips {
 public:
  Slips() = delete;
  using Listener = std::function<void(SlipKind)>;

  // Counts a slip and tells every listener (a throwing listener is logged and skipped).
  static void record(SlipKind kind);
  static int count();
  // Returns an id for removeListener; listeners live until removed or the level statics reset.
  static int addListener(Listener fn);
  static void removeListener(int id);
  // Zero slips and no listeners (a new level; tests).
  static void reset();

  static void registerType();  // the level-group reset
};
