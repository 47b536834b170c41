// hud/LevelCompleteMenuLocalize.h — the level complete screen ("MenusNew/SubMenusNew/LevelComplete").
// Opening it after a level does the level's bookkeeping once: the timer's readout stops, the
// applause plays, the next level opens, the level's coins are paid, the completion event goes
// out and the progress is saved; the screen shows the coins won and the new balance. Opening it
// again on the way back from the rate-us, enjoy or share screens (the previous state is then
// LEVELCOMPLETE or TWEETDAILOG) only shows it: no second unlock, reward or event.
// The first completion that brings the player to two finished levels brings up the rate-us popup
// over this screen, unless the player already answered it.
// The operation's rating (StarRating.h) is taken from the clock as it stopped, capped by the
// player's slips (core/Slips, shown in `slipsText`), and kept as the
// level's best when it beats it; the screen then fills its stars one by one, each with a chime.
// The game mode (core/ModeRules) changes the rating and the coins (doubled in Fun, none in Free);
// Free keeps nothing: no unlock, no best rating.
// Continue, Home, Retry and Share: the first tap wins, later ones do nothing.
#pragma once

#include <string>

#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class LevelCompleteMenuLocalize : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> nextBtn, homeBtn1, homebtn2;
  engine::Ref<engine::SceneObject> Star1Filled, Star2Filled, Star3Filled;
  engine::Ref<engine::Text> coinsText;  // "+300" (optional; the balance is a CoinBalance)
  engine::Ref<engine::Text> slipsText;  // the slips of the operation (optional)
  SoundManager::Clip starSound;         // played as each star fills
  int totalCashInt = 0;
  int starsEarned = 0;

  static constexpr float kFirstStarDelay = 0.5f;
  static constexpr float kStarInterval = 0.45f;

  static constexpr const char* kRateUs = "MenusNew/SubMenusNew/RateUs";
  static constexpr const char* kShareNotice = "MenusNew/SubMenusNew/ShareNotice";

  void awake() override;
  void start() override;
  void onDestroy() override;

  void bttnContinueClicked();
  void bttnHomeClicked();
  void bttnRetry();
  void bttnTweetPressed();
  void FillNextStar();

  // "Slips: 2", or a word of praise for none.
  static std::string SlipsLine(int slips);

  static void registerType();

 private:
  void settleLevel();
  bool leave();

  engine::SceneObject* star(int n) const;

  bool leaving_ = false;
  int starsShown_ = 0;
};
