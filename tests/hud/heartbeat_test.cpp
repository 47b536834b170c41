// The heart beside the heart-rate number beats at that number: fast, slow or hardly at all.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "hud/HeartBeat.h"
#include "tests/game/GameFixture.h"

namespace {

using HeartBeatTest = GameTest;

// Text without a number, such as an empty label or a dash placeholder, reads as 0, and so does a
// negative value. A leading blank is skipped and 999 is held to kMaxRate.
TEST_F(HeartBeatTest, TheRateIsReadFromTheShownNumber) {
  const struct {
    const char* text;
    int rate;
  } cases[] = {{"82", 82}, {" 35", 35}, {"0", 0}, {"", 0}, {"--", 0}, {"-4", 0}, {"999", HeartBeat::kMaxRate}};
  for (const auto& c : cases) EXPECT_EQ(HeartBeat::RateOf(c.text), c.rate) << '"' << c.text << '"';
}

TEST_F(HeartBeatTest, TheHeartSwellsOncePerBeatAtTheShownRateAndRestsWhenHidden) {
  engine::SceneObject& display = world().createObject("Display");
  auto& label = world().createObject("Rate", &display).addComponent<engine::Text>();
  engine::SceneObject& heart = world().createObject("Heart", &display);
  auto& beat = heart.addComponent<HeartBeat>();
  beat.rateText.reset(&label);
  // Counts rising edges: a beat is a frame above 1.2 after one that was not, so a swell lasting
  // several frames counts once.
  auto beatsIn = [&](const char* rate, float seconds) {
    label.setText(rate);
    int beats = 0;
    bool swollen = false;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      h().frame();
      const bool now = heart.transform().scale.x > 1.2f;
      beats += now && !swollen;
      swollen = now;
    }
    return beats;
  };
  // 90 a minute over 4 s is 6 beats and 30 a minute is 2; the margin of one covers a beat cut off
  // at either end.
  EXPECT_NEAR(beatsIn("90", 4), 6, 1);
  EXPECT_NEAR(beatsIn("30", 4), 2, 1);
  EXPECT_EQ(beatsIn("0", 4), 0);
  label.setText("90");
  h().frames(50);
  heart.setActive(false);
  EXPECT_FLOAT_EQ(heart.transform().scale.x, 1);
}

}  // namespace
