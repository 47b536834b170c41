// The game plugged into the engine's host as the program plugs it in (its types, the world it
// attaches to, its script prints), for tests that run `engine::runApp` whole.
#pragma once

#include "core/GameWorld.h"
#include "engine/platform/App.h"
#include "game/GameTypes.h"
#include "game/ScriptPrints.h"

inline engine::GameHooks wholeGameHooks() {
  engine::GameHooks game;
  game.registerTypes = [] { registerGameTypes(); };
  game.start = [](engine::AppContext& app) { GameWorld::attach(app.world, &app.prefs); };
  game.stop = [](engine::AppContext&) { GameWorld::detach(); };
  addScriptPrints(game.printCommands);
  return game;
}
