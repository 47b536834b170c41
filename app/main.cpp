// app/main.cpp — the scrubin program: the engine's host with the game plugged in.
#include "game/GameDataChecks.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "game/ScriptPrints.h"
#include "engine/platform/App.h"
#include "services/DesignEventRecorder.h"
#include "surgery/LevelShot.h"

// Fills a GameHooks with callbacks and hands it to engine::runApp, whose result is the exit code;
// world, preferences and options reach the game through the AppContext given to start.
int main(int argc, char** argv) {
  engine::GameHooks game;
  game.registerTypes = [] { registerGameTypes(); };
  game.start = [](engine::AppContext& app) {
    GameWorld::attach(app.world, &app.prefs);
    if (!app.options.eventsFile.empty()) DesignEventRecorder::setFile(app.options.eventsFile);
  };
  game.stop = [](engine::AppContext&) {
    // Reverses start's order, recorder first and then the world; the empty name is passed even
    // when start set no file.
    DesignEventRecorder::setFile("");
    GameWorld::detach();
  };
  game.validate = [](engine::Resources& res) { return checkGameData(res); };
  addScriptPrints(game.printCommands);
  game.options = levelshot::options();
  game.prepareShot = &levelshot::prepare;
  return engine::runApp(argc, argv, game);
}
