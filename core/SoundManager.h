// core/SoundManager.h — plays the game's audio: menu and gameplay music, one-shot effects and the
// clock-tick loop. (Being built: the audio sources arrive with the engine's audio model.)
#pragma once

#include "core/SingeltonBase.h"

class SoundManager : public SingeltonBase<SoundManager> {
 public:
  bool isDualSound = true;
  bool isGamePlaySound = false;

  void PlaySound() {}
  void PlayMenuBgSound() {}
  void StopVehicleSound() {}

  static void registerType();
};
