// hud/LevelOutOfCoins.h — the out-of-coins screen ("MenusNew/SubMenusNew/OutOfCoins"), asked for
// by a purchase the player cannot pay: Home goes to the main menu, No back to the screen that
// asked (it opens again). The first tap wins.
#pragma once

#include "engine/core/Component.h"

class LevelOutOfCoins : public engine::Component {
 public:
  void HomeButton();
  void No();

  static void registerType();

 private:
  bool leaving_ = false;
};
