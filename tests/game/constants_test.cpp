// Tuning tables read with level and episode numbers, including numbers outside the tables, and
// the configured links.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/GameSettings.h"
#include "engine/core/Log.h"
#include "tests/game/GameFixture.h"

namespace {

// Numbers count from 1 while the tables count from 0: level 16 reads index 15, the last reward
// entry.
TEST(Constants, LevelRewardsAndEpisodePricesByNumber) {
  Constants::ResetToInitial();
  struct Case {
    int number;
    int reward;
  } rewards[] = {{1, 300}, {8, 950}, {9, 1000}, {11, 1400}, {16, 3000}};
  for (auto c : rewards) EXPECT_EQ(Constants::LevelCompleteReward(c.number), c.reward) << "level " << c.number;
  EXPECT_EQ(Constants::EpisodePrice(1), 0);
  EXPECT_EQ(Constants::EpisodePrice(2), 5200);
  EXPECT_EQ(Constants::EpisodePrice(3), 3000);
}

TEST(Constants, TimeBudgetPerEpisodeAndLevel) {
  Constants::ResetToInitial();
  // Episode 1 has the same budget for levels 1 to 11. Episode 2 gives its first level 100 and the
  // rest 80, so level 1 is checked apart from the loop.
  for (int level = 1; level <= 11; ++level) EXPECT_EQ(Constants::TimePerLevel(1, level), 280.0f);
  EXPECT_EQ(Constants::TimePerLevel(2, 1), 100.0f);
  for (int level = 2; level <= 11; ++level) EXPECT_EQ(Constants::TimePerLevel(2, level), 80.0f);
}

// A number outside a table reads the nearest entry and says so in the log.
TEST(Constants, NumbersOutsideTheTablesReadTheNearestEntryAndAreLogged) {
  Constants::ResetToInitial();
  // The capture has to start before the array below: its initialisers call the lookups, so the log
  // lines are written while the array is being built.
  engine::ScopedLogCapture log;
  struct Case {
    const char* what;
    float got;
    float expected;
  } cases[] = {
      {"episode 3 (two rows)", Constants::TimePerLevel(3, 1), 100},
      {"episode 0", Constants::TimePerLevel(0, 2), 280},
      {"level 12", Constants::TimePerLevel(2, 12), 80},
      {"level -5", Constants::TimePerLevel(2, -5), 100},
      {"reward level 0", static_cast<float>(Constants::LevelCompleteReward(0)), 300},
      {"reward level 17", static_cast<float>(Constants::LevelCompleteReward(17)), 3000},
      {"price episode 9", static_cast<float>(Constants::EpisodePrice(9)), 0},
  };
  // Each case has one index out of range. Episode 3 becomes row index 2, is held at row 1 and so
  // gives episode 2's 100 for level 1; level -5 is held at that row's first entry, also 100.
  for (auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(log->count("Constants.timePerLevel episode: index 2 is outside 0..1"), 1u);
  EXPECT_TRUE(log->contains("Constants.LEVELCOMPLETEREWARDS: index 16 is outside 0..15"));
  // Seven cases give seven lines, so an index inside its table adds nothing to the log.
  EXPECT_EQ(log->lines().size(), 7u);
}

// Each link is a pair, and the company name picks which half is read. The two names need not be
// equal: "Lantern Ward Games" still counts as "Lantern Ward", while "Someone Else" switches to the
// second half.
TEST(Constants, LinksFollowWhetherTheCompanyIsTheStudio) {
  engine::AppSettings s;
  s.companyName = "Lantern Ward Games";
  s.studioName = "Lantern Ward";
  s.links["facebook"] = {"fb-ours", "fb-other"};
  s.links["twitter"] = {"tw-ours", "tw-other"};
  s.links["privacy"] = {"pp-ours", "pp-other"};
  GameSettings::set(s);
  EXPECT_EQ(Constants::FACEBOOK_LINK(), "fb-ours");
  EXPECT_EQ(Constants::TWITTER_LINK(), "tw-ours");
  EXPECT_EQ(Constants::Privacy_LINK(), "pp-ours");
  s.companyName = "Someone Else";
  GameSettings::set(s);
  EXPECT_EQ(Constants::FACEBOOK_LINK(), "fb-other");
  EXPECT_EQ(Constants::Privacy_LINK(), "pp-other");
  // The settings are shared by the whole process, so the invented ones are replaced before another
  // test can read them.
  GameSettings::reload();
}

TEST(Constants, ShippedSettingsNameTheGameAndEveryLink) {
  // This test has no fixture, so it drops any world still attached and reads the settings anew
  // instead of relying on what ran before.
  GameWorld::detach();
  GameSettings::reload();
  EXPECT_EQ(Constants::GAME_NAME(), "Scrub In");
  for (auto link : {Constants::FACEBOOK_LINK(), Constants::TWITTER_LINK(), Constants::Privacy_LINK()})
    EXPECT_TRUE(link.starts_with("https://")) << link;
}

}  // namespace
