// `scrubin --level N [--task K] [--size W H] --shot FILE` as the program runs it: a level's frame
// at a step, written as a PNG of the asked size on a throwaway progress; bad numbers are refused
// with a reason and a failing status, and write nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "tests/game/WholeGame.h"
#include "core/Constants.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "game/ScriptPrints.h"
#include "core/UserPrefs.h"
#include "engine/platform/App.h"
#include "surgery/LevelShot.h"

namespace fs = std::filesystem;

namespace {

struct ShotRun {
  int status = 0;
  std::string err;
};

ShotRun scrubin(std::vector<std::string> args) {
  UserPrefs::ResetToInitial();
  Constants::ResetToInitial();
  engine::GameHooks game = wholeGameHooks();
  game.options = levelshot::options();
  game.prepareShot = &levelshot::prepare;
  std::istringstream in;
  std::ostringstream out, err;
  ShotRun run;
  run.status = engine::runApp(args, game, in, out, err);
  run.err = err.str();
  return run;
}

// Width and height from a PNG's header; {0, 0} for anything else.
std::pair<int, int> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
    return {0, 0};
  auto be = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  return {be(16), be(20)};
}

// What a run left in `dir` beside the shots themselves.
std::set<std::string> leftIn(const fs::path& dir) {
  std::set<std::string> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() != ".png") found.insert(e.path().filename().string());
  return found;
}

class LevelShot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("scrubin-level-shot-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(LevelShot, BadNumbersAreRefusedWithTheirReasonAndWriteNothing) {
  const std::string shot = (dir / "bad.png").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"--level", "0"}, 2, "--level takes an operation's number on the level selection, 1 to 11, not '0'"},
      {{"--level", "12"}, 2, "1 to 11, not '12'"},
      {{"--level", "two"}, 2, "not 'two'"},
      {{"--level", "1", "--task", "-1"}, 2, "--task takes a count of tasks done, 0 or more, not '-1'"},
      {{"--level", "1", "--task", "1x"}, 2, "not '1x'"},
      {{"--level", "1", "--task", "5"}, 2, "level 1 has 4 tasks; --task takes 0 to 4"},
      {{"--level", "8", "--task", "3"}, 2, "level 8 has 2 tasks; --task takes 0 to 2"},
      {{"--task", "1"}, 2, "--task needs --level N"},
      {{"--level", "1", "--size", "0", "720"}, 2, "--size needs a width and a height"},
      {{"--level", "1", "--size", "1280"}, 2, "--size needs a width and a height"},
      {{"--level", "1", "--size", "9000", "720"}, 2, "from 1 to 8192"},
      {{"--level"}, 2, "--level needs N"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--shot", shot});
    std::string line;
    for (auto& a : args) line += a + " ";
    SCOPED_TRACE(line);
    const ShotRun run = scrubin(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(shot));
  }
  // The level options belong to a shot.
  const ShotRun alone = scrubin({"--level", "1", "--headless"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("--level works only with --shot FILE"), std::string::npos) << alone.err;
}

// Each shot is a PNG of the asked size, the level reached through its walkthrough's progress;
// the throwaway progress goes with the run.
TEST_F(LevelShot, ALevelAtAStepIsWrittenAtTheAskedSizeOnAThrowawayProgress) {
  struct Case {
    std::vector<std::string> args;
    std::pair<int, int> size;
  };
  const std::vector<Case> cases = {
      {{"--level", "1"}, {1280, 720}},                                            // the level as the intro closes
      {{"--level", "8", "--task", "1", "--size", "1024", "768"}, {1024, 768}},    // past a phase panel
      {{"--level", "1", "--task", "4", "--size", "2400", "1080"}, {2400, 1080}},  // every task done
  };
  // The temporary progress goes under $TMPDIR: here, where the test sees it go.
  const char* was = std::getenv("TMPDIR");
  const std::string kept = was ? was : "";
  ::setenv("TMPDIR", dir.c_str(), 1);
  int n = 0;
  for (const Case& c : cases) {
    const fs::path shot = dir / ("shot" + std::to_string(++n) + ".png");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--shot", shot.string()});
    SCOPED_TRACE(shot.filename().string());
    const ShotRun run = scrubin(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pngSize(shot), c.size);
  }
  if (was)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  EXPECT_EQ(leftIn(dir), std::set<std::string>{});
}

}  // namespace
