// surgery/ApendixManager.h — the phase panels of a level: StartSurgery shows the current one,
// CheckNextPanel (called by the sequencers' end tests) hides it and shows the next, and after the
// last the end panel, whose control calls LevelEnd to complete the level. Instance() only finds:
// a level without phases has none, and callers skip their step.
//
// The clock stops with the operation's work: a sequencer (or a step) that ends its panel's last
// task calls TasksEnded, which stops the level timer unless a later phase panel follows; the end
// panel stops it too. The check step and the end panel then can neither fail the level nor cost
// a star.
// Dependencies: engine/core, core/LevelManager, hud/HUDManager, hud/Timer.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ApendixManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> panels;
  engine::Ref<engine::SceneObject> gameEndPanel;
  engine::Ref<engine::SceneObject> DummyPanel;
  int currentPanel = 0;

  // The level's phase manager, or null when the loaded scenes have none.
  static ApendixManager* Instance();

  void StartSurgery();
  void CheckNextPanel();
  void LevelEnd();

  // True when `where` lies on the last phase panel (or on no panel while the last one is shown).
  bool isLastPhase(const engine::SceneObject& where) const;
  // The tasks of the panel holding `where` are done: on the last phase the level clock stops.
  static void TasksEnded(const engine::SceneObject& where);
  // Stops the level timer's countdown, readout and heartbeat; nothing when the level has none.
  static void StopLevelClock();

  static void registerType();

 private:
  static inline engine::Ref<ApendixManager> instance_;
  engine::SceneObject* panel(int index) const;
};
