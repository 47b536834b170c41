// Glass removal: shards picked up one at a time (touch, or the forceps' finger entering them),
// carried at the forceps' tips, laid at the tray's places in arrival order, the task ended once on
// the frame after the last; a shard dragged outside the tray goes home; a full tray keeps out.
#include "CutAndWoundFixture.h"
#include "engine/physics/BoxTrigger3D.h"
#include "surgery/Forceps.h"
#include "surgery/GlassPieceParents.h"
#include "surgery/GlassToBePlaced.h"
#include "surgery/OperationTray.h"

namespace surgerytest {
namespace {

class GlassTest : public CutAndWoundTest {
 protected:
  // The forceps task with `n` shards in its area and a shard tray of `places` places.
  void glassLevel(int n = 4, int places = 4) {
    cutLevel({States::Forceps});
    SceneObject& area = h().require("Canvas/Area0", true);
    SceneObject& t = element("ShardTray", 1000, 150, nullptr, 200);
    t.setTag("tray");
    t.addComponent<engine::BoxTrigger3D>().size = {200, 200, 100};
    tray = &t.addComponent<OperationTray>();
    for (int i = 0; i < places; ++i)
      tray->TrayPoints.emplace_back(&element("Place" + std::to_string(i), 40.0f + 40 * i, 100, &t, 10));
    for (int i = 0; i < n; ++i) {
      SceneObject& s = element("G" + std::to_string(i), 50 + 60.0f * i, 200, &area, 40);
      s.addComponent<engine::BoxTrigger3D>().size = {40, 40, 100};
      auto& g = s.addComponent<GlassToBePlaced>();
      g.NoOfGlasses = n;
      g.OffSetPosition = {-20, 20, 0};
      shards.push_back(&g);
    }
    drv.tap(btn(0));
    h().seconds(0.7);
  }
  std::string shard(int i) const { return "Canvas/Area0/G" + std::to_string(i); }
  // Touch the shard, carry it into the tray and lift the finger there.
  void layInTray(int i) {
    drv.press(shard(i));
    drv.moveTo("Canvas/ShardTray", 6);
    drv.release();
  }

  OperationTray* tray = nullptr;
  std::vector<GlassToBePlaced*> shards;
};

TEST_F(GlassTest, FourShardsLaidInArrivalOrderEndTheTaskOnceOnTheNextFrame) {
  glassLevel();
  const int order[] = {2, 0, 3};
  for (int k = 0; k < 3; ++k) {
    const int i = order[k];
    layInTray(i);
    EXPECT_TRUE(shards[static_cast<size_t>(i)]->isGlassInTray);
    EXPECT_EQ(shards[static_cast<size_t>(i)]->object().parent(), &tray->object());
    EXPECT_EQ(shards[static_cast<size_t>(i)]->object().worldPosition(),
              tray->TrayPoints[static_cast<size_t>(k)]->worldPosition());
  }
  EXPECT_FALSE(GlassPieceParents::IsGlassInScissor);
  // The fourth, a frame at a time: the contact counts it and that frame's update reports it.
  drv.press(shard(1));
  const Vec2 from = drv.screenPoint(shards[1]->object());
  const Vec2 to = drv.screenPoint(tray->object());
  for (int step = 1; step <= 20 && !shards[1]->isGlassInTray; ++step)
    drv.moveTo(from + (to - from) * (static_cast<float>(step) / 20));
  ASSERT_TRUE(shards[1]->isGlassInTray);
  EXPECT_EQ(h().loggedCount("Glass to be call"), 1u);
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 0) << "reset by the one shard that reported";
  drv.release();
  h().frames(10);
  EXPECT_EQ(tray->TrayPointIndexes, 4);
  EXPECT_EQ(h().loggedCount("Glass to be call"), 1u);
  h().seconds(1.1);
  EXPECT_TRUE(cw->tasks[0].taskEnd);
}

TEST_F(GlassTest, WhileOneShardIsCarriedNoOtherIsPickedUpByTouchPassOrSecondFinger) {
  glassLevel();
  drv.press(shard(0));
  drv.moveTo(shard(1), 4);  // passing over another shard
  EXPECT_TRUE(shards[0]->isEntered);
  EXPECT_FALSE(shards[1]->isEntered);
  const engine::Vec3 lay = shards[2]->object().worldPosition();
  engine::testing::UiDriver second(h(), 1);
  second.drag(shard(2), Vec2{600, 500});
  EXPECT_FALSE(shards[2]->isEntered);
  EXPECT_EQ(shards[2]->object().worldPosition(), lay) << "left where it lay";
  // The carried shard sits at the forceps' tips, offset from the finger.
  const engine::Vec3 finger = shards[1]->object().worldPosition();
  EXPECT_EQ(shards[0]->object().worldPosition(), finger + shards[0]->OffSetPosition);
  drv.release();
}

TEST_F(GlassTest, AShardDraggedOutsideTheTrayGoesBackToItsPlaceAndParent) {
  glassLevel();
  SceneObject& g = shards[1]->object();
  SceneObject* home = g.parent();
  const engine::Vec3 at = g.worldPosition();
  drv.drag(shard(1), Vec2{700, 600});
  h().seconds(0.4);  // it glides there
  EXPECT_EQ(g.parent(), home);
  EXPECT_EQ(g.worldPosition(), at);
  EXPECT_FALSE(shards[1]->isEntered);
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 0);
  EXPECT_FALSE(GlassPieceParents::IsGlassInScissor) << "the forceps are free for the next shard";
}

TEST_F(GlassTest, AFullTrayLeavesTheShardCarriedUncountedAndTheReleasePutsItBack) {
  glassLevel(3, 2);
  layInTray(0);
  layInTray(1);
  SceneObject& g = shards[2]->object();
  const engine::Vec3 at = g.worldPosition();
  drv.press(shard(2));
  drv.moveTo("Canvas/ShardTray", 6);
  EXPECT_TRUE(shards[2]->isEntered);
  EXPECT_FALSE(shards[2]->isGlassInTray);
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 2);
  drv.release();
  h().seconds(0.4);  // it glides there
  EXPECT_EQ(g.worldPosition(), at);
  EXPECT_FALSE(GlassPieceParents::IsGlassInScissor) << "the forceps are free again";
}

TEST_F(GlassTest, TheForcepsFollowTheFingerAndShowTheirLooks) {
  glassLevel();
  SceneObject& f = element("Forceps", 300, 300, nullptr, 80);
  f.addComponent<engine::CanvasGroup>();
  auto& forceps = f.addComponent<Forceps>();
  forceps.DownSprite = {"art/closed"};
  forceps.UpSprite = {"art/open"};
  h().frame();
  drv.press(drv.screenPoint(f));
  EXPECT_EQ(f.getComponent<engine::Image>()->sprite.path, "art/closed");
  drv.moveTo(drv.screenPoint(shards[0]->object()), 6);
  EXPECT_FALSE(f.getComponent<engine::CanvasGroup>()->blocksRaycasts);
  EXPECT_TRUE(shards[0]->isEntered) << "the finger entering a shard under the forceps picks it";
  EXPECT_EQ(drv.screenPoint(f), drv.screenPoint(shards[0]->object()) - (Vec2{-20, 20}));
  drv.release();
}

}  // namespace
}  // namespace surgerytest
