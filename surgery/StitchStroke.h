// surgery/StitchStroke.h — a stitch as a stroke of the needle: from one side of the wound line to
// the other, crossing it through the stitch point. Plain geometry in screen pixels, fed one pointer
// sample at a time (a fast move between two samples is read as the straight segment between
// them, so no crossing is skipped).
//
// The line is measured from the point: `along` the wound and across it. A side counts as reached
// at `side` pixels from the line; a stroke that has reached one side and then reaches the other
// has crossed, and where it crossed decides: within `reach` of the point along the line it is a
// stitch, farther but within `missReach` it went beside the point (a miss), and farther still it
// was not at this wound at all. A stroke that came onto the point (within `reach` of it) and has
// not yet crossed may still be let go short: `cameClose()` tells the caller so.
// Dependencies: engine/core (Math).
#pragma once

#include "engine/core/Math.h"

class StitchStroke {
 public:
  struct Line {
    engine::Vec2 point;        // the stitch point's centre
    engine::Vec2 along{1, 0};  // unit direction of the wound line there
    float side = 0;
    float reach = 0;
    float missReach = 0;
  };
  enum class Outcome { None, Stitched, Missed };

  StitchStroke() = default;
  // A stroke for `line` beginning at `at`.
  StitchStroke(const Line& line, engine::Vec2 at);

  Outcome moveTo(engine::Vec2 at);
  // The stroke came within reach of the point since it began or since its last outcome.
  bool cameClose() const { return close_; }
  // Which side of the line `at` lies on: +1 the side `along` turned a quarter anticlockwise
  // points to, -1 the other, 0 on the line.
  int sideOf(engine::Vec2 at) const;
  const Line& line() const { return line_; }

 private:
  engine::Vec2 local(engine::Vec2 at) const;  // (along, across) from the point
  void noteClose(engine::Vec2 from, engine::Vec2 to);

  Line line_;
  engine::Vec2 last_;
  int armed_ = 0;  // the side last reached, 0 before either
  bool crossed_ = false;
  float crossedAt_ = 0;  // along the line, where the latest crossing since then happened
  bool close_ = false;
};
