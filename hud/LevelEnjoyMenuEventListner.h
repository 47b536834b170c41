// hud/LevelEnjoyMenuEventListner.h — the enjoy-the-game question ("MenusNew/SubMenusNew/LevelEnjoy"):
// Yes does nothing, No records the answer and returns to the previous state; the popup removes
// itself then, as no state owns it. Only the first No counts.
#pragma once

#include "engine/core/Component.h"

class LevelEnjoyMenuEventListner : public engine::Component {
 public:
  void start() override;
  void onClickYes() {}
  void onClickNo();

  static void registerType();

 private:
  bool answered_ = false;
};
