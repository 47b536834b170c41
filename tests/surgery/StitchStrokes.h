// tests/surgery/StitchStrokes.h — the needle drawn across a stitch point as a player draws it:
// pressed where it rests, taken to the wound line's near side beside the point (the side the
// finger takes the needle on), then across to the far side, each leg in frame steps, and let go.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "surgery/ItemToBePlacedStitching.h"

namespace stitchtest {

struct StrokeEnds {
  engine::Vec2 from, to;
};

// A stroke across `point`'s wound line, reaching `beyond` reference pixels past it on each side
// and crossing it `along` reference pixels along the line from the point; it starts on the side
// of `grip`, where the finger takes the needle.
inline StrokeEnds across(const engine::SceneObject& point, engine::Vec2 grip, float along = 0, float beyond = 40) {
  const auto* target = point.getComponent<ItemToBePlacedStitching>();
  const StitchStroke::Line l = target->line();
  const float k = l.side / ItemToBePlacedStitching::kStrokeSide;  // screen pixels per reference pixel
  const StitchStroke frame(l, l.point);
  const engine::Vec2 unit = frame.line().along;
  const engine::Vec2 normal{-unit.y, unit.x};
  const float near = frame.sideOf(grip) > 0 ? 1.0f : -1.0f;
  const engine::Vec2 at = l.point + unit * (along * k);
  return {at + normal * (near * beyond * k), at - normal * (near * beyond * k)};
}

// Press the needle, to the near side in `steps` frames, across in `steps` more, let go.
inline void strokeAcross(engine::testing::UiDriver& ui, const engine::SceneObject& needle,
                         const engine::SceneObject& point, float along = 0, int steps = 8) {
  const engine::Vec2 grip = ui.screenPoint(needle);
  const StrokeEnds e = across(point, grip, along);
  ui.press(grip);
  ui.moveTo(e.from, steps);
  ui.moveTo(e.to, steps);
  ui.release();
}

}  // namespace stitchtest
