// hud/CoinBalance.h — a text that shows the player's coin balance (UserPrefs::totalCoins), kept
// current every frame so a purchase or reward on the same screen shows at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class CoinBalance : public engine::Component {
 public:
  engine::Ref<engine::Text> text;

  void start() override { update(); }
  void update() override;

  static void registerType();

 private:
  int shown_ = -1;
  bool showing_ = false;
};
