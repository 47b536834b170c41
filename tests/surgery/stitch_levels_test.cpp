// The needle in every operation that stitches, by touch: a point keeps the one stitch it was given,
// so drawing the needle across a point it has left (S1, S2, S1, S2) stitches nothing twice, the
// next point stays offered and the wound closes only when every point has its stitch. Under Drag
// only a stroke across the wound through the point stitches (a drop or a press does not, a miss
// is a slip that says what to do), Steady hand takes a stroke half again as far from the point,
// Tap to place a tap on each point; a pause, focus lost or a second finger mid-stroke leave the
// point to stitch.
#include "IncisionLevelFixture.h"
#include "StitchStrokes.h"
#include "surgery/CutAndWoundManager.h"
#include "core/ControlScheme.h"
#include "core/Slips.h"
#include "core/UserPrefs.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/StitchingWound.h"
#include "engine/ui/UiSystem.h"

namespace {

struct StitchLevel {
  int level;
  const char* root;
  const char* area;  // the stitch task's area under the root
  int points;
  bool incision;  // its stitches close an incision panel (else a cut-and-wound task)
};

const StitchLevel kStitchLevels[] = {
    {3, "Level1 Forearm Surgery", "Surgery/Areas/Needle", 4, false},
    {5, "RealScoliosis", "Surgery/Areas/Stitch", 6, true},
    {6, "Level2 - Leg glass Surgery", "Surgery/Areas/Needle", 4, false},
    {9, "Level4 Appemdix", "Surgery/Areas/Stitch", 4, true},
};

class StitchLevels : public IncisionLevelTest, public ::testing::WithParamInterface<StitchLevel> {
 protected:
  // The operation with every task before the stitches done, the needle picked up.
  void toTheStitches() {
    const StitchLevel& l = GetParam();
    startOperation(l.level, l.root);
    if (l.incision) {
      while (panel().taskNumber + 1 < static_cast<int>(panel().tasks.size())) {
        panel().EndTask();
        h().frames(2);
      }
    } else {
      auto& seq = *h().require(p("Surgery")).getComponent<CutAndWoundManager>();
      seq.tasks[0].taskEnd = seq.tasks[1].taskEnd = true;
      seq.taskNumber = 1;
      h().frames(2);
    }
    h().seconds(0.7);
    if (!shown(p(std::string(l.area) + "/S1"))) pick("Needle");
    ASSERT_TRUE(shown(p(std::string(l.area) + "/S1")));
  }
  std::string point(int i) const { return p(std::string(GetParam().area) + "/S" + std::to_string(i)); }
  engine::SceneObject& needle() {
    for (engine::SceneObject* o : h().findAll(p(std::string(GetParam().area) + "/**")))
      if (o->getComponent<DragHandlerStitching>()) return *o;
    throw std::runtime_error("no needle");
  }
  ItemToBePlacedStitching& target(int i) { return *h().require(point(i)).getComponent<ItemToBePlacedStitching>(); }
  // The needle drawn across the wound through point i (`along` reference pixels beside it).
  void stitch(int i, float along = 0) {
    stitchtest::strokeAcross(ui(), needle(), h().require(point(i)), along);
    h().seconds(0.4);
  }
  bool woundClosed() { return h().logged("Complete called on"); }
};

TEST_P(StitchLevels, TheNeedleBackOnAStitchedPointStitchesNothingAndEveryPointIsNeeded) {
  toTheStitches();
  stitch(1);
  stitch(2);
  stitch(1);  // back to the first: it keeps its one stitch, the needle stays on the second
  EXPECT_EQ(needle().parent(), &h().require(point(2)));
  stitch(2);
  EXPECT_EQ(StitchingWound::countStitch, 2);
  EXPECT_EQ(heard("audio/stitch"), 2);
  h().seconds(1.5);
  EXPECT_FALSE(woundClosed());
  ASSERT_TRUE(shown(point(3))) << "the next point is still the one offered";
  for (int i = 3; i <= GetParam().points; ++i) {
    EXPECT_FALSE(woundClosed()) << "before S" << i;
    stitch(i);
  }
  EXPECT_EQ(heard("audio/stitch"), GetParam().points);
  EXPECT_TRUE(woundClosed());
}

// Reference pixels along the wound line that are `reaches` times the point's reach under the
// scheme in play.
float alongByReach(ItemToBePlacedStitching& t, float reaches) {
  const StitchStroke::Line l = t.line();
  return reaches * l.reach / (l.side / ItemToBePlacedStitching::kStrokeSide);
}

TEST_P(StitchLevels, UnderDragADropOrAPressStitchesNothingAStrokeAcrossDoesAndAMissIsASlip) {
  toTheStitches();
  engine::SceneObject& s1 = h().require(point(1));
  const int slips = Slips::count();
  const engine::Vec2 home = ui().screenPoint(needle());
  ui().drag({home, ui().screenPoint(s1)});  // let go on the point
  h().seconds(0.3);
  EXPECT_EQ(StitchingWound::countStitch, 0);
  EXPECT_EQ(Slips::count(), slips + 1) << "a stroke that stopped on the point";
  EXPECT_EQ(message(), DragHandlerStitching::kShortMessage);
  EXPECT_EQ(ui().screenPoint(needle()), home) << "back where it began";
  ui().tap(s1);
  h().seconds(0.3);
  EXPECT_EQ(StitchingWound::countStitch, 0);
  EXPECT_EQ(Slips::count(), slips + 1) << "a press is no stroke";

  stitch(1, alongByReach(target(1), 2));  // across the wound beside the point
  EXPECT_EQ(StitchingWound::countStitch, 0);
  EXPECT_EQ(Slips::count(), slips + 2);
  EXPECT_EQ(message(), DragHandlerStitching::kBesideMessage);

  stitch(1);
  EXPECT_EQ(StitchingWound::countStitch, 1);
  EXPECT_EQ(heard("audio/stitch"), 1);
  EXPECT_EQ(Slips::count(), slips + 2);
  EXPECT_EQ(needle().parent(), &s1);
  ASSERT_TRUE(shown(point(2)));
  const std::string cue = p(std::string(GetParam().area) + "/" + ItemToBePlacedStitching::kCueName);
  ASSERT_TRUE(shown(cue)) << "the arrow shows the next stroke";
  EXPECT_LT((ui().screenPoint(cue) - ui().screenPoint(point(2))).length(), 1.0f) << "across the next point";
  stitchtest::strokeAcross(ui(), needle(), h().require(point(2)), 0, 1);  // across in one frame
  h().seconds(0.3);
  EXPECT_EQ(StitchingWound::countStitch, 2) << "a quick stroke counts";
}

// The hint hand points at the first point from beside it, clear of the arrow drawn across it
// (whichever way the arrow turns), and near enough to say which point it means.
TEST_P(StitchLevels, TheHintHandPointsAtTheFirstPointClearOfTheArrow) {
  toTheStitches();
  const std::string area = p(GetParam().area);
  const std::string cue = area + "/" + ItemToBePlacedStitching::kCueName;
  ASSERT_TRUE(shown(area + "/Hand"));
  ASSERT_TRUE(shown(cue));
  const engine::Rect hand = engine::ui::screenRect(h().require(area + "/Hand"));
  const engine::Rect arrow = engine::ui::screenRect(h().require(cue));
  EXPECT_FALSE(hand.overlaps(arrow));
  engine::Rect nearPoint = engine::ui::screenRect(h().require(point(1)));
  constexpr float kNear = 24;
  nearPoint = {nearPoint.x - kNear, nearPoint.y - kNear, nearPoint.w + 2 * kNear, nearPoint.h + 2 * kNear};
  EXPECT_TRUE(hand.overlaps(nearPoint));
}

TEST_P(StitchLevels, SteadyHandTakesAStrokeHalfAgainAsFarFromThePoint) {
  toTheStitches();
  const float along = alongByReach(target(1), 1.25f);
  stitch(1, along);
  EXPECT_EQ(StitchingWound::countStitch, 0) << "beside the point under Drag";
  UserPrefs::accelerometerFactor = static_cast<int>(ControlScheme::SteadyHand);
  stitch(1, along);
  EXPECT_EQ(StitchingWound::countStitch, 1);
}

TEST_P(StitchLevels, UnderTapToPlaceATapOnEachPointClosesTheWound) {
  UserPrefs::accelerometerFactor = static_cast<int>(ControlScheme::TapToPlace);
  toTheStitches();
  EXPECT_FALSE(shown(p(std::string(GetParam().area) + "/" + ItemToBePlacedStitching::kCueName)));
  for (int i = 1; i <= GetParam().points; ++i) {
    ASSERT_TRUE(shown(point(i)));
    ui().tap(point(i));
    h().seconds(0.3);
  }
  EXPECT_EQ(heard("audio/stitch"), GetParam().points);
  EXPECT_TRUE(woundClosed());
}

INSTANTIATE_TEST_SUITE_P(EveryStitchedWound, StitchLevels, ::testing::ValuesIn(kStitchLevels),
                         [](const auto& wound) { return "Level" + std::to_string(wound.param.level); });

class StitchInterrupted : public StitchLevels {
 protected:
  void escape() {
    world().input().pressKey("escape");
    h().frame();
    world().input().releaseKey("escape");
    h().frame();
  }
};

TEST_P(StitchInterrupted, FocusLostAPauseOrASecondFingerMidStrokeLeaveThePointToStitch) {
  toTheStitches();
  engine::SceneObject& s1 = h().require(point(1));
  const int slips = Slips::count();
  const engine::Vec2 home = ui().screenPoint(needle());
  const stitchtest::StrokeEnds ends = stitchtest::across(s1, home);

  ui().press(home);
  ui().moveTo(ends.from, 8);
  ui().cancel();  // the window lost focus
  h().frames(2);
  EXPECT_EQ(ui().screenPoint(needle()), home);

  ui().press(home);
  ui().moveTo(ends.from, 8);
  escape();
  ASSERT_EQ(state(), GameState::PAUSED);
  ui().moveTo(ends.to, 8);  // drawn across while paused
  ui().release();
  escape();
  ASSERT_EQ(state(), GameState::GAMEPLAY);

  engine::testing::UiDriver second(h(), 1);
  ui().press(engine::Vec2{40, 40});  // a first finger resting on the table
  stitchtest::strokeAcross(second, needle(), s1);
  ui().release();
  h().seconds(0.3);
  EXPECT_EQ(StitchingWound::countStitch, 0);
  EXPECT_EQ(Slips::count(), slips) << "none of these is a miss";

  stitch(1);
  EXPECT_EQ(StitchingWound::countStitch, 1) << "the point is still there to stitch";
}

INSTANTIATE_TEST_SUITE_P(OneWound, StitchInterrupted, ::testing::Values(kStitchLevels[0]),
                         [](const auto& wound) { return "Level" + std::to_string(wound.param.level); });

}  // namespace
