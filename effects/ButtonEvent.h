// effects/ButtonEvent.h — a start button: its click silences the typing sound, shows the HUD's
// timer display and hides the button's own object, as the intro's start button does.
// Dependencies: engine/core, engine/ui, engine/audio, hud/HUDManager.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ButtonEvent : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> TextTypeSound;

  void start() override;
  void Start_Game();

  static void registerType();
};
