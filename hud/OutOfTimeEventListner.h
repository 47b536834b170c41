// hud/OutOfTimeEventListner.h — the out-of-time screen ("MenusNew/SubMenusNew/LevelOutOfTime"),
// reached by Revive on the level failed screen. Three amounts of time for coins (the player needs
// strictly more coins than the price; otherwise the out-of-coins screen), Home, Restart and Skip
// (the skip popup, tagged "LevelSkip"). Bought time goes to the HUD's clock value and restarts
// the level timer with it. Sound is silenced while the screen is up and given back when it
// goes, whichever way. The first purchase or leaving tap wins.
#pragma once

#include "engine/core/Component.h"

class OutOfTimeEventListner : public engine::Component {
 public:
  static constexpr const char* kSkipPopup = "MenusNew/SubMenusNew/LevelSkip";

  void awake() override;
  void onDestroy() override;

  void btnFuel25Clicked();
  void btnFuel50Clicked();
  void btnFuel75Clicked();
  void purchaseFuel(int price, int fuel);
  void btnHomeClicked();
  void btnRestartClicked();
  void btnSkipClicked();

  static void registerType();

 private:
  bool leave();

  bool leaving_ = false;
};
