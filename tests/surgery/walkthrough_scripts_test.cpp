// Every script in tools/walkthroughs/ plays its level to the end, as `scrubin --headless --script`
// runs it: from the main menu of a fresh progress to a final state of LEVELCOMPLETE, once with
// the tray on the right and once with a left-handed progress (tray on the left; the scripts find
// objects by name, so the side must not matter). A script for a later level has its saved
// progress beside it ("<name>.prefs.json", the game's own save file), copied in before it runs.
// Its screenshots go to a scratch folder. The same scripts, changed, show that lingering after the
// operation's last task costs nothing, that quick wipes count every spot, and (chained from a
// fresh progress) when the rating is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/game/WholeGame.h"
#include "core/Constants.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "game/ScriptPrints.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "hud/DialogueSystem.h"
#include "hud/Timer.h"

namespace fs = std::filesystem;

namespace {

fs::path walkthroughs() { return fs::path(SCRUBIN_SOURCE_DIR) / "tools" / "walkthroughs"; }

struct ScriptRun {
  int status = 0;
  std::string out, err;
  // The text of the final `print state`, or "" when there was none.
  std::string lastState() const {
    const auto last = out.rfind("{\"gameState\"");
    return last == std::string::npos ? "" : out.substr(last, out.find('\n', last) - last);
  }
  bool endsComplete() const { return lastState().rfind("{\"gameState\":\"LEVELCOMPLETE\"", 0) == 0; }
};

std::vector<fs::path> scripts() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(walkthroughs()))
    if (entry.path().extension() == ".script") found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

std::string readAll(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Plays `script` as `scrubin --headless --script` would for the walkthrough at `path`: from the
// game's first-launch state, or the level's saved progress beside it; left-handed runs add only
// the tray side. `prints` adds print commands of the test's own.
ScriptRun play(const fs::path& path, const std::string& script, bool leftHanded,
               const std::map<std::string, engine::ScriptRunner::PrintCommand>& prints = {}) {
  const fs::path work = fs::temp_directory_path() / ("scrubin-walkthroughs-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "build" / "screens");
  fs::create_directories(work / "prefs");
  const fs::path cwd = fs::current_path();
  // One process plays them all: each starts from the game's first-launch state, as its own run would.
  UserPrefs::ResetToInitial();
  Constants::ResetToInitial();
  const fs::path saved = fs::path(path).replace_extension(".prefs.json");
  nlohmann::json progress = {{"bools", {{"dataSaved", true}}}};
  if (fs::exists(saved)) progress = nlohmann::json::parse(std::ifstream(saved));
  if (leftHanded) progress["bools"]["isLeftHanded"] = true;
  if (fs::exists(saved) || leftHanded) std::ofstream(work / "prefs" / "prefs.json") << progress.dump(1);
  engine::GameHooks game = wholeGameHooks();
  for (const auto& [name, fn] : prints) game.printCommands[name] = fn;
  std::istringstream in(script);
  std::ostringstream out, err;
  fs::current_path(work);
  ScriptRun run;
  run.status = engine::runApp({"--headless", "--script", "-", "--prefs", (work / "prefs").string()}, game, in, out,
                              err);
  fs::current_path(cwd);
  fs::remove_all(work);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(WalkthroughScripts, EachPlaysItsLevelFromTheMainMenuToLevelComplete) {
  int count = 0;
  for (const bool leftHanded : {false, true})
    for (const fs::path& path : scripts()) {
      ++count;
      SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
      const ScriptRun run = play(path, readAll(path), leftHanded);
      EXPECT_EQ(run.status, 0) << path.filename() << "\n" << run.err;
      ASSERT_FALSE(run.lastState().empty()) << path.filename() << " ends without `print state`";
      EXPECT_TRUE(run.endsComplete()) << path.filename() << ": " << run.lastState();
    }
  EXPECT_GE(count, 1);
}

// The same scripts at a phone's wide screen and a tablet's squarer one, on both tray sides: the
// targets they find by name are where the finger can reach them at every shape.
TEST(WalkthroughScripts, EachPlaysToLevelCompleteAtAPhonesAndATabletsShape) {
  for (const char* size : {"size 2400 1080\n", "size 1024 768\n"})
    for (const bool leftHanded : {false, true})
      for (const fs::path& path : scripts()) {
        SCOPED_TRACE(std::string(size) + (leftHanded ? "left-handed" : "right-handed"));
        const ScriptRun run = play(path, size + readAll(path), leftHanded);
        EXPECT_EQ(run.status, 0) << path.filename() << "\n" << run.err;
        EXPECT_TRUE(run.endsComplete()) << path.filename() << ": " << run.lastState();
      }
}

// Every operation's work is done before its check step and its end panel: a player who lingers
// there (150 s before the check, 150 s before Finish: more than any level's clock) still finishes
// with the stars the work earned, and the nurse closes the operation rather than asking for a
// step already taken.
TEST(WalkthroughScripts, LingeringAfterTheLastTaskNeitherFailsNorCostsAStar) {
  std::map<std::string, engine::ScriptRunner::PrintCommand> prints;
  prints["clock"] = [](engine::World& w, const auto&, std::ostream& out, std::string&) {
    const Timer* timer = w.findObjectOfType<Timer>();
    out << "clock " << (timer ? timer->timeLeft : -1.0f) << "\n";
    return true;
  };
  prints["nurse"] = [](engine::World& w, const auto&, std::ostream& out, std::string&) {
    const DialogueSystem* nurse = w.findObjectOfType<DialogueSystem>();
    out << "nurse " << (nurse && nurse->dialogueText ? nurse->dialogueText->text : "") << "\n";
    return true;
  };
  auto after = [](const std::string& out, const std::string& word) {
    const auto at = out.rfind(word + " ");
    return at == std::string::npos ? std::string("?")
                                   : out.substr(at + word.size() + 1, out.find('\n', at) - at - word.size() - 1);
  };
  for (const fs::path& path : scripts()) {
    SCOPED_TRACE(path.filename().string());
    const std::string plain = readAll(path) + "print clock\n";
    std::string lingering;
    std::istringstream lines(plain);
    int waits = 0;
    for (std::string line; std::getline(lines, line);) {
      const bool check = line.rfind("tap ", 0) == 0 && line.find("EndTest") != std::string::npos;
      const bool finish = line.rfind("tap **/EndPanel/Finish", 0) == 0;
      if (check || finish) {
        lingering += "wait 150\n";
        ++waits;
      }
      if (finish) lingering += "print nurse\n";
      lingering += line + "\n";
    }
    ASSERT_GE(waits, 1) << "no end panel to linger at";

    const ScriptRun quick = play(path, plain, false, prints);
    ASSERT_TRUE(quick.endsComplete()) << quick.lastState();
    const int starsQuick = UserPrefs::lastStars;
    const ScriptRun slow = play(path, lingering, false, prints);
    ASSERT_TRUE(slow.endsComplete()) << slow.lastState() << "\n" << slow.err;
    EXPECT_EQ(UserPrefs::lastStars, starsQuick);
    EXPECT_EQ(after(slow.out, "clock"), after(quick.out, "clock")) << "the clock stopped with the last task";
    const std::string nurse = after(slow.out, "nurse");
    EXPECT_EQ(nurse.find("Check"), std::string::npos) << nurse;
    EXPECT_NE(nurse, "?");
  }
}

// The rating is asked for once, when a first completion makes two finished operations: from a
// fresh progress, level 1, level 1 again (a replay), then level 2 reached through Home and the
// level selection.
TEST(WalkthroughScripts, TheRatingIsAskedForWhenASecondOperationIsFirstFinished) {
  // A walkthrough from the intro's Start to the level complete screen, without its shots.
  auto operation = [](const char* name) {
    std::istringstream lines(readAll(walkthroughs() / name));
    std::string body;
    bool on = false;
    for (std::string line; std::getline(lines, line);) {
      on = on || line == "tap **/Intro/Case/Start";
      if (on && line.rfind("shot ", 0) != 0 && line.rfind("print ", 0) != 0) body += line + "\n";
    }
    return "until **/Intro/Case/Start active 10\nwait 4\n" + body;
  };
  const std::string script =
      "until **/MainMenu(Clone)/Play active 10\ntap **/MainMenu(Clone)/Play\nwait 1\n"
      "tap **/Case/Play\n" +
      operation("Level1.script") +
      "expect **/RateUs(Clone) missing\n"
      "tap **/LevelComplete(Clone)/Panel/Retry\n" +
      operation("Level1.script") +
      "expect **/RateUs(Clone) missing\n"
      "tap **/LevelComplete(Clone)/Panel/Home\n"
      "until **/MainMenu(Clone)/Play active 10\ntap **/MainMenu(Clone)/Play\nwait 1\n"
      "tap **/Case/Play\n" +
      operation("Level2.script") +
      "expect **/RateUs(Clone) active\n"
      "print state\n";
  const ScriptRun run = play(walkthroughs() / "Level1.script", script, false);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.endsComplete()) << run.lastState();
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 3);
}

// Every wiping task (sanitizer, cotton) counts each spot the finger sweeps over, however fast:
// the walkthroughs' wipes played at one frame from spot to spot (passing over the ones between)
// still finish their levels.
TEST(WalkthroughScripts, QuickWipesCountEverySpotTheySweepOver) {
  int wipes = 0;
  for (const fs::path& path : scripts()) {
    SCOPED_TRACE(path.filename().string());
    std::istringstream lines(readAll(path));
    std::string quick;
    bool wiping = false, wipesHere = false;
    for (std::string line; std::getline(lines, line);) {
      if (line == "press **/Instruments/Sanitizer" || line == "press **/Instruments/Cotton") {
        wiping = wipesHere = true;
        ++wipes;
      } else if (line == "release") {
        wiping = false;
      } else if (wiping && line.rfind("move ", 0) == 0) {
        const std::string to = line.substr(5, line.find(' ', 5) - 5);
        // A region's spots show once the one before is clean; the finger waits for them there.
        if (to.rfind("**", 0) == 0) quick += "until " + to + " active 3\n";
        line = "move " + to + " 0.02";  // one frame to the next spot
      }
      quick += line + "\n";
    }
    if (!wipesHere) continue;
    const ScriptRun run = play(path, quick, false);
    EXPECT_TRUE(run.endsComplete()) << run.lastState() << "\n" << run.err;
  }
  EXPECT_GE(wipes, 7) << "the sanitizer and cotton levels";
}

}  // namespace
