/*
 * Answers what a game mode changes in play, one small function per rule, and rates a finished
 * operation for that mode. No state is kept: each answer follows from the arguments alone.
 */
#include "core/ModeRules.h"

#include <algorithm>

#include "core/StarRating.h"

namespace moderules {

using M = GAME_MODE;

// Written as exclusions, so a newly added mode gets a clock by default; canFail lists its modes
// instead, so a new one could not fail until named there.
bool hasClock(M m) { return m != M::KIDS && m != M::FREE; }
bool canFail(M m) { return m == M::NORMAL || m == M::FUN; }
bool countsOvertime(M m) { return m == M::INVINCIBLE; }
float clockSpeed(M m) { return m == M::FUN ? 1.5f : 1.0f; }
int rewardFactor(M m) { return m == M::FUN ? 2 : m == M::FREE ? 0 : 1; }
bool savesProgress(M m) { return m != M::FREE; }
bool opensEveryLevel(M m) { return m == M::FREE; }
bool gentleNurse(M m) { return m == M::KIDS; }
bool hintAlwaysOn(M m) { return m == M::KIDS; }
bool taskConfetti(M m) { return m == M::FUN; }

std::string_view summary(M m) {
  switch (m) {
    case M::NORMAL: return "Every operation as it is, against the clock.";
    case M::INVINCIBLE: return "No patient is lost: the clock runs into overtime. Up to 2 stars, for few slips.";
    case M::FUN: return "The clock runs 1.5x fast, coins are doubled, and every task ends in confetti.";
    case M::KIDS: return "No clock, bigger targets, hints always on, a gentle nurse. 3 stars for finishing.";
    case M::FREE: return "Practise any operation: no clock, no coins, nothing unlocked or saved.";
  }
  return {};
}

}  // namespace moderules

namespace stars {

int MostForSlips(int slips) {
  if (slips <= 1) return kMax;
  if (slips <= 3) return 2;
  return 1;
}

int ForMode(GAME_MODE m, int timeStars, int slips) {
  switch (m) {
    // No slips give min(2, 3) = 2, and five slips give 1.
    case GAME_MODE::INVINCIBLE: return std::min(2, MostForSlips(slips));
    case GAME_MODE::KIDS: return kMax;
    case GAME_MODE::FREE: return MostForSlips(slips);
    case GAME_MODE::NORMAL:
    case GAME_MODE::FUN: break;
  }
  // Lifts a clock rating of 0 to 1, so a finished operation still earns a star.
  return std::clamp(timeStars, 1, kMax);
}

}  // namespace stars
