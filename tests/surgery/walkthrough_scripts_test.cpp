// Every script in tools/walkthroughs/ plays its level to the end, as `scrubin --headless --script`
// runs it: from the main menu of a fresh progress to a final state of LEVELCOMPLETE. A level that
// must first be unlocked has its saved progress beside the script (<name>.prefs.json), copied
// into the --prefs folder before the run. Its screenshots go to a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/GameTypes.h"
#include "core/GameWorld.h"
#include "core/ScriptPrints.h"
#include "core/UserPrefs.h"
#include "engine/platform/App.h"

namespace fs = std::filesystem;

namespace {

fs::path walkthroughs() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "tools" / "walkthroughs"; }

TEST(WalkthroughScripts, EachPlaysItsLevelFromTheMainMenuToLevelComplete) {
  const fs::path work = fs::temp_directory_path() / ("scrubin-walkthroughs-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "build" / "screens");
  const fs::path cwd = fs::current_path();
  int scripts = 0;
  for (const auto& entry : fs::directory_iterator(walkthroughs())) {
    if (entry.path().extension() != ".script") continue;
    ++scripts;
    std::ifstream file(entry.path());
    std::stringstream script;
    script << file.rdbuf();
    fs::remove_all(work / "prefs");
    fs::create_directories(work / "prefs");
    fs::path progress = entry.path();
    progress.replace_extension(".prefs.json");
    if (fs::exists(progress)) fs::copy_file(progress, work / "prefs" / "prefs.json");
    UserPrefs::ResetToInitial();  // as a new process starts: the previous run's progress is gone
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
