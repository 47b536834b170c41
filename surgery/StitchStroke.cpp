/*
 * Judges a needle stroke from successive pointer samples. Each sample is turned into line
 * coordinates (x along, y across), and the segment from the previous one is tested for nearness
 * and for a crossing. A crossing is only remembered until the stroke reaches the far side, where
 * its place decides the outcome.
 */
#include "surgery/StitchStroke.h"

#include <algorithm>
#include <cmath>

namespace {

float dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

// The distance from the origin to the segment from a to b.
float distanceToSegment(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = b - a;
  const float len2 = dot(d, d);
  // Two equal samples give a segment of no length; t = 0 then measures to the point and avoids
  // dividing by zero.
  const float t = len2 > 0 ? std::clamp(-dot(a, d) / len2, 0.0f, 1.0f) : 0.0f;
  return (a + d * t).length();
}

}  // namespace

StitchStroke::StitchStroke(const Line& line, engine::Vec2 at) : line_(line) {
  const float n = line_.along.length();
  line_.along = n > 0 ? line_.along * (1 / n) : engine::Vec2{1, 0};
  last_ = local(at);
  close_ = last_.length() <= line_.reach;
  // A stroke that begins nearer the line than side stays unarmed until moveTo first reaches a
  // side.
  if (std::fabs(last_.y) >= line_.side) armed_ = last_.y > 0 ? 1 : -1;
}

engine::Vec2 StitchStroke::local(engine::Vec2 at) const {
  const engine::Vec2 d = at - line_.point;
  const engine::Vec2 across{-line_.along.y, line_.along.x};
  return {dot(d, line_.along), dot(d, across)};
}

int StitchStroke::sideOf(engine::Vec2 at) const {
  const float s = local(at).y;
  return s > 0 ? 1 : (s < 0 ? -1 : 0);
}

void StitchStroke::noteClose(engine::Vec2 from, engine::Vec2 to) {
  if (distanceToSegment(from, to) <= line_.reach) close_ = true;
}

StitchStroke::Outcome StitchStroke::moveTo(engine::Vec2 at) {
  const engine::Vec2 q = local(at);
  const engine::Vec2 p = last_;
  last_ = q;
  if (!(std::isfinite(q.x) && std::isfinite(q.y))) return Outcome::None;
  noteClose(p, q);
  if ((p.y < 0) != (q.y < 0) && p.y != q.y) {
    // From (10, -20) to (30, 20), t is 0.5 and the crossing lies at 20 along the line.
    const float t = p.y / (p.y - q.y);
    crossedAt_ = p.x + (q.x - p.x) * t;
    crossed_ = true;
  }
  if (std::fabs(q.y) < line_.side) return Outcome::None;
  const int side = q.y > 0 ? 1 : -1;
  Outcome out = Outcome::None;
  if (armed_ != 0 && side != armed_ && crossed_) {
    const float off = std::fabs(crossedAt_);
    if (off <= line_.reach) {
      out = Outcome::Stitched;
    } else if (off <= line_.missReach) {
      out = Outcome::Missed;
    }
    if (out != Outcome::None) close_ = false;
  }
  armed_ = side;
  crossed_ = false;
  return out;
}
