/*
 * Polls the level timer's pulse each frame and turns this object's Image on or off to match,
 * touching it only when the answer differs from `shown_`.
 */
#include "hud/WallMonitor.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "hud/HUDManager.h"
#include "hud/Timer.h"

bool WallMonitor::HeartBeating() {
  const HUDManager* hud = HUDManager::get();
  const Timer* timer = hud ? hud->timer.get() : nullptr;
  return !timer || timer->hasPulse();
}

void WallMonitor::onEnable() {
  // Forgetting the last state makes the next line set the image even if the pulse is unchanged.
  shown_ = -1;
  show(HeartBeating());
}

void WallMonitor::update() { show(HeartBeating()); }

void WallMonitor::show(bool beating) {
  if (shown_ == static_cast<int>(beating)) return;
  shown_ = beating;
  if (auto* image = object().getComponent<engine::Image>()) image->setEnabled(!beating);
}

void WallMonitor::registerType() {
  engine::registerComponent<WallMonitor>("WallMonitor", [](auto&) {});
}
