// The save kill test's judgement of a file after a kill: the first-launch defaults (a kill before
// the loop's first save) and each generation are whole; a mixed or older file is an alarm.
#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"
#include "tools/KillTestCheck.h"

namespace {

// One save as the tool's child makes it: load the store as the game does, then write generation
// `g` (none: the defaults the first load leaves).
void saveAs(const std::filesystem::path& dir, int g, int mixedCollected = -1) {
  engine::World world;
  engine::Preferences prefs(dir.string());
  GameWorld::attach(world, &prefs);
  UserPrefs::ResetToInitial();
  UserPrefs::Load();
  if (g > 0) {
    killtest::setGeneration(g);
    if (mixedCollected >= 0) UserPrefs::coinsCollected = mixedCollected;
    UserPrefs::Save();
  }
  GameWorld::detach();
}

TEST(KillTestCheck, DefaultsAndEachGenerationAreWholeAMixedOrOlderFileIsNot) {
  TempDir dir;
  int generation = 0;
  saveAs(dir.path(), 0);
  EXPECT_EQ(killtest::checkFile(dir.path(), generation), "") << "killed before the first save of the loop";
  EXPECT_EQ(generation, 0);

  saveAs(dir.path(), 1001);
  EXPECT_EQ(killtest::checkFile(dir.path(), generation), "");
  EXPECT_EQ(generation, 1001);

  saveAs(dir.path(), 1002, 7);
  EXPECT_EQ(killtest::checkFile(dir.path(), generation), "entries of different saves in one file");

  TempDir fresh;
  saveAs(fresh.path(), 0);
  EXPECT_EQ(killtest::checkFile(fresh.path(), generation), "an older save than one already seen");
  UserPrefs::ResetToInitial();
}

}  // namespace
