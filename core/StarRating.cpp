/*
 * Rates a completion as the lower of a time rating and a slip cap, and keeps the best per level in
 * UserPrefs. Best and Keep both find their element through Slot; nothing here calls Save.
 */
#include "core/StarRating.h"

#include <algorithm>
#include <string>

#include "core/CheckedIndex.h"
#include "core/Constants.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"

namespace stars {

int ForTimeLeft(float secondsLeft) {
  const auto& slab = Constants::timeSlabForStars;
  // Tested from the highest band down: with bands 80 and 60, 75 seconds fails the first test and
  // earns 2.
  if (secondsLeft >= slab[0]) return 3;
  if (secondsLeft >= slab[1]) return 2;
  return 1;  // the 40 s band and below both earn one star
}

int CapForSlips(int slips) {
  if (slips <= kMaxSlipsForThree) return 3;
  if (slips <= kMaxSlipsForTwo) return 2;
  return 1;
}

// With 85 seconds left and 4 slips, min(3, 1) gives 1.
int ForCompletion(float secondsLeft, int slips) { return std::min(ForTimeLeft(secondsLeft), CapForSlips(slips)); }

std::optional<size_t> Slot(int episode, int level) {
  // Only the episodes with a time budget are rated: two of them, each of the level table's levels.
  const int perEpisode = Constants::levelsPerEpisode();
  if (level < 1 || level > perEpisode || episode < 1 || episode > Constants::timedEpisodes) {
    engine::Log::warn("UserPrefs.starsAgainstLevel: no element for level " + std::to_string(level) + " of episode " +
                      std::to_string(episode) + "; skipped");
    return std::nullopt;
  }
  // With eleven levels, episode 2 level 3 gives 1 × 11 + 2 = 13.
  return checkedIndex((episode - 1LL) * perEpisode + (level - 1), UserPrefs::starsAgainstLevel.size(),
                      "UserPrefs.starsAgainstLevel");
}

int Best(int episode, int level) {
  auto slot = Slot(episode, level);
  return slot ? std::clamp(UserPrefs::starsAgainstLevel[*slot], 0, kMax) : 0;
}

bool Keep(int episode, int level, int earned) {
  auto slot = Slot(episode, level);
  earned = std::clamp(earned, 0, kMax);
  // An equal rating returns false too.
  if (!slot || earned <= UserPrefs::starsAgainstLevel[*slot]) return false;
  UserPrefs::starsAgainstLevel[*slot] = earned;
  return true;
}

}  // namespace stars
