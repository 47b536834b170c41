// game/GameDataChecks.h — what `--validate` checks beyond each file being well formed: the
// resources the game's code names (the router's menus and loading screens, the eleven levels, the
// scenes "Plugins", "MenusScene" and "GamePlayScene"), and rules about the game's components in
// any template or scene (a MenuManager needs menus). Popup templates may be missing (the router
// then shows nothing); one that exists is checked with every other file. The Tap to place wordings
// are checked against every shown text (game/TapWordingChecks).
//   game.validate = [](engine::Resources& res) { return checkGameData(res); };
#pragma once

#include <string>
#include <vector>

namespace engine {
class Resources;
}

// Adds the component rules to `res` (run by its validateAll) and returns the problems of the
// named resources.
std::vector<std::string> checkGameData(engine::Resources& res);
