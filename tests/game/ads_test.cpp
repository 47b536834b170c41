// The ad stand-ins: a rewarded video is our own countdown card that reports exactly one status
// (finished, skipped, or failed when no video is available), also while the game is paused;
// the host ad bridge only logs its requests.
#include "GameFixture.h"
#include "core/GameManager.h"
#include "engine/testing/UiDriver.h"
#include "services/HostAdBridge.h"
#include "services/RewardedVideoAd.h"

namespace {

class AdsTest : public GameTest {
 protected:
  // The player is in the free-coins offer, which came from the main menu.
  void SetUp() override {
    GameManager::Instance().SetGameState(GameState::MAINMENU);
    GameManager::Instance().SetGameState(GameState::FREECOINS);
    h().frame();
  }
  int events(const std::string& name) {
    int n = 0;
    for (auto& e : DesignEventRecorder::recent()) n += e == name;
    return n;
  }
  GameState state() { return GameManager::Instance().currentGameState; }
};

TEST_F(AdsTest, AFinishedVideoRewardsOnceAndClosesTheOffer) {
  int coins = UserPrefs::totalCoins;
  RewardedVideoAd::Instance().ShowRewardedVideo();
  h().frame();
  ASSERT_TRUE(h().find("RewardedVideoCard(Clone)"));
  RewardedVideoAd::Instance().ShowRewardedVideo();  // ignored while one shows
  world().setTimeScale(0);                          // the countdown runs on unscaled time
  h().seconds(RewardedVideoAd::Instance().countdownSeconds + 0.5);
  EXPECT_FALSE(h().find("RewardedVideoCard(Clone)"));
  EXPECT_EQ(UserPrefs::totalCoins, coins + 400);
  EXPECT_EQ(events("RewardedVideos:Success"), 1);
  EXPECT_EQ(state(), GameState::MAINMENU) << "one status: the offer closed once";
  h().seconds(1);
  EXPECT_EQ(state(), GameState::MAINMENU);
}

TEST_F(AdsTest, SkippingThroughTheButtonGivesNothingAndClosesTheOffer) {
  int coins = UserPrefs::totalCoins;
  RewardedVideoAd::Instance().ShowRewardedVideo();
  h().frame();
  engine::testing::UiDriver pointer(h());  // the UI arrives after the card: it is laid out at once
  pointer.tap("RewardedVideoCard(Clone)/Panel/Skip");
  h().frames(2);
  EXPECT_FALSE(h().find("RewardedVideoCard(Clone)"));
  EXPECT_EQ(UserPrefs::totalCoins, coins);
  EXPECT_EQ(events("RewardedVideos:Success"), 0);
  EXPECT_EQ(state(), GameState::MAINMENU);
}

TEST_F(AdsTest, NoVideoAvailableFailsAtOnce) {
  RewardedVideoAd::Instance().videosAvailable = false;
  RewardedVideoAd::Instance().ShowRewardedVideo();
  EXPECT_FALSE(RewardedVideoAd::Instance().isShowing());
  EXPECT_EQ(events("RewardedVideos:Failed"), 1);
  EXPECT_EQ(state(), GameState::MAINMENU);
}

TEST_F(AdsTest, HostAdBridgeLogsEachRequestAndReturns) {
  HostAdBridge::RequestNativeAd();
  HostAdBridge::RequestControlAd();
  HostAdBridge::RequestControlAd();
  HostAdBridge::RequestGameStartAd();
  EXPECT_EQ(h().loggedCount("Host ad bridge: control ad requested"), 2u);
  EXPECT_EQ(h().loggedCount("Host ad bridge: native ad requested"), 1u);
  EXPECT_EQ(h().loggedCount("Host ad bridge: game-start ad requested"), 1u);
}

}  // namespace
