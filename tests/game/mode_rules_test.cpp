// The rating a finished operation earns in each mode, at the slip counts where it changes.
#include <gtest/gtest.h>

#include "core/ModeRules.h"

namespace {

TEST(ModeRules, StarsFollowTheModeAtEachSlipEdge) {
  using M = GAME_MODE;
  const struct {
    M mode;
    int timeStars, slips, stars;
  } cases[] = {
      {M::NORMAL, 3, 5, 3},     {M::FUN, 2, 0, 2},                                   // the clock's rating
      {M::INVINCIBLE, 1, 0, 2}, {M::INVINCIBLE, 3, 3, 2}, {M::INVINCIBLE, 3, 4, 1},  // slips alone, two at most
      {M::KIDS, 1, 9, 3},                                                            // finishing is enough
      {M::FREE, 1, 1, 3},       {M::FREE, 1, 2, 2},       {M::FREE, 3, 4, 1},        // no clock: slips alone
  };
  for (const auto& c : cases)
    EXPECT_EQ(stars::ForMode(c.mode, c.timeStars, c.slips), c.stars)
        << toString(c.mode) << " " << c.timeStars << " by the clock, " << c.slips << " slips";
}

}  // namespace
