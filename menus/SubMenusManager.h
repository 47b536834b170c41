// menus/SubMenusManager.h — shows the popup that belongs to a game state. GameManager::ChangeState
// calls SwitchMenu on every change: the current popup is destroyed and the new state's popup, if it
// has one, is copied from its template as a top-level object of the active scene. It also keeps the
// gameplay HUD so that popups can restore or remove it. A popup whose template does not exist
// creates nothing; one that exists but fails to load brings a notice and the way back (out of a
// level to the level selection, else the screen before).
#pragma once

#include <string_view>

#include "core/GameState.h"
#include "core/SingeltonBase.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SubMenusManager : public SingeltonBase<SubMenusManager> {
 public:
  engine::Ref<engine::SceneObject> currentPopup;
  engine::Ref<engine::SceneObject> hud;
  engine::Ref<engine::Component> hudScript;        // the HUD object's HUDMenuEventListner
  engine::Ref<engine::SceneObject> socialManager;  // stored only

  void start() override;

  void SwitchMenu(GameState state);
  void SetHud(engine::SceneObject* hudObject);
  void DisableHud() {}
  void EnableHud();
  void DestroyHud();
  void EnableBackground();
  void SetSocialManager(engine::SceneObject* manager) { socialManager.reset(manager); }

  // The popup template of a state ("MenusNew/SubMenusNew/PauseMenu"); "" for a state without one.
  static std::string_view PopupPath(GameState state);

  static void registerType();

 private:
  void switchMenuByNumber(int state);
  void PopupFailed(std::string_view path);
  bool recovering_ = false;
};
