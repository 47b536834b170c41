// The rating of a finished operation: the band edges, the cap by slips, where each level's best is kept, and that a
// best is never lowered.
#include <gtest/gtest.h>

#include "core/StarRating.h"
#include "core/UserPrefs.h"
#include "tests/game/GameFixture.h"

namespace {

using StarRatingTest = GameTest;

// Each edge belongs to the higher band: 80 s earns 3 stars and 79.99 s earns 2, 60 s earns 2 and
// 59.99 s earns 1. Below that a finished operation still earns 1, even with time below zero.
TEST_F(StarRatingTest, SecondsLeftEarnStarsAtEachBandsEdge) {
  const struct {
    float left;
    int stars;
  } cases[] = {{280, 3}, {80, 3}, {79.99f, 2}, {60, 2}, {59.99f, 1}, {40, 1}, {39.99f, 1}, {0, 1}, {-3, 1}};
  for (const auto& c : cases) EXPECT_EQ(stars::ForTimeLeft(c.left), c.stars) << c.left << " s left";
}

// The result is the smaller of the time's stars and the slips' cap: 3 for up to one slip, 2 for
// two or three, 1 from four on. So 70 s with no slips stays at 2, and with four drops to 1.
TEST_F(StarRatingTest, SlipsCapTheTimesStarsAtEachEdge) {
  const struct {
    float left;
    int slips, stars;
  } cases[] = {{200, 0, 3}, {200, 1, 3}, {200, 2, 2}, {200, 3, 2}, {200, 4, 1}, {200, 40, 1},
               {70, 0, 2},  {70, 4, 1},  {10, 0, 1},  {10, 9, 1},  {-1, 0, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(stars::ForCompletion(c.left, c.slips), c.stars) << c.left << " s left, " << c.slips << " slips";
}

TEST_F(StarRatingTest, EachLevelOfTheTwoTimedEpisodesHasItsOwnElement) {
  const struct {
    int episode, level;
    std::optional<size_t> slot;
  } cases[] = {{1, 1, 0},
               {1, 11, 10},
               {2, 1, 11},
               {2, 11, 21},
               {3, 1, std::nullopt},
               {1, 0, std::nullopt},
               {1, 12, std::nullopt},
               {0, 1, std::nullopt}};
  // The slot is (episode - 1) * 11 + level - 1, so episode 2 level 11 gives 11 + 10 = 21.
  for (const auto& c : cases) EXPECT_EQ(stars::Slot(c.episode, c.level), c.slot) << c.episode << "/" << c.level;
  EXPECT_EQ(stars::Best(3, 1), 0);
  EXPECT_FALSE(stars::Keep(3, 1, 3)) << "no element, nothing written";
  EXPECT_EQ(UserPrefs::starsAgainstLevel, (std::array<int, 24>{}));
}

TEST_F(StarRatingTest, TheBestIsRaisedButNeverLowered) {
  // Keep returns true just when the stored best rises; an equal result returns false.
  EXPECT_TRUE(stars::Keep(1, 4, 2));
  EXPECT_FALSE(stars::Keep(1, 4, 1));
  EXPECT_FALSE(stars::Keep(1, 4, 2));
  EXPECT_EQ(stars::Best(1, 4), 2);
  EXPECT_TRUE(stars::Keep(1, 4, 3));
  // 7 is cut to 3 first, which equals the stored best, so nothing rises.
  EXPECT_FALSE(stars::Keep(1, 4, 7)) << "held at three";
  EXPECT_EQ(UserPrefs::starsAgainstLevel[3], 3);
  EXPECT_EQ(stars::Best(2, 4), 0) << "the same level of another episode is apart";
}

}  // namespace
