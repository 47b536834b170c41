// menus/CoinBalance.h — the coin balance on the front menus. It shows UserPrefs.totalCoins and,
// when the balance changes (a video reward, an episode bought), counts to the new figure over
// `countSeconds` so the player sees the change happen. Counts on unscaled time: a menu never
// pauses, and the count must not freeze under a popup that stops the clock.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CoinBalance : public engine::Component {
 public:
  engine::Ref<engine::Text> amountText;
  float countSeconds = 0.6f;

  void start() override;
  void update() override;

  // 12345 as "12,345": long balances stay readable at a glance.
  static std::string format(int coins);

  static void registerType();

 private:
  void show(int coins);
  int shown_ = 0;
  int from_ = 0;
  int target_ = 0;
  float elapsed_ = 0;
};
