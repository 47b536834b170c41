// hud/ResultActions.h — the steps the pause and result screens share: replaying the level through
// a new loading screen, leaving it for a menu, giving back sound that a screen silenced, and the
// global audio volume. Each is one call so every screen takes the same road.
#pragma once

#include <optional>

#include "core/GameState.h"

namespace engine {
class SceneObject;
}

namespace result {

inline constexpr const char* kLoadingScreen = "MenusNew/Loading";

// Save, time scale 1, free resources, remove the HUD, free again, LOADING with the click, the
// sound restore, and a loading screen that reloads the gameplay scene for UserPrefs::currentLevel.
void ReplayLevel();
// Time scale 1, engine-sound source silent, free resources, GAMEPLAYEXIT (the menus scene), then
// `menu` with the click.
void LeaveLevel(GameState menu);
// The player's sound setting flipped, with the sound state that goes with it and the output's
// volume (the settings and pause screens' sound toggle).
void FlipSoundSetting();
// The restore half of the sound-silencing pair: sound back on only when a screen switched it off.
void RestoreSound();
// The listener's volume (the whole output), when the world has audio.
void SetAudioVolume(float volume);
float AudioVolume();
// Frees the resources nobody holds.
void FreeResources();
// Halts the level timer's heart-rate readout, when the scene has a timer display.
void StopLevelTimer();
// Seconds left on the level timer, when the scene has a timer display.
std::optional<float> LevelTimeLeft();
// Bought time: the level timer runs again from `seconds`, and the game time with it.
void RestartLevelTimer(float seconds);
// A notice or popup template copied in as a top-level object (null when it is missing).
engine::SceneObject* Show(const char* templatePath);

}  // namespace result
