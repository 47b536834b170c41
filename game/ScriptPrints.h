// game/ScriptPrints.h — the game's answers to the automation script's `print` commands:
//   print state   {"gameState": ..., "previousGameState": ..., "soundState": ..., "timeScale": 1,
//                  "scene": "GamePlayScene", "popup": "LevelComplete(Clone)" or null}, one line
//   print prefs   every UserPrefs field by name, stored or not, on one line (arrays as arrays,
//                 enums by name)
//   print events  the design events since the last `print events`, one per line
// Printing never creates a manager: before GameManager exists the state reads as its initial one.
#pragma once

#include <map>
#include <string>

#include "engine/platform/ScriptRunner.h"

namespace engine {
class World;
}

std::string printState(const engine::World& world);
std::string printPrefs();
std::string printEvents();

// Adds "state", "prefs" and "events" to a host's print commands.
void addScriptPrints(std::map<std::string, engine::ScriptRunner::PrintCommand>& commands);
