// menus/MainMenuEventListner.h — the main menu ("MenusNew/MainMenu"): Play, settings, the two
// social page links in the panel that slides out from its tab, and the five game mode buttons.
// MoreGames and Share stay bindable, but the menu shows no button for them: More games has
// nowhere to go in this build, and the links live in the panel. A mode other than NORMAL is
// playable once its unlock flag is set; a locked one opens the unlock-modes popup offering it. RefreshStatus shows the modes' lock looks as the
// unlock flags say (a rewarded video calls it after unlocking a mode).
#pragma once

#include "core/Constants.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class MainMenuEventListner : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> fbBtn;
  engine::Ref<engine::SceneObject> twitterBtn;
  engine::Ref<engine::SceneObject> socialPanel;
  engine::Ref<engine::SceneObject> SocialBtn;
  bool isSharePanelShown = false;
  bool shareBtn = false;  // false: the page buttons are hidden, the next Share shows them
  engine::Ref<engine::SceneObject> modeunlockPopup;
  engine::Ref<engine::SceneObject> FreelockSprite;
  engine::Ref<engine::SceneObject> FreeSprite;
  // The lock marks of the other locked modes (the FREE pair above has its own unlocked look).
  engine::Ref<engine::SceneObject> KidslockSprite;
  engine::Ref<engine::SceneObject> FunlockSprite;
  engine::Ref<engine::SceneObject> InvinciblelockSprite;

  static constexpr float kPanelDrop = 0.8f;  // world units
  static constexpr float kPanelTime = 0.4f;

  void awake() override;
  void start() override;

  void RefreshStatus();
  void Play();
  void ShowSettings();
  void MoreGames();
  void Fb();
  void Tweet();
  void Share();
  void ShowSharePanel();
  void socialBtnAction(bool isPressed);
  void NormalModeClicked();
  void InvincibleModeClicked();
  void FunModeClicked();
  void KidsModeClicked();
  void FreeModeClicked();
  void onClickCross();

  static void registerType();

 private:
  void modeClicked(GAME_MODE mode, bool playable, const char* event);
  void openLink(const std::string& url);
};
