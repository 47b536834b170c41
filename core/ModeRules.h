// core/ModeRules.h — what the chosen game mode (Constants::GameMode, unlocked by the flags in
// UserPrefs::modesUnlockArray) changes in an operation. The clock, the level manager, the result
// screens, the level selection and the nurse ask here; nothing else reads the mode for play.
//
//   Normal      the operations as they are, against the clock.
//   Invincible  the patient cannot be lost: at 0:00 the clock counts on as overtime, in its own
//               colour; stars come from the slips alone, two at most.
//   Kids        no clock, no failure, steady-hand targets (controlscheme::effective), the task
//               hints on as in every mode, the nurse speaks gently; three stars for finishing.
//   Fun         the clock runs 1.5 times as fast, coins are doubled, every finished task bursts
//               into confetti.
//   Free        practice: no clock, no coins, no unlocks, nothing saved; every operation is open
//               (the stored unlock count stays as it is).
//
// Each rule takes the mode, defaulting to the one chosen.
// Dependencies: core/Constants.
#pragma once

#include <string_view>

#include "core/Constants.h"

namespace moderules {

// Whether the level clock counts down at all.
bool hasClock(GAME_MODE m = Constants::GameMode);
// Whether running out of time (or a sequencer's failure report) fails the operation.
bool canFail(GAME_MODE m = Constants::GameMode);
// Whether the clock goes on past 0:00, counting the time over.
bool countsOvertime(GAME_MODE m = Constants::GameMode);
// How many seconds of the clock pass in one second of play.
float clockSpeed(GAME_MODE m = Constants::GameMode);
// The factor on a finished operation's coins: 2 in Fun, 0 in Free.
int rewardFactor(GAME_MODE m = Constants::GameMode);
// Whether a finished operation opens the next one and keeps its stars.
bool savesProgress(GAME_MODE m = Constants::GameMode);
// Whether the level selection offers every operation whatever has been unlocked.
bool opensEveryLevel(GAME_MODE m = Constants::GameMode);
// Whether the nurse uses her gentle lines.
bool gentleNurse(GAME_MODE m = Constants::GameMode);
// Whether a task's hint stays up until its step is done (a contact that does nothing keeps it).
bool hintAlwaysOn(GAME_MODE m = Constants::GameMode);
// Whether each finished task bursts into confetti.
bool taskConfetti(GAME_MODE m = Constants::GameMode);
// One line saying what the mode does, for the unlock popup and the level selection.
std::string_view summary(GAME_MODE m = Constants::GameMode);

}  // namespace moderules

namespace stars {

// The most stars `slips` mistakes allow: three for at most one, two for at most three, else one.
int MostForSlips(int slips);
// The rating in mode `m`: `timeStars` is what the clock earned (ForTimeLeft), `slips` the
// mistakes made. Invincible rates by slips alone, two at most; Kids gives three for finishing;
// Free, with no clock, rates by slips alone; Normal and Fun keep the clock's rating.
int ForMode(GAME_MODE m, int timeStars, int slips);

}  // namespace stars
