// menus/PopupButtons.h — the buttons every simple popup has: Close returns to the state before the
// popup (with the click), Dismiss removes a notice that belongs to no state (the no-video notice).
// When `messageText` is set it shows the message the opener left in Constants::POPUP_MESSAGE.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PopupButtons : public engine::Component {
 public:
  engine::Ref<engine::Text> messageText;

  void start() override;
  void Close();
  void Dismiss();
  // Close for a notice no state owns (the share notice): back to the state before, then it goes.
  void CloseNotice();

  static void registerType();

 private:
  bool closed_ = false;
};
