#include "hud/SkipLevelMenuListenerNew.h"

#include <algorithm>

#include "core/CheckedIndex.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"
#include "menus/MenuManager.h"
#include "menus/SubMenusManager.h"

namespace {
void loadMenusScene() {
  if (engine::SceneManager* scenes = GameWorld::sceneManager()) scenes->loadScene(Constants::SCENE_MENU);
}
}  // namespace

void SkipLevelMenuListenerNew::awake() { SubMenusManager::Instance().EnableHud(); }

void SkipLevelMenuListenerNew::onDestroy() {
  if (SubMenusManager::HasInstance()) SubMenusManager::Instance().EnableHud();
}

bool SkipLevelMenuListenerNew::leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void SkipLevelMenuListenerNew::onClickSkip() {
  if (UserPrefs::totalCoins >= Constants::COINSTOSKIPLEVEL) SkipLevel();
}

// Opens the episode after the current one, when the game has levels for it; false otherwise.
bool SkipLevelMenuListenerNew::openNextEpisode() {
  const int next = UserPrefs::currentEpisode + 1;
  if (next > Constants::totalEpisodes || next > static_cast<int>(UserPrefs::episodeUnlockArray.size())) return false;
  UserPrefs::episodeUnlockArray[static_cast<size_t>(next - 1)] = true;
  UserPrefs::isNewEpisodeUnlocked = true;
  UserPrefs::unlockedEpisodeNumber = next;
  return true;
}

// The skipped level counts as passed: the one after it opens (an unlock is never lowered) and is
// the next to play. Past the last level nothing new opens; a new episode only when it has levels.
// A skip that opens nothing is not charged.
void SkipLevelMenuListenerNew::SkipLevel() {
  auto e = checkedIndex(UserPrefs::currentEpisode - 1LL, UserPrefs::unlockLevelsArrays.size(),
                        "UserPrefs.unlockLevelsArrays (skip)");
  auto played = checkedIndex(UserPrefs::currentLevel - 1LL, static_cast<size_t>(Constants::levelsPerEpisode()),
                             "UserPrefs.currentLevel (skip)");
  if (!e || !played || !leave()) return;
  GameManager& gm = GameManager::Instance();
  const int next = UserPrefs::currentLevel + 1;
  int& unlocked = UserPrefs::unlockLevelsArrays[*e];
  bool opened = true;
  if (next <= Constants::levelsPerEpisode()) {
    unlocked = std::max(unlocked, next);
    UserPrefs::currentLevel = next;
  } else {
    opened = openNextEpisode();
  }
  if (opened) gm.SubtractCoins(Constants::COINSTOSKIPLEVEL);
  UserPrefs::Save();
  result::FreeResources();
  gm.ChangeState(GameState::GAMEPLAYEXIT);
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::VEHICLESELECTIONMENU);
  result::RestoreSound();
}

void SkipLevelMenuListenerNew::NextLevel() {
  auto e = checkedIndex(UserPrefs::currentEpisode - 1LL, UserPrefs::unlockLevelsArrays.size(),
                        "UserPrefs.unlockLevelsArrays (next level)");
  if (!e || !leave()) return;
  GameManager& gm = GameManager::Instance();
  engine::World& w = GameWorld::requireWorld();
  if (UserPrefs::unlockLevelsArrays[*e] == UserPrefs::currentLevel) UserPrefs::unlockLevelsArrays[*e] += 1;
  const int n = UserPrefs::currentLevel + 1;
  if (n <= Constants::levelsPerEpisode()) {
    UserPrefs::currentLevel = n;
    UserPrefs::adCounter += 1;
    if (!MenuManager::Instance().isVehicleMenuPresent) {
      for (const char* tag : {"LevelSkip", "Hud"})
        if (engine::SceneObject* obj = w.findWithTag(tag)) w.destroy(obj);
      result::FreeResources();
      gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::GAMEPLAY);
      MenuManager::Instance().LoadScene(0);
      return;
    }
    gm.ChangeState(GameState::GAMEPLAYEXIT);
    gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::VEHICLESELECTIONMENU);
    loadMenusScene();
    return;
  }
  gm.ChangeState(GameState::GAMEPLAYEXIT);
  if (openNextEpisode()) {
    gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::EPISODEUNLOCK);
    UserPrefs::Save();
    return;
  }
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::MAINMENU);
  loadMenusScene();
}

void SkipLevelMenuListenerNew::onClickNo() {
  if (!leave()) return;
  result::FreeResources();
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, gm.previousGameState);
  world()->destroy(object().root());
}

void SkipLevelMenuListenerNew::registerType() {
  engine::registerComponent<SkipLevelMenuListenerNew>("SkipLevelMenuListenerNew", [](auto& b) {
    b.method("onClickSkip", &SkipLevelMenuListenerNew::onClickSkip);
    b.method("SkipLevel", &SkipLevelMenuListenerNew::SkipLevel);
    b.method("NextLevel", &SkipLevelMenuListenerNew::NextLevel);
    b.method("onClickNo", &SkipLevelMenuListenerNew::onClickNo);
  });
}
