// effects/ButtonMessageLinking.h — a button that tells the player something: its click shows
// `Message_To_Show_OnClick` in the level's task message box (skipped when the level has none).
// Dependencies: engine/core, engine/ui, hud/MessageBox.
#pragma once

#include <string>

#include "engine/core/Component.h"

class ButtonMessageLinking : public engine::Component {
 public:
  std::string Message_To_Show_OnClick;

  void start() override;
  void ShowMessage();

  static void registerType();
};
