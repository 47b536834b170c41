// Each game mode played on level 1 the way a player comes to it: its button on the main menu opens
// the unlock popup, the video pays for it, the button then leads to the level selection (which
// says what the mode does), and the operation is played by touch with level 1's own walkthrough.
// The clock, the failure, the stars, the coins and what is saved follow the mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/game/WholeGame.h"
#include "core/Constants.h"
#include "core/ControlScheme.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "core/ModeRules.h"
#include "game/ScriptPrints.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/ObjectPath.h"
#include "engine/ui/Text.h"
#include "hud/Timer.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

engine::SceneObject* find(const engine::World& w, const std::string& path) {
  std::string why;
  auto p = engine::ObjectPath::parse(path, &why);
  return p ? p->find(w) : nullptr;
}

std::string textOf(const engine::World& w, const std::string& path) {
  engine::SceneObject* o = find(w, path);
  auto* t = o ? o->getComponent<engine::Text>() : nullptr;
  return t ? t->text : "";
}

// "print mode": what the mode shows and has kept, as one line of JSON.
bool printMode(engine::World& w, const std::vector<std::string>&, std::ostream& out, std::string&) {
  nlohmann::json j;
  j["summary"] = textOf(w, "**/LevelSelectionMenu(Clone)/ModeSummary");
  int locks = 0;
  for (int level = 1; level <= 11; ++level)
    if (engine::SceneObject* lock = find(w, "**/LevelSelectionMenu(Clone)/Pages/**/" + std::to_string(level) + "/Lock"))
      locks += lock->activeSelf();
  j["locksShown"] = locks;
  Timer* timer = w.findObjectOfType<Timer>();
  j["clock"] = timer ? textOf(w, "**/TimerDisplay/Clock") : "";
  j["timeLeft"] = timer ? timer->timeLeft : 0;
  j["scheme"] = controlscheme::effective() == ControlScheme::SteadyHand;
  j["stars"] = UserPrefs::lastStars;
  j["best"] = UserPrefs::starsAgainstLevel[0];
  j["coins"] = UserPrefs::totalCoins;
  j["unlocked"] = UserPrefs::unlockLevelsArrays[0];
  out << "mode " << j.dump() << "\n";
  return true;
}

struct ModeRun {
  std::string out, err;
  std::vector<nlohmann::json> modes;  // each "print mode", in order
  std::string lastState;
};

ModeRun play(const std::string& script) {
  const fs::path work = fs::temp_directory_path() / ("scrubin-modes-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "build" / "screens");
  fs::create_directories(work / "prefs");
  UserPrefs::ResetToInitial();
  Constants::ResetToInitial();
  engine::GameHooks game = wholeGameHooks();
  game.printCommands["mode"] = printMode;
  std::istringstream in(script);
  std::ostringstream out, err;
  const fs::path cwd = fs::current_path();
  fs::current_path(work);
  engine::runApp({"--headless", "--script", "-", "--prefs", (work / "prefs").string()}, game, in, out, err);
  fs::current_path(cwd);
  fs::remove_all(work);
  ModeRun run{out.str(), err.str(), {}, {}};
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("mode ", 0) == 0) run.modes.push_back(nlohmann::json::parse(line.substr(5)));
    if (line.rfind("{\"gameState\"", 0) == 0) run.lastState = line;
  }
  return run;
}

// Level 1's walkthrough, entered through the mode's button and its video, with "print mode" on the
// level selection, right after the intro, `clockCheck` later, and at the end.
std::string modeScript(const std::string& button, const std::string& clockCheck) {
  std::string s = readAll(fs::path(SCRUBIN_SOURCE_DIR) / "tools" / "walkthroughs" / "Level1.script");
  auto replace = [&](const std::string& what, const std::string& with) {
    const size_t at = s.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) s.replace(at, what.size(), with);
  };
  const std::string tapMode = "tap **/Modes/" + button + "\n";
  replace("tap **/MainMenu(Clone)/Play\n",
          tapMode + "wait 0.5\ntap **/onClickWatchVideo\nwait 7\n" + tapMode + "wait 1\nprint mode\n");
  replace("tap **/Intro/Case/Start\n", "tap **/Intro/Case/Start\nprint mode\nwait 2\nprint mode\n" + clockCheck);
  const size_t last = s.rfind("print state");
  s.insert(last, "print mode\n");
  return s;
}

TEST(ModePlay, EachModeUnlockedByVideoPlaysLevelOneByItsRules) {
  struct Case {
    const char* button;
    GAME_MODE mode;
    std::string clockCheck;    // script lines after the first moments of play
    float clockPerTwoSeconds;  // how far the clock goes in 2 s of play
    bool clock;
    int stars, coins, unlocked, best;
  };
  const Case cases[] = {
      // Run down to overtime: the operation goes on, the clock counts the time over.
      {"InvincibleModeClicked", GAME_MODE::INVINCIBLE, "call **/TimerDisplay Timer.startTimer 1\nwait 3\nprint mode\n",
       2, true, 2, 1300, 2, 2},
      {"KidsModeClicked", GAME_MODE::KIDS, "", 0, false, 3, 1300, 2, 3},
      {"FunModeClicked", GAME_MODE::FUN, "", 3, true, 3, 1600, 2, 3},
      {"FreeModeClicked", GAME_MODE::FREE, "", 0, false, 3, 1000, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const ModeRun run = play(modeScript(c.button, c.clockCheck));
    ASSERT_GE(run.modes.size(), 4u) << run.err;
    EXPECT_EQ(Constants::GameMode, c.mode);
    EXPECT_EQ(run.lastState.rfind("{\"gameState\":\"LEVELCOMPLETE\"", 0), 0u) << run.lastState << "\n" << run.err;

    const auto& selection = run.modes[0];
    EXPECT_EQ(selection["summary"], std::string(moderules::summary(c.mode)));
    EXPECT_EQ(selection["locksShown"], c.mode == GAME_MODE::FREE ? 0 : 10);
    EXPECT_EQ(selection["unlocked"], 1) << "the video opens the mode, not a level";

    const auto& first = run.modes[1];
    const auto& later = run.modes[2];
    EXPECT_NEAR(first["timeLeft"].get<float>() - later["timeLeft"].get<float>(), c.clockPerTwoSeconds, 0.1);
    if (!c.clock) {
      EXPECT_EQ(later["clock"], std::string(Timer::kNoClockText));
    }
    EXPECT_EQ(later["scheme"], c.mode == GAME_MODE::KIDS) << "Kids plays with steady-hand targets";
    if (c.mode == GAME_MODE::INVINCIBLE) {
      const auto& over = run.modes[3];
      EXPECT_EQ(over["clock"].get<std::string>().rfind("+0:0", 0), 0u) << over["clock"];
      EXPECT_LT(over["timeLeft"].get<float>(), 0);
    }

    const auto& end = run.modes.back();
    EXPECT_EQ(end["stars"], c.stars);
    EXPECT_EQ(end["coins"], c.coins);
    EXPECT_EQ(end["unlocked"], c.unlocked);
    EXPECT_EQ(end["best"], c.best);
  }
}

}  // namespace
