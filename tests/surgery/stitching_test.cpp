// Stitching: the needle drawn across the wound through the offered point takes it (centred there
// once let go), the stitch frames play with the stitching sound, the wound picture steps towards
// closed and the next point is offered; the required count (exactly) ends the task of every
// sequencer; a second stroke, a stroke elsewhere, a drop under Tap to place and a point hidden
// again.
#include "CutAndWoundFixture.h"
#include "StitchStrokes.h"
#include "core/ControlScheme.h"
#include "core/UserPrefs.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/ItemToBePlacedStitching.h"
#include "surgery/StitchingWound.h"

namespace surgerytest {
namespace {

class StitchingTest : public CutAndWoundTest {
 protected:
  // A stitch task with `n` points along the wound; only the first is offered.
  void stitchLevel(int n = 3) {
    cutLevel({States::Stitch});
    SoundManager& sm = SoundManager::Instance();
    sm.gamePlayEffectsSource.reset(&sm.object().addComponent<engine::AudioSource>());
    sm.stitchSound = {"audio/stitch"};
    SceneObject& area = h().require("Canvas/Area0", true);
    wound = element("Wound", 640, 600).getComponent<engine::Image>();
    ItemToBePlacedStitching* previous = nullptr;
    for (int i = 0; i < n; ++i) {
      SceneObject& p = element("S" + std::to_string(i), 50 + 100.0f * i, 150, &area, 60);
      auto& w = p.addComponent<StitchingWound>();
      w.appendixImage.reset(wound);
      w.StitchImage = {"art/wound_" + std::to_string(i + 1)};
      w.stitchImage = {{"art/fx/stitch#0"}, {"art/fx/stitch#1"}, {"art/fx/stitch#2"}};
      auto& drop = p.addComponent<ItemToBePlacedStitching>();
      if (previous) {
        previous->nextStitch.reset(&p);
        p.setActive(false);
      }
      previous = &drop;
      points.push_back(&w);
    }
    SceneObject& n0 = element("Needle", 100, 100, &area, 60);
    n0.addComponent<engine::CanvasGroup>();
    n0.addComponent<DragHandlerStitching>();
    needle = &n0;
    drv.tap(btn(0));
    h().seconds(0.7);
  }
  void stitchOn(int i) { stitchtest::strokeAcross(drv, *needle, h().require("Canvas/Area0/S" + std::to_string(i))); }

  engine::Image* wound = nullptr;
  std::vector<StitchingWound*> points;
  SceneObject* needle = nullptr;
};

TEST_F(StitchingTest, ThreePointsOfThreeTheThirdStitchEndsTheTaskStepByStep) {
  stitchLevel();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    stitchOn(i);
    EXPECT_EQ(needle->parent(), &points[static_cast<size_t>(i)]->object()) << "taken by the point";
    EXPECT_EQ(needle->worldPosition(), points[static_cast<size_t>(i)]->object().worldPosition()) << "centred";
    EXPECT_EQ(wound->sprite.path, "art/wound_" + std::to_string(i + 1));
    EXPECT_EQ(StitchingWound::countStitch, i + 1);
    h().seconds(0.1);
    EXPECT_EQ(points[static_cast<size_t>(i)]->object().getComponent<engine::Image>()->sprite.path, "art/fx/stitch#2");
    if (i < 2) {
      EXPECT_TRUE(points[static_cast<size_t>(i) + 1]->object().activeInHierarchy()) << "the next point is offered";
      h().seconds(1.2);
      EXPECT_FALSE(cw->tasks[0].taskEnd);
    }
  }
  EXPECT_EQ(oneShots("audio/stitch"), 3);
  EXPECT_TRUE(h().logged("Complete called on S2"));
  h().seconds(1.2);
  EXPECT_TRUE(cw->tasks[0].taskEnd);
}

TEST_F(StitchingTest, ASecondStrokeMakesOneStitchAndAStrokeElsewhereGoesBackToWhereItBegan) {
  stitchLevel();
  const Vec2 home = drv.screenPoint(*needle);
  drv.drag("Canvas/Area0/Needle", Vec2{900, 500});  // across the line far from any point
  EXPECT_EQ(needle->parent(), &h().require("Canvas/Area0"));
  EXPECT_EQ(drv.screenPoint(*needle), home);
  stitchOn(0);
  // The same point again: it has had its stitch; the needle goes back onto it.
  stitchOn(0);
  EXPECT_EQ(StitchingWound::countStitch, 1);
  EXPECT_EQ(h().loggedCount("Stitching"), 1u);
  EXPECT_EQ(needle->parent(), &points[0]->object());
}

TEST_F(StitchingTest, UnderTapToPlaceADropOnThePointStitchesItOnceAndATapTheNext) {
  UserPrefs::accelerometerFactor = static_cast<int>(ControlScheme::TapToPlace);
  stitchLevel();
  EXPECT_EQ(h().find("Canvas/Area0/StitchCue"), nullptr) << "no stroke to show";
  drv.drag("Canvas/Area0/Needle", "Canvas/Area0/S0");
  drv.drag("Canvas/Area0/S0/Needle", "Canvas/Area0/S0");  // a second drop on the same point
  EXPECT_EQ(StitchingWound::countStitch, 1);
  EXPECT_EQ(needle->worldPosition(), points[0]->object().worldPosition()) << "centred";
  drv.tap("Canvas/Area0/S1");
  EXPECT_EQ(StitchingWound::countStitch, 2);
  EXPECT_EQ(needle->parent(), &points[1]->object());
}

TEST_F(StitchingTest, TheLastStitchEndsTheTaskOfBothSequencersAndAHiddenPointResetsTheCount) {
  stitchLevel();
  int panelEnds = 0;
  StitchingWound::endCuttingPanelTask = [&] {
    ++panelEnds;
    return true;
  };
  for (int i = 0; i < 3; ++i) stitchOn(i);
  StitchingWound::endCuttingPanelTask = nullptr;
  EXPECT_EQ(panelEnds, 1);
  h().seconds(1.2);
  EXPECT_TRUE(cw->tasks[0].taskEnd);
  points[1]->Cut({"art/more"});  // past the count: ends nothing
  EXPECT_EQ(StitchingWound::countStitch, 4);
  points[0]->object().setActive(false);
  EXPECT_EQ(StitchingWound::countStitch, 0);
}

}  // namespace
}  // namespace surgerytest
