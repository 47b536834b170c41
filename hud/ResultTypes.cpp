#include "hud/ResultTypes.h"

#include "hud/CoinBalance.h"
#include "hud/LevelCompleteMenuLocalize.h"
#include "hud/LevelCrashMenuLocalize.h"
#include "hud/LevelEnjoyMenuEventListner.h"
#include "hud/LevelOutOfCoins.h"
#include "hud/LevelSettingsMenuEventListner.h"
#include "hud/OutOfTimeEventListner.h"
#include "hud/PauseMenuEventListner.h"
#include "hud/PauseMenuEventListnerNew.h"
#include "hud/RateUsLocalize.h"
#include "hud/SkipLevelMenuListenerNew.h"

// One line per class; each class's registerType lists its fields and methods.
void registerResultTypes() {
  PauseMenuEventListner::registerType();
  PauseMenuEventListnerNew::registerType();
  LevelSettingsMenuEventListner::registerType();
  LevelCompleteMenuLocalize::registerType();
  RateUsLocalize::registerType();
  LevelEnjoyMenuEventListner::registerType();
  LevelCrashMenuLocalize::registerType();
  OutOfTimeEventListner::registerType();
  SkipLevelMenuListenerNew::registerType();
  LevelOutOfCoins::registerType();
  CoinBalance::registerType();
}
