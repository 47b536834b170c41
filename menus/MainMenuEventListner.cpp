/*
 * Handles the main menu's buttons and shows which game modes are locked. Both sides read
 * UserPrefs::modesUnlockArray: RefreshStatus turns it into lock sprites, and the mode buttons pass
 * their entry to modeClicked, which either starts the mode or asks for the unlock screen. The
 * sprites do not follow the array by themselves, so RefreshStatus has to run again after an
 * unlock. The social panel is separate and moves relative to where it stands, so its calls must
 * not be repeated freely.
 */
#include "menus/MainMenuEventListner.h"

#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tween.h"
#include "menus/MenuManager.h"
#include "menus/MenuSounds.h"
#include "menus/UnlockModesEventListner.h"
#include "services/GAManager.h"

namespace {
void show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  // An empty reference is skipped, so a menu may leave out any of these objects.
  if (engine::SceneObject* o = obj.get()) o->setActive(on);
}
}  // namespace

// Done in awake, so the sprites match the stored unlocks before start runs.
void MainMenuEventListner::awake() { RefreshStatus(); }

void MainMenuEventListner::start() {
  if (UserPrefs::isSound) SoundManager::Instance().PlayMenuBgSound();
}

void MainMenuEventListner::RefreshStatus() {
  const auto& unlocked = UserPrefs::modesUnlockArray;
  // Entry 1 covers both the Free and the Kids mode, entry 2 Fun and entry 3 Invincible; the click
  // handlers below use the same numbers and must change together with these. Free also has a
  // sprite for its unlocked state, which is the exact opposite of its lock.
  show(FreelockSprite, !unlocked[1]);
  show(FreeSprite, unlocked[1]);
  show(KidslockSprite, !unlocked[1]);
  show(FunlockSprite, !unlocked[2]);
  show(InvinciblelockSprite, !unlocked[3]);
}

// Moves on without touching Constants::GameMode, so the mode chosen last stays in force.
void MainMenuEventListner::Play() {
  GAManager::Instance().LogDesignEvent("MainMenu:Play");
  MenuManager::Instance().SwitchNextMenu();
  playClickClip();
}

void MainMenuEventListner::ShowSettings() {
  GAManager::Instance().LogDesignEvent("MainMenu:Settings");
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LEVELSETTINGS);
}

void MainMenuEventListner::MoreGames() { GAManager::Instance().LogDesignEvent("MainMenu:MoreGames"); }

void MainMenuEventListner::openLink(const std::string& url) {
  // Where the platform offers no services the link only goes to the log, so the button still does
  // something visible to a developer. The world is dereferenced, so this object must be in one.
  if (auto* services = engine::PlatformServices::of(*world()))
    services->openLink(url);
  else
    engine::Log::info("No browser here; the link was " + url);
}

void MainMenuEventListner::Fb() {
  GAManager::Instance().LogDesignEvent("MainMenu:Facebook");
  openLink(Constants::FACEBOOK_LINK());
}

void MainMenuEventListner::Tweet() {
  GAManager::Instance().LogDesignEvent("MainMenu:Twitter");
  openLink(Constants::TWITTER_LINK());
}

void MainMenuEventListner::Share() {
  // Flipped first, and both buttons then take the new value, so one press shows the pair and the
  // next hides it.
  shareBtn = !shareBtn;
  show(fbBtn, shareBtn);
  show(twitterBtn, shareBtn);
}

void MainMenuEventListner::ShowSharePanel() {
  // socialBtnAction moves the panel by a distance and not to a fixed place, so a second run would
  // push it down by another kPanelDrop.
  if (isSharePanelShown) return;
  // The panel slides out once per menu; a tab left behind would be a button that does nothing.
  if (engine::SceneObject* tab = SocialBtn.get()) tab->setActive(false);
  socialBtnAction(true);
  isSharePanelShown = true;
}

void MainMenuEventListner::socialBtnAction(bool isPressed) {
  engine::SceneObject* panel = socialPanel.get();
  if (!panel) return;
  // Measured from the present position: true lowers the panel by kPanelDrop and false raises it by
  // the same amount. A call made while the panel is still sliding would start from the halfway
  // point and end somewhere else.
  float y = panel->worldPosition().y + (isPressed ? -kPanelDrop : kPanelDrop);
  engine::tween::moveWorldY(*panel, y, kPanelTime).setEase(engine::Ease::InOutCubic);
}

// The shared path of all mode buttons. Only a playable mode is logged and moves on to the next
// menu; a locked one leaves Constants::GameMode as it was and passes its mode to the unlock screen
// through a static.
void MainMenuEventListner::modeClicked(GAME_MODE mode, bool playable, const char* event) {
  if (playable) {
    // Stored before the menu switches, since LevelSelectionMenuManager::start reads it for the
    // mode's name.
    Constants::GameMode = mode;
    GAManager::Instance().LogDesignEvent(event);
    MenuManager::Instance().SwitchNextMenu();
    playClickClip();
  } else {
    GameManager::Instance().ChangeState(GameState::UNLOCKMODES);
    UnlockModesEventListner::mode = mode;
  }
}

// Normal has no entry in the unlock array and is playable from the start.
void MainMenuEventListner::NormalModeClicked() { modeClicked(GAME_MODE::NORMAL, true, "MainMenu:NormalMode"); }
void MainMenuEventListner::InvincibleModeClicked() {
  modeClicked(GAME_MODE::INVINCIBLE, UserPrefs::modesUnlockArray[3], "MainMenu:InvincibleMode");
}
void MainMenuEventListner::FunModeClicked() {
  modeClicked(GAME_MODE::FUN, UserPrefs::modesUnlockArray[2], "MainMenu:FunMode");
}
void MainMenuEventListner::KidsModeClicked() {
  modeClicked(GAME_MODE::KIDS, UserPrefs::modesUnlockArray[1], "MainMenu:KidsMode");
}
// Shares entry 1 with KidsModeClicked, so one unlock opens both modes.
void MainMenuEventListner::FreeModeClicked() {
  modeClicked(GAME_MODE::FREE, UserPrefs::modesUnlockArray[1], "MainMenu:FreeMode");
}

void MainMenuEventListner::onClickCross() {
  // Does nothing when there is no popup or it is already closed, so repeated presses are harmless.
  if (engine::SceneObject* popup = modeunlockPopup.get(); popup && popup->activeSelf()) popup->setActive(false);
}

void MainMenuEventListner::registerType() {
  engine::registerComponent<MainMenuEventListner>("MainMenuEventListner", [](auto& b) {
    b.field("fbBtn", &MainMenuEventListner::fbBtn);
    b.field("twitterBtn", &MainMenuEventListner::twitterBtn);
    b.field("socialPanel", &MainMenuEventListner::socialPanel);
    b.field("SocialBtn", &MainMenuEventListner::SocialBtn);
    // As isSharePanelShown and shareBtn are fields too, loaded data can set their first values;
    // with isSharePanelShown true, ShowSharePanel would never slide the panel.
    b.field("isSharePanelShown", &MainMenuEventListner::isSharePanelShown);
    b.field("shareBtn", &MainMenuEventListner::shareBtn);
    b.field("modeunlockPopup", &MainMenuEventListner::modeunlockPopup);
    b.field("FreelockSprite", &MainMenuEventListner::FreelockSprite);
    b.field("FreeSprite", &MainMenuEventListner::FreeSprite);
    b.field("KidslockSprite", &MainMenuEventListner::KidslockSprite);
    b.field("FunlockSprite", &MainMenuEventListner::FunlockSprite);
    b.field("InvinciblelockSprite", &MainMenuEventListner::InvinciblelockSprite);
    b.method("RefreshStatus", &MainMenuEventListner::RefreshStatus);
    b.method("Play", &MainMenuEventListner::Play);
    b.method("ShowSettings", &MainMenuEventListner::ShowSettings);
    b.method("MoreGames", &MainMenuEventListner::MoreGames);
    b.method("Fb", &MainMenuEventListner::Fb);
    b.method("Tweet", &MainMenuEventListner::Tweet);
    b.method("Share", &MainMenuEventListner::Share);
    b.method("ShowSharePanel", &MainMenuEventListner::ShowSharePanel);
    b.method("socialBtnAction", &MainMenuEventListner::socialBtnAction);
    b.method("NormalModeClicked", &MainMenuEventListner::NormalModeClicked);
    b.method("InvincibleModeClicked", &MainMenuEventListner::InvincibleModeClicked);
    b.method("FunModeClicked", &MainMenuEventListner::FunModeClicked);
    b.method("KidsModeClicked", &MainMenuEventListner::KidsModeClicked);
    b.method("FreeModeClicked", &MainMenuEventListner::FreeModeClicked);
    b.method("onClickCross", &MainMenuEventListner::onClickCross);
  });
}
