// services/RewardedVideoCard.h — the card a rewarded video shows: it counts down on unscaled
// time, shows the seconds left, and tells RewardedVideoAd once whether it ran out or was skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class RewardedVideoCard : public engine::Component {
 public:
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> unitText;  // "seconds left" under the number, "second left" at 1
  float secondsLeft = 5;

  void Skip();
  void update() override;
  bool done() const { return done_; }

  static void registerType();

 private:
  void finish(bool skipped);
  bool done_ = false;
};
