/*
 * Counts down and ends once through finish, either when the time is up or on Skip. RewardedVideoAd
 * sets secondsLeft after creating the card and gets the outcome back through cardFinished.
 */
#include "services/RewardedVideoCard.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "services/RewardedVideoAd.h"

void RewardedVideoCard::update() {
  if (done_) return;
  secondsLeft -= world()->time().unscaledDeltaTime;
  // Rounds up so that 0 appears only when the time is over: 4.2 shows 5 and 0.3 shows 1, while an
  // overshoot to -1.4 is raised to 0.
  const int whole = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
  if (engine::Text* t = countdownText.get()) t->setText(std::to_string(whole));
  if (engine::Text* t = unitText.get()) t->setText(whole == 1 ? "second left" : "seconds left");
  if (secondsLeft <= 0) finish(false);
}

void RewardedVideoCard::Skip() {
  if (!done_) finish(true);
}

void RewardedVideoCard::finish(bool skipped) {
  // Set first, so that a later Skip or update on this card cannot finish it again.
  done_ = true;
  world()->destroy(&object());
  RewardedVideoAd::Instance().cardFinished(skipped);
}

void RewardedVideoCard::registerType() {
  engine::registerComponent<RewardedVideoCard>("RewardedVideoCard", [](auto& b) {
    b.field("countdownText", &RewardedVideoCard::countdownText);
    b.field("unitText", &RewardedVideoCard::unitText);
    b.field("secondsLeft", &RewardedVideoCard::secondsLeft);
    b.method("Skip", &RewardedVideoCard::Skip);
  });
}
