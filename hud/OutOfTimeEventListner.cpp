/*
 * Sells time for coins or leaves the level, with leaving_ closing the screen to further choices
 * once one has gone through. A purchase pays, adds the time, restarts the level timer, saves and
 * only then returns to GAMEPLAY.
 */
#include "hud/OutOfTimeEventListner.h"

#include <string>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/UserPrefs.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"
#include "menus/SubMenusManager.h"
#include "services/GAManager.h"

void OutOfTimeEventListner::awake() {
  SubMenusManager& menus = SubMenusManager::Instance();
  menus.DisableHud();
  menus.EnableBackground();
  // isAudioDisabled is set only if sound was on, which tells a sound silenced here from one the
  // player had already turned off.
  if (UserPrefs::isSound) {
    UserPrefs::isSound = false;
    UserPrefs::isAudioDisabled = true;
  }
}

// Claims the way out: true for the first caller, false from then on.
bool OutOfTimeEventListner::leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void OutOfTimeEventListner::btnFuel25Clicked() {
  purchaseFuel(Constants::outOfFuelPackageOneCoins, Constants::outOfFuelPackageOneFuel);
  result::RestoreSound();
}
void OutOfTimeEventListner::btnFuel50Clicked() {
  purchaseFuel(Constants::outOfFuelPackageTwoCoins, Constants::outOfFuelPackageTwoFuel);
  result::RestoreSound();
}
void OutOfTimeEventListner::btnFuel75Clicked() {
  purchaseFuel(Constants::outOfFuelPackageThreeCoins, Constants::outOfFuelPackageThreeFuel);
  result::RestoreSound();
}

// Tests leaving_ directly and not through leave(), because a refused purchase must leave the other
// buttons working.
void OutOfTimeEventListner::purchaseFuel(int price, int fuel) {
  if (leaving_) return;
  GameManager& gm = GameManager::Instance();
  // Equal is not enough: 100 coins cannot buy a package priced 100, but 101 can.
  if (price >= UserPrefs::totalCoins) {
    gm.ChangeState(GameState::OUTOFCOINS);
    return;
  }
  leaving_ = true;
  GAManager::Instance().LogDesignEvent("CoinCons:LevelTimeUp:Boost:tb" + std::to_string(price) + ":Lvl#" +
                                       std::to_string(UserPrefs::currentLevel));
  gm.SubtractCoins(price);
  // The same amount goes to both the HUD's value and the level timer, which keeps the two in step.
  gm.AddTime(static_cast<float>(fuel));
  result::RestartLevelTimer(static_cast<float>(fuel));
  UserPrefs::Save();
  result::FreeResources();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::GAMEPLAY);
}

void OutOfTimeEventListner::btnHomeClicked() {
  if (!leave()) return;
  // Only Home raises adCounter; Restart and Skip leave it alone.
  UserPrefs::adCounter += 1;
  result::LeaveLevel(GameState::MAINMENU);
}

void OutOfTimeEventListner::btnRestartClicked() {
  if (leave()) result::ReplayLevel();
}

void OutOfTimeEventListner::btnSkipClicked() {
  if (!leave()) return;
  // The state is LEVELSKIP before the popup is created.
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LEVELSKIP);
  result::Show(kSkipPopup);
}

// Whichever way the screen goes, the sound it silenced comes back.
void OutOfTimeEventListner::onDestroy() {
  // Must come first, since the next line reads the isSound that awake() may have cleared.
  result::RestoreSound();
  if (UserPrefs::isSound && SubMenusManager::HasInstance()) SubMenusManager::Instance().EnableHud();
}

void OutOfTimeEventListner::registerType() {
  engine::registerComponent<OutOfTimeEventListner>("OutOfTimeEventListner", [](auto& b) {
    b.method("btnFuel25Clicked", &OutOfTimeEventListner::btnFuel25Clicked);
    b.method("btnFuel50Clicked", &OutOfTimeEventListner::btnFuel50Clicked);
    b.method("btnFuel75Clicked", &OutOfTimeEventListner::btnFuel75Clicked);
    b.method("btnHomeClicked", &OutOfTimeEventListner::btnHomeClicked);
    b.method("btnRestartClicked", &OutOfTimeEventListner::btnRestartClicked);
    b.method("btnSkipClicked", &OutOfTimeEventListner::btnSkipClicked);
  });
}
