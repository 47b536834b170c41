// core/GameState.h — the game's screen states, sound actions and rewarded-video results.
// All three are 32-bit enumerations whose numbers are part of the game's data (templates and the
// automation print them by name, the save format never holds them). Gaps in the numbering are
// values the game never had.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class GameState : int32_t {
  INTRO = 0,
  MAINMENU = 1,
  EPISODEMENU = 2,
  MODESELECTIONMENU = 3,
  VEHICLESELECTIONMENU = 4,
  CRASHED = 5,
  TIMEOVER = 6,
  PAUSED = 7,
  GAMEPLAY = 8,
  LEVELENJOY = 9,
  OUTOFCOINS = 10,
  LEVELCOMPLETE = 12,
  LEVELSKIP = 13,
  LEVELSETTINGS = 14,
  LEVELSHOP = 15,
  LEVELEXIT = 16,
  EPISODEUNLOCK = 17,
  LOADING = 18,
  REWARDMENU = 19,
  UNLOCKMODES = 20,
  LOCKEDLEVELUNLOCK = 23,
  OUTOFCOINSENGINEUPGRADE = 24,
  OUTOFCOINSSTEERINGUPGRADE = 25,
  OUTOFCOINSBRAKESUPGRADE = 26,
  OUTOFCOINSTYRESUPGRADE = 27,
  OUTOFCOINSWHEELUPGRADE = 28,
  OUTOFCOINSHANDLINGUPGRADE = 29,
  CONFIRMENGINEUPGRADE = 30,
  CONFIRMSTEERINGUPGRADE = 31,
  CONFIRMBRAKESUPGRADE = 32,
  CONFIRMTYRESUPGRADE = 33,
  CONFIRMCOLORUPGRADE = 34,
  CONFIRMWHEELUPGRADE = 35,
  CONFIRMHANDLINGUPGRADE = 36,
  VEHICLEUNLOCK = 37,
  DISABLEHUD = 38,
  LEVELCONTINUE = 39,
  GAMEPLAYEXIT = 40,
  TWEETDAILOG = 41,
  SHOWAD = 42,
  NEWEPISODEUNLOCKED = 43,
  LEVELSELECTIONMENU = 44,
  LEVELSELECTION_SCROLLABLE = 45,
  NOREWARD = 46,
  REWARDEDVIDEO = 47,
  NEWVEHICLEUNLOCKED = 48,
  MODEUNLOCKED = 49,
  EPISODELOCKED = 50,
  FREECOINS = 51,
  LEVELNOTUNLOCKED = 52,
  REVIVE = 53,
  LEVELOUTOFTIME = 54,
  CPCategory = 55,
};

enum class SoundState : int32_t {
  BUTTONCLICKSOUND = 0,
  LEVELFAILSOUND = 1,
  LEVELSUCCESSSOUND = 2,
  POPUPSOUND = 3,
  VEHICLECRASHSOUND = 4,
  VEHICLESTARTSOUND = 5,
  MUTESOUND = 6,
  UNMUTESOUND = 7,
  APPLAUSESOUND = 9,
  WATERSPLASHSOUND = 10,
  COINSADD = 12,
  COINSDEDUCT = 13,
  KILL = 14,
  SHOUTSOUND = 15,
  EXPLODE = 16,
  POLICESIREN = 17,
  THIEFFALL = 18,
  THIEFCRYING = 19,
  PICKaTHING = 20,
  NONE = 21,
  CROWDSOUND = 22,
  MUTEMUSIC = 23,
  UNMUTEMUSIC = 24,
  CLOCKTICK = 25,
  STOPLOOP = 26,
};

enum class RewardedAdsStatus : int32_t {
  LOADED = 0,
  DISPLAYED = 1,
  FINISHED = 2,
  SKIPPED = 3,
  FAILED = 4,
};

// Enumerator names ("LEVELCOMPLETE"); a number that is no enumerator reads as "".
std::string_view toString(GameState s);
std::string_view toString(SoundState s);
std::string_view toString(RewardedAdsStatus s);
// The enumerator of a name, exactly as spelled (menuStateFromName below reads menu names in any case).
std::optional<GameState> gameStateFromName(std::string_view name);
// The menu screen a menu template's root name stands for, matched upper-cased ("MainMenu" is
// MAINMENU): the main, episode, mode, vehicle and level selection menus, and the loading step.
// Any other name, a game state or not, gives nothing.
std::optional<GameState> menuStateFromName(std::string_view rootName);
// A game state given as a number by data (a bound call's argument). A number that names no state
// is logged as "<who>: <n> names no game state; ignored" and gives nothing.
std::optional<GameState> gameStateFromNumber(int number, std::string_view who);

// Makes the three enumerations known to templates and bindings by name.
void registerGameStateEnums();
