// The analytics facade and its on-device recorder, the game-services facade and the install
// referrer receiver.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/TypeRegistry.h"
#include "services/CustomBroadCastRecieverManager.h"
#include "services/GAManager.h"
#include "services/GCManager.h"
#include "tests/game/GameFixture.h"

namespace {

using ServicesTest = GameTest;

// An event stays in memory until it is drained, while the file gets a line for each event as well,
// so the two are checked separately.
TEST_F(ServicesTest, DesignEventsAreHeldDrainedAndAppendedToTheEventsFile) {
  TempDir dir;
  auto file = dir.path() / "events.txt";
  ASSERT_TRUE(DesignEventRecorder::setFile(file.string()));
  auto& ga = GAManager::Instance();
  ga.LogDesignEvent("MainMenu:Play");
  ga.LogDesignEvent("");
  // The empty name counts as an event: it comes back as the second entry here and makes the blank
  // line in the file below. The next drain then returns just what was logged after this one.
  EXPECT_EQ(DesignEventRecorder::drain(), (std::vector<std::string>{"MainMenu:Play", ""}));
  ga.LogDesignEvent("LevelSelectionMenu:Level3:Selected");
  EXPECT_EQ(DesignEventRecorder::drain(), std::vector<std::string>{"LevelSelectionMenu:Level3:Selected"});
  EXPECT_TRUE(DesignEventRecorder::drain().empty());
  DesignEventRecorder::setFile("");

  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "MainMenu:Play\n\nLevelSelectionMenu:Level3:Selected\n");
  EXPECT_FALSE(DesignEventRecorder::setFile((dir.path() / "no/such/folder/x").string()));
}

TEST_F(ServicesTest, TheRecorderKeepsOnlyTheNewestEvents) {
  // Each event is named by its number, so the survivors show which end was dropped: after kMaxHeld
  // + 10 records, 0 to 9 are gone and the front is "10".
  for (size_t i = 0; i < DesignEventRecorder::kMaxHeld + 10; ++i) DesignEventRecorder::record(std::to_string(i));
  auto held = DesignEventRecorder::drain();
  ASSERT_EQ(held.size(), DesignEventRecorder::kMaxHeld);
  EXPECT_EQ(held.front(), "10");
}

TEST_F(ServicesTest, ErrorAndResourceEventsChangeNothing) {
  auto& ga = GAManager::Instance();
  for (const char* text : {"critical", "warning", "anything", ""}) ga.LogErrorEvent(text);
  UserPrefs::isAmazonBuild = true;
  ga.LogErrorEvent("error");
  // The resource event reports 5 coins but must not pay them out: the balance stays at the initial
  // 1000.
  ga.LogResourceEvent(true, "coins", 5, "Shop", "time");
  EXPECT_TRUE(DesignEventRecorder::recent().empty());
  EXPECT_EQ(UserPrefs::totalCoins, 1000);
}

TEST_F(ServicesTest, GameServicesDoNothing) {
  auto& gc = GCManager::Instance();
  gc.SubmitScore("board", 10);
  gc.UnlockAchievement("a");
  gc.ValidateScore(1, 2);
  gc.submitScoreFailed("board", "e");
  EXPECT_TRUE(DesignEventRecorder::recent().empty());
  // Called by name through the type registry, so the test also fails if the name can no longer be
  // invoked.
  EXPECT_TRUE(engine::types().invoke(gc, "ShowLeaderBoard"));
}

TEST_F(ServicesTest, TheReferrerIsLoggedAndAMissingTextLogsTheErrorLine) {
  auto& obj = world().createObject("Receiver");
  auto& r = obj.addComponent<CustomBroadCastRecieverManager>();
  EXPECT_EQ(obj.scene(), &world().persistentScene()) << "kept across scene loads";
  ASSERT_TRUE(engine::types().invoke(r, "ProceedCallBack", std::string("utm_source=shop")));
  EXPECT_TRUE(h().logged("$$$$$$$$$Custom Broadcast Received :: Referrer = : utm_source=shop"));
  // The log is emptied before each call because the checks that follow compare its whole content,
  // not one line in it.
  h().clearLog();
  r.ProceedCallBack(std::string());
  EXPECT_EQ(h().logLines(), std::vector<std::string>{"$$$$$$$$$Custom Broadcast Received :: Referrer = : "});
  h().clearLog();
  // A missing text is not an empty one: the empty string above logs the usual line with nothing
  // after the colon, while nullopt gives a single entry at Error level.
  r.ProceedCallBack(std::nullopt);
  auto entries = h().log().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(entries[0].text.starts_with("Exception caught "));
}

}  // namespace
