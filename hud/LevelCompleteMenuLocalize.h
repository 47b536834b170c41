// hud/LevelCompleteMenuLocalize.h — the level complete screen ("MenusNew/SubMenusNew/LevelComplete").
// Opening it after a level does the level's bookkeeping once: the timer's readout stops, the
// applause plays, the next level opens, the level's coins are paid, the completion event goes
// out and the progress is saved; the screen shows the coins won and the new balance. Opening it
// again on the way back from the rate-us, enjoy or share screens (the previous state is then
// LEVELCOMPLETE or TWEETDAILOG) only shows it: no second unlock, reward or event.
// The first completion that brings the player to two finished levels brings up the rate-us popup
// over this screen, unless the player already answered it.
// Continue, Home, Retry and Share: the first tap wins, later ones do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class LevelCompleteMenuLocalize : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> nextBtn, homeBtn1, homebtn2;
  engine::Ref<engine::SceneObject> Star1Filled, Star2Filled, Star3Filled;
  engine::Ref<engine::Text> coinsText;  // "+300" (optional; the balance is a CoinBalance)
  int totalCashInt = 0;

  static constexpr int kLastLevel = 11;
  static constexpr const char* kRateUs = "MenusNew/SubMenusNew/RateUs";
  static constexpr const char* kShareNotice = "MenusNew/SubMenusNew/ShareNotice";

  void awake() override;
  void start() override;
  void onDestroy() override;

  void bttnContinueClicked();
  void bttnHomeClicked();
  void bttnRetry();
  void bttnTweetPressed();

  static void registerType();

 private:
  void settleLevel();
  bool leave();

  bool leaving_ = false;
};
