// app/main.cpp — the scrubin program: the engine's host with the game plugged in.
#include "core/GameTypes.h"
#include "core/GameWorld.h"
#include "engine/platform/App.h"

int main(int argc, char** argv) {
  engine::GameHooks game;
  game.registerTypes = [] { registerGameTypes(); };
  game.start = [](engine::AppContext& app) { GameWorld::attach(app.world, &app.prefs); };
  game.stop = [](engine::AppContext&) { GameWorld::detach(); };
  return engine::runApp(argc, argv, game);
}
