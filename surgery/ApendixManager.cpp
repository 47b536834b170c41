/*
 * Walks a level through its list of panels with one index, currentPanel: each move hides the panel
 * at the index and shows the one after it. Running past the last entry stops the clock and shows
 * the end objects. Sequencers report finished work through the static TasksEnded, which finds the
 * manager by way of Instance() and its cached reference.
 */
#include "surgery/ApendixManager.h"

#include "core/GameWorld.h"
#include "core/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/HUDManager.h"
#include "hud/Timer.h"

// A failed search is not cached, so each call in a level without a manager searches the world
// again.
ApendixManager* ApendixManager::Instance() {
  if (ApendixManager* live = instance_.get()) return live;
  engine::World* world = GameWorld::world();
  ApendixManager* found = world ? world->findObjectOfType<ApendixManager>() : nullptr;
  if (found) instance_.reset(found);
  return found;
}

engine::SceneObject* ApendixManager::panel(int index) const {
  if (index < 0 || index >= static_cast<int>(panels.size())) return nullptr;
  return panels[static_cast<size_t>(index)].get();
}

void ApendixManager::StartSurgery() {
  if (engine::SceneObject* p = panel(currentPanel)) p->setActive(true);
}

void ApendixManager::CheckNextPanel() {
  // Once the end panel is up there is no phase left to leave.
  if (currentPanel >= static_cast<int>(panels.size())) {
    engine::Log::warn("ApendixManager.CheckNextPanel: the end panel is already shown");
    return;
  }
  if (engine::SceneObject* p = panel(currentPanel)) p->setActive(false);
  // With 3 panels the index goes from 2 to 3, panel(3) is null and the end objects come up. It
  // then stays at 3, so the guard above turns later calls away.
  ++currentPanel;
  if (engine::SceneObject* next = panel(currentPanel)) {
    next->setActive(true);
    return;
  }
  StopLevelClock();
  if (gameEndPanel) gameEndPanel->setActive(true);
  if (DummyPanel) DummyPanel->setActive(true);
}

bool ApendixManager::isLastPhase(const engine::SceneObject& where) const {
  const int n = static_cast<int>(panels.size());
  for (int i = 0; i < n; ++i) {
    const engine::SceneObject* p = panels[static_cast<size_t>(i)].get();
    if (p && (p == &where || where.isChildOf(p))) return i == n - 1;
  }
  // With an empty list n - 1 is -1, so index 0 already counts as the last phase.
  return currentPanel >= n - 1;
}

void ApendixManager::TasksEnded(const engine::SceneObject& where) {
  // No manager counts as a last phase: the clock stops.
  const ApendixManager* phases = Instance();
  if (phases && !phases->isLastPhase(where)) return;  // the operation goes on in the next phase
  StopLevelClock();
}

void ApendixManager::StopLevelClock() {
  Timer* timer = nullptr;
  if (HUDManager* hud = HUDManager::get()) timer = hud->timer.get();
  engine::World* world = GameWorld::world();
  // Searched for only when the HUD is absent or has no timer set.
  if (!timer && world) timer = world->findObjectOfType<Timer>();
  if (timer) timer->StopClock();
}

void ApendixManager::LevelEnd() {
  engine::Log::info("End Level");
  LevelManager::Instance().levelCompleted();
}

void ApendixManager::registerType() {
  engine::registerComponent<ApendixManager>("ApendixManager", [](auto& b) {
    b.field("panels", &ApendixManager::panels);
    b.field("gameEndPanel", &ApendixManager::gameEndPanel);
    b.field("DummyPanel", &ApendixManager::DummyPanel);
    b.field("currentPanel", &ApendixManager::currentPanel);
    b.method("StartSurgery", &ApendixManager::StartSurgery);
    b.method("CheckNextPanel", &ApendixManager::CheckNextPanel);
    b.method("LevelEnd", &ApendixManager::LevelEnd);
  });
  engine::registerStaticReset(
      "ApendixManager", [] { instance_.reset(); }, GameWorld::kLevelStatics);
}
