// core/GameManager.h — the one object that knows which screen the game is on. Every screen change
// is a ChangeState: it records the previous and current GameState, loads the saved progress the
// first time, and hands the state to the popup router; a SoundState goes to the sound manager.
// It also owns the shared coin and time operations and applies rewarded-video results.
//
// A popup closes by ChangeState(previousGameState). Leaving a level is ChangeState(GAMEPLAYEXIT)
// followed in the same frame by ChangeState(BUTTONCLICKSOUND, <menu state>).
#pragma once

#include "core/GameState.h"
#include "core/SingeltonBase.h"

class GameManager : public SingeltonBase<GameManager> {
 public:
  bool gameLaunch = true;  // the first ChangeState(GameState) clears it and loads the progress
  GameState previousGameState = GameState::INTRO;
  GameState currentGameState = GameState::INTRO;
  GameState beforeCPState = GameState::INTRO;
  SoundState beforeCPStateSound = SoundState::BUTTONCLICKSOUND;
  SoundState currentSoundState = SoundState::BUTTONCLICKSOUND;
  bool CPShown = false;

  void start() override;

  GameState GetCurrentGameState() const { return currentGameState; }
  GameState GetPreviousGameState() const { return previousGameState; }
  void SetCurrentGameState(GameState s) { currentGameState = s; }
  void SetPreviousGameState(GameState s) { previousGameState = s; }
  SoundState GetSoundState() const { return currentSoundState; }
  void SetSoundState(SoundState s) { currentSoundState = s; }
  // Records a change without side effects (no progress load, no popup).
  void SetGameState(GameState state);

  // The full state change, in this order: leaving a level loads the menus scene (and starts the
  // menu music when sound is on); a CPCategory state is recorded as GAMEPLAY; previous := current,
  // current := state; the first call loads the progress; a result state schedules Mute after
  // 1.7 s; the popup router shows the state's popup.
  void ChangeState(GameState state);
  void ChangeState(SoundState sound);                   // records it, then the sound manager plays it
  void ChangeState(SoundState sound, GameState state);  // the sound first, then the state
  void Mute() {}

  void AddCoins(int coins);       // balance and coins earned, then save
  void SubtractCoins(int coins);  // balance only, then save; callers check the balance first
  void AddTime(float seconds);    // replaces the HUD's level clock value
  bool ShowVideoAdToUser() const { return true; }
  // Applies one rewarded-video result; see the .cpp for the rewards per state.
  void UpdateRewardedAdStatus(RewardedAdsStatus status);
  void ChangeStateToCP(GameState) {}
  void SwitchBackToBeforeCPState();

  static constexpr float kMuteDelay = 1.7f;
  static constexpr const char* kNoVideoPopup = "MenusNew/SubMenusNew/NoVideoAvailable";

  static void registerType();

 private:
  // Bindings from data carry plain numbers; one that names no enumerator is refused and logged.
  void changeStateByNumber(int state);
  void updateRewardedAdStatusByNumber(int status);
  void rewardFinishedVideo();
};
