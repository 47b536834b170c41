// hud/RelievedPortrait.h — the patient as the operation ends: an image on the end panel that
// shows the level's patient (the intro's portrait) with a relieved face, the portrait's
// "_relieved" variant ("art/portraits/patient_marco_relieved"). Without an intro, or a variant,
// the image stays hidden: a wrong face is worse than none.
// Dependencies: hud/DescriptionScreen, core/GameWorld, engine/core, engine/ui.
#pragma once

#include <string>

#include "engine/core/Component.h"

class RelievedPortrait : public engine::Component {
 public:
  static constexpr const char* kSuffix = "_relieved";

  void onEnable() override;

  // The relieved variant's path of a portrait's path.
  static std::string VariantOf(const std::string& portrait) { return portrait + kSuffix; }

  static void registerType();
};
