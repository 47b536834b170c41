// EnableEvents fires once per enabling and disabling, each after its own delay and with it as the
// value, cancelling nothing; AutoDestruct removes its object after its life time of game time,
// waits while paused, and gives back the sound a fake loading screen took.
#include <gtest/gtest.h>

#include "../game/GameFixture.h"
#include "effects/AutoDestruct.h"
#include "effects/EnableEvents.h"
#include "engine/core/World.h"

namespace {

using EnableEventsTest = GameTest;

TEST_F(EnableEventsTest, EveryEnableAndDisableSchedulesItsOwnNotification) {
  engine::SceneObject& tray = world().createObject("Tray");
  tray.setActive(false);  // configured before its first enabling
  auto& events = tray.addComponent<EnableEvents>();
  events.TimeToFireEnableEvents = 0.5f;
  events.TimeToFireDisableEvents = 0.25f;
  std::vector<std::pair<std::string, float>> fired;
  events.OnObjectEnableEvents.addListener([&](float v) { fired.emplace_back("on", v); });
  events.OnObjectDisableEvents.addListener([&](float v) { fired.emplace_back("off", v); });
  tray.setActive(true);
  h().frame();
  tray.setActive(false);
  tray.setActive(true);  // at once on again: nothing is cancelled
  h().seconds(0.2);
  EXPECT_TRUE(fired.empty());
  h().seconds(0.1);
  EXPECT_EQ(fired, (std::vector<std::pair<std::string, float>>{{"off", 0.25f}}));
  h().seconds(0.3);
  EXPECT_EQ(fired, (std::vector<std::pair<std::string, float>>{{"off", 0.25f}, {"on", 0.5f}, {"on", 0.5f}}));

  world().destroy(&tray);  // going away schedules nothing that could outlive it
  h().seconds(1);
  EXPECT_EQ(fired.size(), 3u);
}

using AutoDestructTest = GameTest;

TEST_F(AutoDestructTest, ItGoesAfterItsLifeTimeOfGameTimeAndWaitsWhilePaused) {
  engine::SceneObject& spark = world().createObject("Spark");
  spark.addComponent<AutoDestruct>().lifeTime = 1;
  h().frame();
  world().setTimeScale(0);
  h().seconds(3);
  EXPECT_TRUE(h().find("Spark")) << "paused time does not count";
  world().setTimeScale(1);
  h().seconds(0.95);
  EXPECT_TRUE(h().find("Spark"));
  h().seconds(0.1);
  EXPECT_FALSE(h().find("Spark"));
}

TEST_F(AutoDestructTest, AFakeLoadingScreenGivesTheSoundBackOnlyWhenItTookIt) {
  for (bool tookIt : {true, false}) {
    UserPrefs::isSound = !tookIt;
    UserPrefs::isAudioDisabled = tookIt;
    engine::SceneObject& loading = world().createObject("FakeLoading");
    auto& ad = loading.addComponent<AutoDestruct>();
    ad.lifeTime = 0.1f;
    ad.isFakeLoading = true;
    UserPrefs::isSound = false;  // switched off meanwhile, by the player when it did not take it
    h().seconds(0.3);
    EXPECT_EQ(UserPrefs::isSound, tookIt);
    EXPECT_FALSE(UserPrefs::isAudioDisabled);
  }
}

}  // namespace
