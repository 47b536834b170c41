// services/RewardedVideoAd.h — the rewarded videos of this build: there is no ad network, so a
// video is a short full-screen card of our own ("Ads/RewardedVideoCard") with a countdown and a
// Skip button. Each video reports exactly one status to GameManager::UpdateRewardedAdStatus:
//   FINISHED  the countdown ran out          SKIPPED  the player skipped (or the card was removed)
//   FAILED    no video is available (videosAvailable false, or the card cannot be made)
// LOADED and DISPLAYED are only logged: the game closes the asking popup on every status it gets.
// While a card is up a second request is ignored. The countdown runs on unscaled time, so it
// also runs while the game is paused. The card lives in the persistent scene across scene loads.
//
// Templates ask for a video through a RewardedVideoRequest component on the button
// (its onClick binds RewardedVideoRequest.ShowRewardedVideo).
#pragma once

#include "core/GameState.h"
#include "core/SingeltonBase.h"
#include "engine/core/Ref.h"

class RewardedVideoCard;

class RewardedVideoAd : public SingeltonBase<RewardedVideoAd> {
 public:
  bool videosAvailable = true;  // false: every request fails (tests, players without videos)
  float countdownSeconds = 5;   // how long a video lasts

  void ShowRewardedVideo();
  bool isShowing() const { return static_cast<bool>(card_); }
  // Skips the video on screen, as its Skip button does; false when none is showing.
  bool SkipShowing();

  // Called by the card, once.
  void cardFinished(bool skipped);

  void update() override;
  static void registerType();

 private:
  void report(RewardedAdsStatus status);
  engine::Ref<RewardedVideoCard> card_;
};

// The button side of a request, for templates.
class RewardedVideoRequest : public engine::Component {
 public:
  void ShowRewardedVideo() { RewardedVideoAd::Instance().ShowRewardedVideo(); }
  static void registerType();
};
