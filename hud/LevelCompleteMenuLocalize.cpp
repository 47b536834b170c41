/*
 * Settles a finished level when the screen wakes, then plays the result out. awake() either runs
 * settleLevel() or restores the values it left in UserPrefs; both ways fill starsEarned and
 * totalCashInt, which start() needs for the coin text and the star animation. The exit buttons all
 * pass through leave() before they change anything. The HUD hidden during settling is enabled
 * again in onDestroy().
 */
#include "hud/LevelCompleteMenuLocalize.h"

#include <numeric>
#include <string>

#include "core/CheckedIndex.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/ModeRules.h"
#include "core/Slips.h"
#include "core/SoundManager.h"
#include "core/StarRating.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"
#include "menus/SubMenusManager.h"
#include "services/GAManager.h"

namespace {
// Levels finished for the first time, over all episodes (each opened the one after it).
int levelsFinished() {
  // Each entry counts open levels, one more than those finished: entries 3 and 1 give 2 + 0 = 2.
  // The lower bound keeps an entry of 0 from subtracting.
  return std::accumulate(UserPrefs::unlockLevelsArrays.begin(), UserPrefs::unlockLevelsArrays.end(), 0,
                         [](int sum, int open) { return sum + std::max(open - 1, 0); });
}
}  // namespace

void LevelCompleteMenuLocalize::awake() {
  const GameState before = GameManager::Instance().previousGameState;
  const bool returning = before == GameState::LEVELCOMPLETE || before == GameState::TWEETDAILOG;
  if (returning) {
    totalCashInt = UserPrefs::LEVELCOMPLETE_TotalCoins;
    starsEarned = UserPrefs::lastStars;
    return;
  }
  settleLevel();
}

void LevelCompleteMenuLocalize::settleLevel() {
  // Stopped first, so the time read for the rating below no longer moves.
  result::StopLevelTimer();
  // Without a clock (a scene with no timer display) the finished operation still earns one star.
  starsEarned = stars::ForMode(Constants::GameMode,
                               stars::ForCompletion(result::LevelTimeLeft().value_or(0), Slips::count()),
                               Slips::count());
  UserPrefs::lastStars = starsEarned;
  const bool saves = moderules::savesProgress();
  if (saves) stars::Keep(UserPrefs::currentEpisode, UserPrefs::currentLevel, starsEarned);
  GameManager::Instance().ChangeState(SoundState::APPLAUSESOUND);
  SubMenusManager::Instance().DisableHud();

  // Episodes count from 1 and the array from 0; the long long literal keeps the subtraction from
  // overflowing an int. An index out of range gives no value, and then the unlock is skipped while
  // the reward is still paid.
  auto e = checkedIndex(UserPrefs::currentEpisode - 1LL, UserPrefs::unlockLevelsArrays.size(),
                        "UserPrefs.unlockLevelsArrays (level complete)");
  engine::Log::info(std::to_string(e ? UserPrefs::unlockLevelsArrays[*e] : 0) + " : " +
                    std::to_string(UserPrefs::currentLevel));
  bool opened = false;
  // Only finishing the newest open level opens another: with 4 open, completing level 4 makes it
  // 5, while replaying level 2 leaves it at 4.
  if (saves && e && UserPrefs::currentLevel >= UserPrefs::unlockLevelsArrays[*e]) {
    UserPrefs::unlockLevelsArrays[*e] += 1;
    opened = true;
  }

  // The mode's factor covers the time bonus too: a reward of 300 and a bonus of 50 at factor 2 pay
  // 700.
  const int coins = (Constants::LevelCompleteReward(UserPrefs::currentLevel) + UserPrefs::timeBonus) *
                    moderules::rewardFactor();
  UserPrefs::LEVELCOMPLETE_TotalCoins = coins;
  totalCashInt = coins;
  if (coins > 0) GameManager::Instance().AddCoins(coins);

  GAManager::Instance().LogDesignEvent("LevelComplete:Level" + std::to_string(UserPrefs::currentLevel) + ":Name" +
                                       std::string(toString(UserPrefs::levelName)));
  // Saved after the unlock, stars and coins are set; a change to them made below this line would
  // miss this save.
  UserPrefs::Save();

  // Requiring a fresh unlock keeps replays from asking again while the total stays at two.
  if (opened && levelsFinished() == 2 && !UserPrefs::isRatesUS && !UserPrefs::RateUsNeverClicked) result::Show(kRateUs);
}

void LevelCompleteMenuLocalize::start() {
  // The last level has nothing to continue to, so the Next button and its Home button give way to
  // the single homebtn2.
  const bool last = UserPrefs::currentLevel == Constants::levelsPerEpisode();
  if (auto* b = nextBtn.get()) b->setActive(!last);
  if (auto* b = homeBtn1.get()) b->setActive(!last);
  if (auto* b = homebtn2.get()) b->setActive(last);
  if (engine::Text* t = coinsText.get()) {
    std::string reward = "+";  // built in two steps: g++ 12 warns falsely on "+" + to_string
    reward += std::to_string(totalCashInt);
    t->setText(reward);
  }
  // The count lives until the next level loads, so a screen brought back still has it.
  if (engine::Text* t = slipsText.get()) t->setText(SlipsLine(Slips::count()));
  // All stars start hidden, also on a screen brought back, so the filling plays again from the
  // first.
  for (int n = 1; n <= stars::kMax; ++n)
    if (engine::SceneObject* s = star(n)) s->setActive(false);
  // Three stars fill at 0.5, 0.95 and 1.4 seconds; with none earned nothing is scheduled.
  if (starsEarned > 0) scheduleRepeating("FillNextStar", kFirstStarDelay, kStarInterval);
}

std::string LevelCompleteMenuLocalize::SlipsLine(int slips) {
  if (slips <= 0) return "No slips: a clean operation!";
  return "Slips: " + std::to_string(slips);
}

engine::SceneObject* LevelCompleteMenuLocalize::star(int n) const {
  // Any number other than 1 or 2 gives the third star, so callers must keep n within the star
  // count.
  return (n == 1 ? Star1Filled : n == 2 ? Star2Filled : Star3Filled).get();
}

void LevelCompleteMenuLocalize::FillNextStar() {
  // Covers a call that arrives with nothing left to fill; the check at the end cancels right after
  // the last star, without waiting for another tick.
  if (starsShown_ >= starsEarned) {
    cancelScheduled("FillNextStar");
    return;
  }
  ++starsShown_;
  if (engine::SceneObject* s = star(starsShown_)) s->setActive(true);
  SoundManager::Instance().PlaySoundEffect(starSound);  // silent while sound is off
  if (starsShown_ >= starsEarned) cancelScheduled("FillNextStar");
}

// Gives true once per instance. leaving_ is never reset, so a second button cannot advance the
// level or change the state again.
bool LevelCompleteMenuLocalize::leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void LevelCompleteMenuLocalize::bttnContinueClicked() {
  if (!leave()) return;
  // Moves the selection on to the next level, except on the last one, where it stays. Home does
  // the same; Retry leaves it unchanged.
  if (UserPrefs::currentLevel != Constants::levelsPerEpisode()) UserPrefs::currentLevel += 1;
  SoundManager::Instance().StopLevelCompleteSound();
  result::FreeResources();
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(GameState::GAMEPLAYEXIT);
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LEVELSELECTIONMENU);
}

void LevelCompleteMenuLocalize::bttnHomeClicked() {
  if (!leave()) return;
  if (UserPrefs::currentLevel != Constants::levelsPerEpisode()) UserPrefs::currentLevel += 1;
  // Home removes the HUD altogether, where Continue stops the level complete sound instead.
  SubMenusManager::Instance().DestroyHud();
  result::FreeResources();
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(GameState::GAMEPLAYEXIT);
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::MAINMENU);
}

void LevelCompleteMenuLocalize::bttnRetry() {
  if (leave()) result::ReplayLevel();
}

// Nothing is shared offline: a short notice says so and leads back to this screen.
void LevelCompleteMenuLocalize::bttnTweetPressed() {
  if (!leave()) return;
  // This state is what awake() recognises on the way back, so that the reward is not paid a second
  // time.
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::TWEETDAILOG);
  result::Show(kShareNotice);
}

void LevelCompleteMenuLocalize::onDestroy() {
  // During shutdown the router may already be gone, so its existence is checked before it is used.
  if (SubMenusManager::HasInstance()) SubMenusManager::Instance().EnableHud();
}

void LevelCompleteMenuLocalize::registerType() {
  using L = LevelCompleteMenuLocalize;
  engine::registerComponent<L>("LevelCompleteMenuLocalize", [](auto& b) {
    b.field("nextBtn", &L::nextBtn);
    b.field("homeBtn1", &L::homeBtn1);
    b.field("homebtn2", &L::homebtn2);
    b.field("Star1Filled", &L::Star1Filled);
    b.field("Star2Filled", &L::Star2Filled);
    b.field("Star3Filled", &L::Star3Filled);
    b.field("coinsText", &L::coinsText);
    b.field("slipsText", &L::slipsText);
    // Values set in data for this and starsEarned last only until awake(), which overwrites both.
    b.field("totalCashInt", &L::totalCashInt);
    b.field("starSound", &L::starSound);
    b.field("starsEarned", &L::starsEarned);
    // Bound under the same name that start() schedules and FillNextStar() cancels; the three
    // strings must stay equal.
    b.method("FillNextStar", &L::FillNextStar);
    b.method("bttnContinueClicked", &L::bttnContinueClicked);
    b.method("bttnHomeClicked", &L::bttnHomeClicked);
    b.method("bttnRetry", &L::bttnRetry);
    b.method("bttnTweetPressed", &L::bttnTweetPressed);
  });
}
