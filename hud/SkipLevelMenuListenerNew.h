// hud/SkipLevelMenuListenerNew.h — the skip popup ("MenusNew/SubMenusNew/LevelSkip", tagged
// "LevelSkip"), opened by Skip on the out-of-time screen. Skip costs 500 coins, opens the level
// after the one played and makes it current (never closing one already open); after the last
// only an episode the game has levels for opens, and a skip that opens nothing costs nothing. No returns to the screen that opened it.
// NextLevel moves on without paying. The popup belongs to no state, so it removes itself on No.
// The first action wins.
#pragma once

#include "engine/core/Component.h"

class SkipLevelMenuListenerNew : public engine::Component {
 public:
  void awake() override;
  void onDestroy() override;

  void onClickSkip();
  void SkipLevel();
  void NextLevel();
  void onClickNo();

  static void registerType();

 private:
  bool leave();
  static bool openNextEpisode();

  bool leaving_ = false;
};
