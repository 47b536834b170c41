/*
 * Takes one video at a time from request to status. ShowRewardedVideo makes the card and remembers
 * it in card_; the card counts down by itself and calls cardFinished, while update looks for a
 * card that vanished without calling. card_ is therefore the state of the whole exchange: it is
 * set once the card is ready and cleared before the status goes out.
 */
#include "services/RewardedVideoAd.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameState.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "services/GAManager.h"
#include "services/RewardedVideoCard.h"

namespace {
constexpr const char* kCard = "Ads/RewardedVideoCard";
}

void RewardedVideoAd::ShowRewardedVideo() {
  if (card_) {
    engine::Log::info("Rewarded video: one is already showing; request ignored");
    return;
  }
  GAManager::Instance().LogDesignEvent("Ads:RewardedVideo:Request");
  if (!videosAvailable) {
    GAManager::Instance().LogDesignEvent("Ads:RewardedVideo:NoInventory");
    report(RewardedAdsStatus::FAILED);
    return;
  }
  engine::World& w = *world();
  engine::SceneObject* obj = GameWorld::resources().instantiate(w, kCard, w.persistentScene());
  RewardedVideoCard* card = obj ? obj->getComponent<RewardedVideoCard>() : nullptr;
  if (!card) {
    engine::Log::error(std::string("Rewarded video: the card ") + kCard + " cannot be shown");
    // An object that lacks the card component would otherwise stay behind in the persistent scene.
    if (obj) w.destroy(obj);
    report(RewardedAdsStatus::FAILED);
    return;
  }
  w.keepAcrossLoads(obj);
  // A zero or negative length becomes 0, so the card ends on its first update and counts as
  // FINISHED, not SKIPPED.
  card->secondsLeft = countdownSeconds > 0 ? countdownSeconds : 0;
  card_.reset(card);
  engine::Log::info("Rewarded video LOADED");
  engine::Log::info("Rewarded video DISPLAYED");
  GAManager::Instance().LogDesignEvent("Ads:RewardedVideo:Show");
}

bool RewardedVideoAd::SkipShowing() {
  RewardedVideoCard* card = card_.get();
  if (!card) return false;
  // Goes through the card, so its own guard against ending twice applies here too.
  card->Skip();
  return true;
}

void RewardedVideoAd::cardFinished(bool skipped) {
  if (!card_) return;
  // Cleared before the report, so that update does not take the destroyed card for a lost one and
  // add a SKIPPED, and so that a new request made while the status is handled is not ignored.
  card_.reset();
  GAManager::Instance().LogDesignEvent("Ads:RewardedVideo:Close");
  report(skipped ? RewardedAdsStatus::SKIPPED : RewardedAdsStatus::FINISHED);
}

// A card removed by anything but its own end (a scene load that cleared it) counts as skipped.
void RewardedVideoAd::update() {
  // Relies on an empty reference not counting as expired; otherwise each update without a video
  // would report SKIPPED.
  if (card_.expired()) {
    card_.reset();
    report(RewardedAdsStatus::SKIPPED);
  }
}

void RewardedVideoAd::report(RewardedAdsStatus status) { GameManager::Instance().UpdateRewardedAdStatus(status); }

void RewardedVideoAd::registerType() {
  engine::registerComponent<RewardedVideoAd>("RewardedVideoAd", [](auto& b) {
    b.field("videosAvailable", &RewardedVideoAd::videosAvailable);
    b.field("countdownSeconds", &RewardedVideoAd::countdownSeconds);
    b.method("ShowRewardedVideo", &RewardedVideoAd::ShowRewardedVideo);
  });
}

void RewardedVideoRequest::registerType() {
  engine::registerComponent<RewardedVideoRequest>("RewardedVideoRequest", [](auto& b) {
    b.method("ShowRewardedVideo", &RewardedVideoRequest::ShowRewardedVideo);
  });
}
