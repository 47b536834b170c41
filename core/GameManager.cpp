/*
 * Runs the game's screen state machine: ChangeState records the move through SetGameState, which
 * keeps one step of history, then announces it to the popup layer through gameHooks. Rewarded
 * videos depend on that history, since currentGameState picks the reward and previousGameState is
 * where the game returns afterwards. Coin changes go through SaturatedCoins and are saved at once.
 * Numbers arriving from data bindings are checked before they reach the typed methods.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <string>

#include "core/CheckedIndex.h"
#include "core/Constants.h"
#include "core/DebugNew.h"
#include "core/GameHooks.h"
#include "core/GraphicsQuality.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"

void GameManager::start() {
  CPShown = false;
  if (UserPrefs::isAppFirstLaunch) {
    gameHooks().designEvent("GameLaunch:Splash");
    UserPrefs::isAppFirstLaunch = false;  // stored with the next save
  }
}

void GameManager::SetGameState(GameState state) {
  // CPCategory is rewritten before it can become the previous state, so a popup opened over it
  // closes back to play. From CPCategory, a change to PAUSED leaves GAMEPLAY as previous and
  // PAUSED as current.
  if (currentGameState == GameState::CPCategory) currentGameState = GameState::GAMEPLAY;
  previousGameState = currentGameState;
  currentGameState = state;
}

void GameManager::ChangeState(GameState state) {
  if (state == GameState::GAMEPLAYEXIT) {
    // Without a scene manager only the scene load is skipped; the state is still recorded and
    // announced below.
    if (auto* scenes = GameWorld::sceneManager())
      scenes->loadScene(Constants::SCENE_MENU);
    else
      engine::Log::warn("GameManager: no scene manager; the menus scene is not loaded");
    if (UserPrefs::isSound) {
      engine::Log::info("Menu Sound");
      SoundManager::Instance().PlayMenuBgSound();
    }
  }
  SetGameState(state);
  // The flag limits the load to this object's first state change. Loading comes before switchMenu,
  // so the first popup shown already sees the saved progress.
  if (gameLaunch) {
    gameLaunch = false;
    UserPrefs::Load();
    GraphicsQuality::Apply();
  }
  if (state == GameState::LEVELCOMPLETE || state == GameState::CRASHED) schedule("Mute", kMuteDelay);
  gameHooks().switchMenu(state);
}

void GameManager::ChangeState(SoundState sound) {
  // PlaySound takes no argument, so the sound is recorded before the call.
  currentSoundState = sound;
  SoundManager::Instance().PlaySound();
}

void GameManager::ChangeState(SoundState sound, GameState state) {
  ChangeState(sound);
  ChangeState(state);
}

void GameManager::AddCoins(int coins) {
  UserPrefs::totalCoins = UserPrefs::SaturatedCoins(UserPrefs::totalCoins, coins);
  UserPrefs::coinsCollected = UserPrefs::SaturatedCoins(UserPrefs::coinsCollected, coins);
  UserPrefs::Save();
}

void GameManager::SubtractCoins(int coins) {
  // The amount is widened before it is negated, because negating the lowest int as an int would
  // overflow.
  UserPrefs::totalCoins = UserPrefs::SaturatedCoins(UserPrefs::totalCoins, -static_cast<long long>(coins));
  UserPrefs::Save();
}

void GameManager::AddTime(float seconds) { gameHooks().setLevelTime(seconds); }

// FINISHED rewards by the state that asked for the video: coins, one more open level of the
// current episode, or the game mode the unlock-modes popup offered.
void GameManager::rewardFinishedVideo() {
  switch (currentGameState) {
    case GameState::FREECOINS:
      // Unlike AddCoins, this raises the balance and leaves coinsCollected as it was.
      UserPrefs::totalCoins = UserPrefs::SaturatedCoins(UserPrefs::totalCoins, Constants::rewardedCashAmount);
      UserPrefs::Save();
      break;
    case GameState::LOCKEDLEVELUNLOCK:
      // An episode outside the array is refused, not clamped, so that the reward cannot open a
      // level in a different episode. For a valid one, a stored 3 becomes 4 unless maxUnlock() is
      // lower.
      if (auto e = checkedIndex(UserPrefs::currentEpisode - 1LL, UserPrefs::unlockLevelsArrays.size(),
                                "UserPrefs.unlockLevelsArrays (rewarded level unlock)")) {
        UserPrefs::unlockLevelsArrays[*e] = std::min(UserPrefs::unlockLevelsArrays[*e] + 1, UserPrefs::maxUnlock());
        UserPrefs::Save();
      }
      gameHooks().refreshLevelButtons();
      break;
    case GameState::UNLOCKMODES: {
      switch (gameHooks().offeredMode()) {
        // Free and Kids share one flag; a video watched from the Free popup pays for it too.
        case GAME_MODE::KIDS:
        case GAME_MODE::FREE: UserPrefs::modesUnlockArray[1] = true; break;
        case GAME_MODE::FUN: UserPrefs::modesUnlockArray[2] = true; break;
        case GAME_MODE::INVINCIBLE: UserPrefs::modesUnlockArray[3] = true; break;
        default: break;  // NORMAL is always open
      }
      UserPrefs::Save();
      gameHooks().refreshModeButtons();
      break;
    }
    default: break;
  }
  UserPrefs::Save();
}

void GameManager::UpdateRewardedAdStatus(RewardedAdsStatus status) {
  DebugNew::Log(std::string("Rewarded video status: ") + std::string(toString(status)));
  if (status == RewardedAdsStatus::FAILED) {
    gameHooks().designEvent("RewardedVideos:Failed");
    engine::Resources& res = GameWorld::resources();
    if (res.exists(kNoVideoPopup))
      res.instantiate(GameWorld::requireWorld(), kNoVideoPopup);
    else
      engine::Log::debug(std::string("No popup template ") + kNoVideoPopup + " yet; nothing shown");
  } else if (status == RewardedAdsStatus::FINISHED) {
    gameHooks().designEvent("RewardedVideos:Success");
    // The reward must be paid before the closing ChangeState below, because it is chosen by
    // currentGameState, which that call replaces. For FREECOINS opened from MAINMENU, the coins
    // are added first, then MAINMENU becomes current and FREECOINS previous.
    rewardFinishedVideo();
  }
  // The popup that asked for the video closes, whatever the result.
  if (currentGameState != GameState::GAMEPLAY) ChangeState(previousGameState);
}

void GameManager::SwitchBackToBeforeCPState() {
  // Set before the two changes, so whatever they trigger already finds it true. The sound goes
  // first, as in the two-argument ChangeState.
  CPShown = true;
  ChangeState(beforeCPStateSound);
  ChangeState(beforeCPState);
}

void GameManager::changeStateByNumber(int state) {
  if (auto s = gameStateFromNumber(state, "GameManager.ChangeState")) ChangeState(*s);
}

void GameManager::updateRewardedAdStatusByNumber(int status) {
  // The enumeration has a fixed 32-bit type, so casting a number with no enumerator is well
  // defined. toString then answers with empty text, which is how 5 is refused while 2 passes as
  // FINISHED.
  auto s = static_cast<RewardedAdsStatus>(status);
  if (toString(s).empty())
    engine::Log::warn("GameManager.UpdateRewardedAdStatus: " + std::to_string(status) + " names no status; ignored");
  else
    UpdateRewardedAdStatus(s);
}

void GameManager::registerType() {
  // These strings are the names data uses, so renaming a C++ member must leave them alone.
  // ChangeState and UpdateRewardedAdStatus are bound to their number-checking variants; the typed
  // versions are not bound.
  engine::registerComponent<GameManager>("GameManager", [](auto& b) {
    b.field("gameLaunch", &GameManager::gameLaunch);
    b.field("previousGameState", &GameManager::previousGameState);
    b.field("currentGameState", &GameManager::currentGameState);
    b.field("beforeCPState", &GameManager::beforeCPState);
    b.field("beforeCPStateSound", &GameManager::beforeCPStateSound);
    b.field("currentSoundState", &GameManager::currentSoundState);
    b.field("CPShown", &GameManager::CPShown);
    b.method("ChangeState", &GameManager::changeStateByNumber);
    b.method("Mute", &GameManager::Mute);
    b.method("AddCoins", &GameManager::AddCoins);
    b.method("SubtractCoins", &GameManager::SubtractCoins);
    b.method("AddTime", &GameManager::AddTime);
    b.method("UpdateRewardedAdStatus", &GameManager::updateRewardedAdStatusByNumber);
    b.method("SwitchBackToBeforeCPState", &GameManager::SwitchBackToBeforeCPState);
  });
}
