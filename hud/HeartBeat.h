// hud/HeartBeat.h — the heart beside the heart-rate number beats at that number, so the bands
// show by motion as well as by the bar's colour: a quick swell per beat at 70 to 90 a minute
// with time to spare, slow beats below half the time, hardly any near the end. The rate is
// read from `rateText` each frame (a text that is no number: no beats); game time, so a pause
// stops it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class HeartBeat : public engine::Component {
 public:
  engine::Ref<engine::Text> rateText;
  float swell = 0.3f;        // scale added at the start of a beat
  float beatLength = 0.18f;  // seconds the swell takes to settle

  static constexpr int kMaxRate = 240;

  void onEnable() override;
  void update() override;
  void onDisable() override;

  // Beats a minute shown by `text`: its leading number held within 0 to kMaxRate, 0 when none.
  static int RateOf(const std::string& text);

  static void registerType();

 private:
  engine::Vec3 rest_{1, 1, 1};
  float phase_ = 0;  // fraction of the way to the next beat
  float sinceBeat_ = 1e9f;
};
