// surgery/ApendixManager.h — the phase panels of a level: StartSurgery shows the current one,
// CheckNextPanel (called by the sequencers' end tests) hides it and shows the next, and after the
// last the end panel, whose control calls LevelEnd to complete the level. Instance() only finds:
// a level without phases has none, and callers skip their step.
// Dependencies: engine/core, core/LevelManager.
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

  static void registerType();

 private:
  static inline engine::Ref<ApendixManager> instance_;
  engine::SceneObject* panel(int index) const;
};
