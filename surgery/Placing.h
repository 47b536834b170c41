// surgery/Placing.h — what every instrument carried onto a drawn target shares (a shard into the
// dish, a retractor or a rod into the cut, a pad onto its mark): how far the target reaches under
// the control scheme, what counts as letting go beside it, and the answer to that mistake.
//   reach   the target's screen rectangle, grown about its centre by
//           controlscheme::toleranceFactor (half again as large under Steady hand, and in Kids
//           mode): an instrument let go inside it is placed (it snaps there);
//   beside  outside the reach, but no farther from it than the target's own larger side: a near
//           miss. Let go farther away (back over the tray, across the screen) it is a cancel:
//           the instrument goes back all the same, with no slip and no message;
//   grown hit area  the wiped and dabbed spots and the ice patches are found by the finger over
//           them, so under a tolerance above 1 they get an invisible child ("Reach") that much
//           larger, which the finger enters as it would the spot itself;
//   missed  a near miss counted (Slips, MissedTarget), heard ("audio/not_that_one") and told in
//           the task's message box ("Bring the pad to its dashed mark on the chest.").
// An instrument that meets its target by a trigger area (the retractors' and rods' tips) is
// judged the same way between its area and the target's, in world units.
// The instrument's own glide back is the caller's: each keeps its home its own way.
// Dependencies: engine/core, engine/ui, core/ControlScheme, core/Slips, core/SoundManager,
// hud/MessageBox.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
struct TriggerBox;
}  // namespace engine

namespace placing {

constexpr float kGlideTime = 0.3f;  // seconds an instrument let go takes to glide back

engine::Rect reach(const engine::SceneObject& target);
bool inReach(const engine::SceneObject& target, engine::Vec2 at);
bool beside(const engine::SceneObject& target, engine::Vec2 at);
bool inReach(const engine::TriggerBox& target, const engine::TriggerBox& tip);
bool beside(const engine::TriggerBox& target, const engine::TriggerBox& tip);
void missed(const std::string& where);
// Gives `target` its larger hit area under the current tolerance, or hides it at 1. Made once,
// as the last child, so a target's first child (its dressing) stays first.
void growHitArea(engine::SceneObject& target);

}  // namespace placing
