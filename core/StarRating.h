// core/StarRating.h — the rating of a finished operation and the best one kept per level.
// Stars come from the seconds left on the level timer at completion, against
// Constants::timeSlabForStars, the bands of the level in play (80, 60, 40 for every shipped level):
// three at 80 or more, two at 60, one at 40, and one below that too, so a finished operation never
// shows none. The best rating of each level of each episode lives in UserPrefs::starsAgainstLevel:
// element (episode − 1) × L + (level − 1), L the level table's count. With eleven levels episode 1
// uses elements 0 to 10 and episode 2 elements 11 to 21; 22 and 23 stay unused. A level whose
// element would fall past the 24 has no rating kept.
// Slips cap the rating: three stars allow at most one slip, two at most three; a finished
// operation still earns one, whatever its slips.
// Ratings pay nothing: coins stay those of the level complete screen.
#pragma once

#include <cstddef>
#include <optional>

namespace stars {

inline constexpr int kMax = 3;
inline constexpr int kMaxSlipsForThree = 1;
inline constexpr int kMaxSlipsForTwo = 3;

// 1 to 3 for a completion with `secondsLeft` on the clock.
int ForTimeLeft(float secondsLeft);
// The most stars `slips` mistakes allow: 3 for 0 or 1, 2 for 2 or 3, 1 beyond.
int CapForSlips(int slips);
// The rating of a completion: the time's stars, capped by the slips.
int ForCompletion(float secondsLeft, int slips);
// The starsAgainstLevel element of a level of an episode; nullopt (logged) outside the table.
std::optional<size_t> Slot(int episode, int level);
// The best rating kept for a level, 0 when it was never finished or has no slot.
int Best(int episode, int level);
// Keeps `earned` as the level's best when it beats it; true when the best was raised.
bool Keep(int episode, int level, int earned);

}  // namespace stars
