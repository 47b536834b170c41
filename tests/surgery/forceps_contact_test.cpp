// The forceps in "Glass in the Arm" by touch at every screen shape: a shard let go anywhere over
// the drawn dish lands in it, the tips take the shard they are over, a laid shard stays laid, and
// a gesture survives the window being resized under it. The forceps taken from the tray first
// show whole, at their slot.
#include "WalkthroughFixture.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/GlassPieceParents.h"
#include "surgery/GlassToBePlaced.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

class ForcepsTest : public WalkthroughTest {
 protected:
  // Level 2 at `screen` pixels, straight to the forceps' task, forceps taken from the tray.
  void toForceps(Vec2 screen) {
    ui().setScreenSize(screen);
    startFromSelection(2);
    seq().tasks[0].taskEnd = true;  // the sanitizer is played elsewhere
    h().frames(2);
    ASSERT_TRUE(h().runUntil([&] { return shown(p("Surgery/Tray/Forceps/Glow")); }, 60 * 3));
    ui().tap(p("Surgery/Tray/Forceps"));
    h().seconds(0.7);
    for (int i = 1; i <= 4; ++i) shards_[i] = &h().require(p("Surgery/Areas/Forceps/G" + std::to_string(i)));
  }
  std::string p(const std::string& rest) const { return "**/Level2(Clone)/" + rest; }
  CutAndWoundManager& seq() { return *h().require(p("Surgery")).getComponent<CutAndWoundManager>(); }
  // Found once: a laid shard moves under the dish.
  SceneObject& shardObj(int i) { return *shards_[i]; }
  GlassToBePlaced& shard(int i) { return *shardObj(i).getComponent<GlassToBePlaced>(); }
  SceneObject& dish() { return h().require(p("Surgery/Areas/Forceps/Dish")); }
  // A point of the dish as drawn on screen, (0,0) its lower left corner, (1,1) its upper right.
  Vec2 onDish(float fx, float fy) {
    engine::Rect r = engine::ui::screenRect(dish());
    return {r.x + r.w * fx, r.y + r.h * fy};
  }
  void carry(int i, Vec2 to) {
    ui().press(ui().screenPoint(shardObj(i)));
    ui().moveTo(to, 12);
    ui().release();
    h().frames(2);
  }

  SceneObject* shards_[5] = {};
};

class ForcepsAtShapeTest : public ForcepsTest, public ::testing::WithParamInterface<Vec2> {};

TEST_P(ForcepsAtShapeTest, AShardLetGoAnywhereOverTheDrawnDishLandsInIt) {
  toForceps(GetParam());
  // Near each edge of the drawing and its middle: one shard to each.
  const Vec2 spots[] = {{0.5f, 0.5f}, {0.12f, 0.85f}, {0.88f, 0.15f}, {0.5f, 0.9f}};
  for (int i = 1; i <= 4; ++i) {
    carry(i, onDish(spots[i - 1].x, spots[i - 1].y));
    EXPECT_TRUE(shard(i).isGlassInTray) << "shard " << i;
    EXPECT_EQ(shardObj(i).parent(), &dish());
  }
  h().seconds(1.5);
  EXPECT_EQ(h().loggedCount("Glass to be call"), 1u);
  EXPECT_TRUE(seq().tasks[1].taskEnd);
}

TEST_P(ForcepsAtShapeTest, TheForcepsTakenFromTheTrayShowWholeAtTheSlotTheyCameFrom) {
  ui().setScreenSize(GetParam());
  startFromSelection(2);
  seq().tasks[0].taskEnd = true;
  ASSERT_TRUE(h().runUntil([&] { return shown(p("Surgery/Tray/Forceps/Glow")); }, 60 * 3));
  const engine::Rect slot = engine::ui::screenRect(h().require(p("Surgery/Tray/Forceps")));
  ui().tap(p("Surgery/Tray/Forceps"));
  h().frames(2);
  const engine::Rect tool = engine::ui::screenRect(h().require(p("Instruments/ForcepsKit/Forceps")));
  EXPECT_GE(tool.x, 0);
  EXPECT_GE(tool.y, 0);
  EXPECT_LE(tool.xMax(), GetParam().x);
  EXPECT_LE(tool.yMax(), GetParam().y);
  EXPECT_TRUE(tool.overlaps(slot));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ForcepsAtShapeTest,
                         ::testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}, Vec2{320, 240}),
                         [](const ::testing::TestParamInfo<Vec2>& shape) {
                           return std::to_string(static_cast<int>(shape.param.x)) + "x" +
                                  std::to_string(static_cast<int>(shape.param.y));
                         });

TEST_F(ForcepsTest, TheTipsAreUnderTheFingerAndTakeTheShardTheyAreOverNotOneTheyPassed) {
  toForceps({1024, 768});
  SceneObject& forceps = h().require(p("Instruments/ForcepsKit/Forceps"));
  // The body reaches up and to the right of the finger, wholly on screen at the tray slot.
  engine::Rect body = engine::ui::screenRect(forceps);
  EXPECT_GE(body.x, 0);
  EXPECT_LE(body.xMax(), 1024);
  EXPECT_LE(body.yMax(), 768);
  // A stroke from beside the wound over G1 and G2 that comes to G4 carries G4 to the dish.
  const Vec2 start = ui().screenPoint(shardObj(1)) - Vec2{60, 0};
  ui().press(start);
  ui().moveTo(ui().screenPoint(shardObj(1)), 6);
  ui().moveTo(ui().screenPoint(shardObj(2)), 6);
  ui().moveTo(ui().screenPoint(shardObj(4)), 10);
  const engine::Rect tips = engine::ui::screenRect(forceps);
  const Vec2 finger = ui().screenPoint(shardObj(4));
  EXPECT_TRUE(shard(4).isEntered);
  EXPECT_FALSE(shard(1).isEntered);
  EXPECT_FALSE(shard(2).isEntered);
  EXPECT_LT(finger.x - tips.x, tips.w * 0.25f) << "the tips, at the lower left, are at the finger";
  EXPECT_LT(finger.y - tips.y, tips.h * 0.25f);
  ui().moveTo(onDish(0.5f, 0.5f), 12);
  ui().release();
  h().frames(2);
  EXPECT_TRUE(shard(4).isGlassInTray);
  EXPECT_FALSE(shard(1).isGlassInTray);
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 1);
  // A shard pressed on stays held when the carry passes over another.
  ui().press(ui().screenPoint(shardObj(1)));
  ui().moveTo(ui().screenPoint(shardObj(3)), 8);
  EXPECT_TRUE(shard(1).isEntered);
  EXPECT_FALSE(shard(3).isEntered);
  ui().release();
}

TEST_F(ForcepsTest, ALaidShardDraggedAgainStaysInTheDishAndCountsOnce) {
  toForceps({1280, 720});
  carry(1, onDish(0.5f, 0.5f));
  ASSERT_TRUE(shard(1).isGlassInTray);
  const Vec2 laid = ui().screenPoint(shardObj(1));
  ui().drag(std::vector<Vec2>{laid, laid + Vec2{-250, -20}}, 12);
  h().frames(2);
  EXPECT_EQ(shardObj(1).parent(), &dish());
  EXPECT_EQ(ui().screenPoint(shardObj(1)), laid);
  EXPECT_FALSE(GlassPieceParents::IsGlassInScissor);
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 1);
  for (int i = 2; i <= 4; ++i) carry(i, onDish(0.5f, 0.5f));
  h().seconds(1.5);
  EXPECT_EQ(h().loggedCount("Glass to be call"), 1u);
  EXPECT_TRUE(seq().tasks[1].taskEnd);
}

TEST_F(ForcepsTest, AShardHeldWhileTheWindowGrowsStillGoesHomeOrIntoTheDish) {
  toForceps({320, 240});
  // Let go outside the dish after the resize: back on its own spot in the wound.
  const engine::Vec2 homeAnchor = shardObj(2).transform().anchoredPosition;
  ui().press(ui().screenPoint(shardObj(2)));
  ui().moveTo(ui().screenPoint(shardObj(2)) + Vec2{30, 30}, 6);
  ui().setScreenSize({1024, 768});
  h().frame();
  ui().moveTo(Vec2{500, 600}, 6);
  ui().release();
  h().seconds(0.4);  // it glides there
  EXPECT_FALSE(shard(2).isEntered);
  EXPECT_EQ(shardObj(2).transform().anchoredPosition, homeAnchor);
  EXPECT_FALSE(GlassPieceParents::IsGlassInScissor);
  // Carried into the dish across the resize back down.
  ui().press(ui().screenPoint(shardObj(1)));
  ui().moveTo(ui().screenPoint(shardObj(1)) + Vec2{40, -20}, 6);
  ui().setScreenSize({320, 240});
  h().frame();
  EXPECT_TRUE(shard(1).isEntered);
  ui().moveTo(onDish(0.5f, 0.5f), 8);
  EXPECT_EQ(ui().screenPoint(shardObj(1)), onDish(0.5f, 0.5f));
  ui().release();
  h().frames(2);
  EXPECT_TRUE(shard(1).isGlassInTray);
  for (int i = 2; i <= 4; ++i) carry(i, onDish(0.5f, 0.5f));
  h().seconds(1.5);
  EXPECT_TRUE(seq().tasks[1].taskEnd);
}

}  // namespace
