// hud/HUDManager.h — the registry of the gameplay scene's timer display: other parts reach the
// display (`Timer_Hud`, shown when the intro is dismissed) and its `Timer` through `instance`.
// A scene without the display has no instance; callers test it and skip their step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Timer;

class HUDManager : public engine::Component {
 public:
  // The most recently created registry; reads as empty once its object is destroyed.
  static inline engine::Ref<HUDManager> instance;

  engine::Ref<engine::SceneObject> Timer_Hud;   // configured hidden
  engine::Ref<engine::SceneObject> MessageBox;  // the task message box object (reference only)
  engine::Ref<Timer> timer;

  void awake() override { instance.reset(this); }

  // The live registry, or null.
  static HUDManager* get() { return instance.get(); }

  static void registerType();
};
