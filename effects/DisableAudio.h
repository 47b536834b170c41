// effects/DisableAudio.h — a screen that must be silent: on creation it turns sound off, and
// remembers that it did (`isAudioDisabled`) only when sound was on, so the restore step of a later
// screen gives back exactly what was taken.
// Dependencies: engine/core, core/UserPrefs.
#pragma once

#include "engine/core/Component.h"

class DisableAudio : public engine::Component {
 public:
  void awake() override;

  static void registerType();
};
