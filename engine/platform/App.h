// engine/platform/App.h — the game program around the engine: the command line, --validate, the
// window or headless host, the preferences folder, the start scene, the frame loop or an
// automation script. The game plugs in through GameHooks and calls runApp from main():
//
//   int main(int argc, char** argv) {
//     engine::GameHooks game;
//     game.registerTypes = [] { registerGameTypes(); };            // before any resource is read
//     game.start = [](engine::AppContext& app) { GameWorld::attach(app.world, &app.prefs); };
//     game.stop = [](engine::AppContext&) { GameWorld::detach(); };
//     game.validate = [](engine::Resources& res) { return checkGameData(res); };
//     game.printCommands["state"] = [](engine::World&, const auto& args, std::ostream& out, std::string& err) {...};
//     return engine::runApp(argc, argv, game);
//   }
//
// --shot FILE runs headless on a fresh progress in a temporary folder (removed at the end) unless
// --prefs names one, lets the game's prepareShot reach its frame, writes it and exits.
// Exit status: 0 done (or the game quit), 1 a failure (a broken resource, no display, a failing
// script line), 2 a bad command line, 128 + N ended by signal N (SIGTERM, SIGINT; QuitSignals.h).
// Without --headless the sound device is opened through SoundDevice (quietly, one line if none).
// Dependencies: everything in the engine; SDL2 (preferences folder, start-up).
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "engine/platform/ScriptRunner.h"

namespace engine {

class AudioBackend;
class Host;
class PlatformServices;
class Preferences;
class Resources;
class SceneManager;
class World;

// What the game gets once everything is made, before the start scene loads.
struct AppContext {
  World& world;
  Resources& resources;
  SceneManager& scenes;
  Preferences& prefs;
  PlatformServices& services;
  Host& host;
  AudioBackend* audio;  // null when the game runs silent
  const CommandLine& options;
};

struct GameHooks {
  std::function<void()> registerTypes;
  std::function<void(AppContext&)> start;
  std::function<void(AppContext&)> stop;  // after the last frame, before the world goes
  // --validate: the game's own checks. Called before the whole tree is checked (it may add object
  // checks to `resources`); returns the problems of the resources the game's code names.
  std::function<std::vector<std::string>(Resources& resources)> validate;
  std::map<std::string, ScriptRunner::PrintCommand> printCommands;
  // The game's own command-line options (listed in --help; values in CommandLine::gameOptions).
  std::vector<CommandLine::GameOption> options;
  // --shot: after the start scene loads, brings the game to the frame to write, driving it through
  // `runner`. 0: the frame is written; else the exit status, with the reason written to `err`.
  // Unset, the start scene's frame is written.
  std::function<int(AppContext& app, ScriptRunner& runner, std::ostream& err)> prepareShot;
};

// The whole program on explicit streams (tests run it in-process); `program` names it in messages.
int runApp(const std::vector<std::string>& args, const GameHooks& hooks, std::istream& in, std::ostream& out,
           std::ostream& err, const std::string& program = "scrubin");
int runApp(int argc, char** argv, const GameHooks& hooks);

// Registers every engine layer's types (the program does it before the game's own).
void registerEngineTypes();

// The resources folder: "resources" under the working directory, else beside or above the program.
std::string findResourceRoot();

}  // namespace engine
