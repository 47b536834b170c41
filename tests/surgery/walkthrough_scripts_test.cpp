// Every script in tools/walkthroughs/ plays its level to the end, as `scrubin --headless --script`
// runs it: from the main menu of a fresh progress to a final state of LEVELCOMPLETE, once with
// the tray on the right and once with a left-handed progress (tray on the left; the scripts find
// objects by name, so the side must not matter). A script for a later level has its saved
// progress beside it ("<name>.prefs.json", the game's own save file), copied in before it runs.
// Its screenshots go to a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/GameTypes.h"
#include "core/GameWorld.h"
#include "core/ScriptPrints.h"
#include "core/UserPrefs.h"
#include "engine/platform/App.h"

namespace fs = std::filesystem;

namespace {

fs::path walkthroughs() { return fs::path(SCRUBIN_SOURCE_DIR) / "tools" / "walkthroughs"; }

TEST(WalkthroughScripts, EachPlaysItsLevelFromTheMainMenuToLevelComplete) {
  const fs::path work = fs::temp_directory_path() / ("scrubin-walkthroughs-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "build" / "screens");
  const fs::path cwd = fs::current_path();
  int scripts = 0;
  for (const bool leftHanded : {false, true})
  for (const auto& entry : fs::directory_iterator(walkthroughs())) {
    if (entry.path().extension() != ".script") continue;
    ++scripts;
    SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
    std::ifstream file(entry.path());
    std::stringstream script;
    script << file.rdbuf();
    // One process plays them all: each starts from the game's first-launch state, as its own run would.
    UserPrefs::ResetToInitial();
    Constants::ResetToInitial();
    fs::remove_all(work / "prefs");
    fs::create_directories(work / "prefs");
    // The level's saved progress if it has one, else a first launch's; left-handed runs add only
    // the tray side to it.
    const fs::path saved = fs::path(entry.path()).replace_extension(".prefs.json");
    nlohmann::json progress = {{"bools", {{"dataSaved", true}}}};
    if (fs::exists(saved)) progress = nlohmann::json::parse(std::ifstream(saved));
    if (leftHanded) progress["bools"]["isLeftHanded"] = true;
    if (fs::exists(saved) || leftHanded) std::ofstream(work / "prefs" / "prefs.json") << progress.dump(1);
    engine::GameHooks game;
    game.registerTypes = [] { registerGameTypes(); };
    game.start = [](engine::AppContext& app) { GameWorld::attach(app.world, &app.prefs); };
    game.stop = [](engine::AppContext&) { GameWorld::detach(); };
    addScriptPrints(game.printCommands);
    std::istringstream in(script.str());
    std::ostringstream out, err;
    fs::current_path(work);
    const int status = engine::runApp({"--headless", "--script", "-", "--prefs", (work / "prefs").string()},
                                      game, in, out, err);
    fs::current_path(cwd);
    EXPECT_EQ(status, 0) << entry.path().filename() << "\n" << err.str();
    const std::string printed = out.str();
    const auto last = printed.rfind("{\"gameState\"");
    ASSERT_NE(last, std::string::npos) << entry.path().filename() << " ends without `print state`";
    const std::string complete = "{\"gameState\":\"LEVELCOMPLETE\"";
    EXPECT_EQ(printed.compare(last, complete.size(), complete), 0)
        << entry.path().filename() << ": " << printed.substr(last);
  }
  EXPECT_GE(scripts, 1);
  fs::remove_all(work);
}

}  // namespace
