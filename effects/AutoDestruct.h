// effects/AutoDestruct.h — removes its object once `lifeTime` seconds of game time have passed
// since its first frame (so it waits while the game is paused). A fake loading screen
// (`isFakeLoading`) also gives the sound back that it took away, if it did.
// Dependencies: engine/core, core/UserPrefs.
#pragma once

#include "engine/core/Component.h"

class AutoDestruct : public engine::Component {
 public:
  float lifeTime = 1;
  float creationTime = 0;
  bool isFakeLoading = false;

  void start() override;
  void update() override;

  static void registerType();

 private:
  bool gone_ = false;
};
