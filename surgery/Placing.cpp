/*
 * Measures how near an instrument came to its target, for a point on the screen and for a tip's
 * trigger box alike. Both versions of inReach and beside first grow the target about its centre by
 * the tolerance factor, so they agree on where its edge lies, and beside is false wherever inReach
 * is true. growHitArea applies the same factor to what a pointer can touch.
 */
#include "surgery/Placing.h"

#include <algorithm>
#include <cmath>

#include "core/ControlScheme.h"
#include "core/Slips.h"
#include "core/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/physics/BroadPhase.h"
#include "engine/ui/UiSystem.h"
#include "hud/MessageBox.h"

namespace placing {

namespace {
engine::Rect grown(const engine::Rect& r, float factor) {
  const engine::Vec2 c = r.center();
  const float w = r.w * factor, h = r.h * factor;
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}
}  // namespace

engine::Rect reach(const engine::SceneObject& target) {
  return grown(engine::ui::screenRect(target), controlscheme::toleranceFactor());
}

bool inReach(const engine::SceneObject& target, engine::Vec2 at) { return reach(target).contains(at); }

bool beside(const engine::SceneObject& target, engine::Vec2 at) {
  const engine::Rect r = reach(target);
  if (r.contains(at)) return false;
  // The distance to the rectangle on each axis: 0 wins while the point lies between the two edges,
  // so a point straight above is measured by height alone.
  const float dx = std::max({r.x - at.x, 0.0f, at.x - r.xMax()});
  const float dy = std::max({r.y - at.y, 0.0f, at.y - r.yMax()});
  const engine::Rect plain = engine::ui::screenRect(target);
  // The gap starts at the grown edge but is held against the ungrown side. A target 100 by 40 at
  // factor 1.5 reaches 75 to the right of its centre; a point 170 to the right is 95 beyond that,
  // within 100, and so beside.
  return std::sqrt(dx * dx + dy * dy) <= std::max(plain.w, plain.h);
}

namespace {
engine::TriggerBox grown(const engine::TriggerBox& b, float factor) {
  const engine::Vec3 c = (b.min + b.max) * 0.5f;
  const engine::Vec3 half = (b.max - b.min) * (0.5f * factor);
  return {c - half, c + half};
}
}  // namespace

bool inReach(const engine::TriggerBox& target, const engine::TriggerBox& tip) {
  return engine::boxesOverlapXY(grown(target, controlscheme::toleranceFactor()), tip);
}

bool beside(const engine::TriggerBox& target, const engine::TriggerBox& tip) {
  if (inReach(target, tip)) return false;
  const engine::TriggerBox r = grown(target, controlscheme::toleranceFactor());
  const float dx = std::max({r.min.x - tip.max.x, 0.0f, tip.min.x - r.max.x});
  const float dy = std::max({r.min.y - tip.max.y, 0.0f, tip.min.y - r.max.y});
  const float side = std::max(target.max.x - target.min.x, target.max.y - target.min.y);
  return std::sqrt(dx * dx + dy * dy) <= side;
}

void missed(const std::string& where) {
  Slips::record(SlipKind::MissedTarget);
  SoundManager::Instance().PlaySoundEffect(engine::ClipRef{"audio/not_that_one"});
  if (MessageBox* box = MessageBox::get()) box->ShowMessage(where);
}

}  // namespace placing

namespace placing {

void growHitArea(engine::SceneObject& target) {
  constexpr const char* kReach = "Reach";
  const float factor = controlscheme::toleranceFactor();
  engine::SceneObject* reach = target.findChild(kReach);
  if (factor <= 1) {
    if (reach) reach->setActive(false);
    return;
  }
  if (!reach) {
    if (!target.world()) return;
    reach = &target.world()->createObject(kReach, &target);
    engine::Transform& t = reach->transform();
    t.isRect = true;
    t.sizeDelta = {0, 0};
    auto& image = reach->addComponent<engine::Image>();
    image.color.a = 0;
  }
  engine::Transform& t = reach->transform();
  // Anchors are fractions of the target, so with a zero sizeDelta factor 1.5 gives -0.25 to 1.25:
  // one and a half times the size, still centred. They are set on every call, so a child made
  // earlier follows a changed factor.
  t.anchorMin = {0.5f - factor * 0.5f, 0.5f - factor * 0.5f};
  t.anchorMax = {0.5f + factor * 0.5f, 0.5f + factor * 0.5f};
  reach->setActive(true);
}

}  // namespace placing
