// Placement points under the finger: the treatment cotton count of five and its parking at -1000,
// the cut-and-wound counts against NoOfitems with the wound switch, sanitizer points kept 0.2 s
// apart, the hit counter that completes on hit noOfHits + 1, an instrument let go on a point, and
// one let-go judged once for the several points of one task.
#include <ostream>

#include "SurgeryFixture.h"
#include "core/ControlScheme.h"
#include "core/Slips.h"
#include "core/UserPrefs.h"
#include "effects/SpriteFade.h"
#include "input/DraggHandler.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/TriggerAfterHits.h"

namespace surgerytest {
namespace {

class PlacementTest : public SurgeryTest {
 protected:
  // Points in a row across the middle of the screen, 100 px apart.
  std::vector<ItemToBePlaced*> row(int n, SceneObject* parent = nullptr, float y = 200) {
    std::vector<ItemToBePlaced*> points;
    for (int i = 0; i < n; ++i) points.push_back(&point("P" + std::to_string(i), 200 + 100.0f * i, y, parent));
    return points;
  }
  // The finger down off the points, then over each in turn, one point a frame.
  void sweep(const std::vector<ItemToBePlaced*>& points) {
    drv.press(Vec2{50, 50});
    for (auto* p : points) drv.moveTo(drv.screenPoint(p->object()));
    drv.release(Vec2{50, 50});
  }
  bool taken(ItemToBePlaced* p) {
    return p->item()->activeInHierarchy() && !p->object().getComponent<engine::CanvasGroup>()->blocksRaycasts;
  }
};

TEST_F(PlacementTest, FiveCottonPointsEndTheTreatmentTaskOnceThenTheCountIsParkedUntilAPointIsDisabled) {
  withSounds();
  level(5);
  seq->taskNumber = 1;
  seq->taskState = States::Cotton;
  auto points = row(6);
  h().frame();
  int finished = 0;
  for (auto* p : points) p->OnJobFinished.addListener([&](float) { ++finished; });
  sweep({points.begin(), points.begin() + 5});
  EXPECT_TRUE(seq->tasks[1].taskEnd);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(ItemToBePlaced::count1, ItemToBePlaced::kCottonDone);
  EXPECT_EQ(oneShots("audio/swipe"), 5);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(taken(points[i])) << i;
  EXPECT_TRUE(points[0]->object().getComponent<engine::Image>()->raycastTarget) << "left as it was";
  EXPECT_EQ(h().loggedCount("Point Finished"), 5u);

  EXPECT_EQ(seq->taskNumber, 2) << "the sequencer moved on";

  // Another cotton task: its points are counted from -1000 and end nothing; a disabled point
  // brings the count back.
  seq->taskState = States::Cotton;
  sweep({points[5]});
  EXPECT_EQ(ItemToBePlaced::count1, ItemToBePlaced::kCottonDone + 1);
  EXPECT_FALSE(seq->tasks[2].taskEnd);
  EXPECT_EQ(finished, 1);
  points[0]->object().setActive(false);
  EXPECT_EQ(ItemToBePlaced::count1, 0);
}

TEST_F(PlacementTest, AnAnimationTaskTakesTheTouchWhateverThePointHolds) {
  level(5);
  seq->taskNumber = 2;
  seq->taskState = States::Needle;
  auto points = row(1);
  SceneObject& hint = element("Hand", 600, 600);
  points[0]->Tutorial.reset(&hint);
  h().frame();
  sweep(points);
  EXPECT_TRUE(shown("Canvas/Anim2")) << "the needle animation runs";
  EXPECT_FALSE(taken(points[0]));
  EXPECT_FALSE(shown("Canvas/Hand"));
  EXPECT_TRUE(h().logged("Tutorial here"));
}

TEST_F(PlacementTest, CutAndWoundCottonEndsOnNoOfitemsAndSwitchesWoundsAtTheThreshold) {
  SceneObject& mgr = world().createObject("Wounds", &canvas);
  auto& cw = mgr.addComponent<CutAndWoundManager>();
  SceneObject& area = element("Area", 640, 360, nullptr, 600);
  area.getComponent<engine::Image>()->raycastTarget = false;
  SceneObject& first = world().createObject("First", &area);
  SceneObject& second = world().createObject("Second", &area);
  second.setActive(false);
  Tasks t;
  t.taskState = States::Cotton;
  t.taskPlacement.reset(&area);
  cw.tasks.push_back(std::move(t));
  cw.currenttaskState = States::Cotton;
  auto points = row(4, &area, 300);
  for (auto* p : points) {
    p->WoundAndCutStage = true;
    p->itemType = States::Cotton;
    p->Threshold_To_Enable_Next = 2;
    p->CurrentWoundItems.emplace_back(&first);
    p->NextWoundItems.emplace_back(&second);
  }
  ItemToBePlaced::LocalCount = 1;  // left over from an earlier task: it survives until the threshold
  h().frame();
  sweep({points[0]});
  EXPECT_FALSE(first.activeInHierarchy());
  EXPECT_TRUE(second.activeInHierarchy());
  EXPECT_EQ(ItemToBePlaced::LocalCount, 0);
  EXPECT_TRUE(h().logged("Cotton placing = 2"));
  sweep({points[1], points[2], points[3]});
  EXPECT_EQ(ItemToBePlaced::count, 0);
  EXPECT_EQ(h().loggedCount("Item to place call"), 1u);
  EXPECT_EQ(h().loggedCount("This Wound Completed"), 2u);
  EXPECT_FALSE(cw.tasks[0].taskEnd) << "the sequencer ends it after its delay";
  h().seconds(1.1);
  EXPECT_TRUE(cw.tasks[0].taskEnd);
  EXPECT_FALSE(area.activeInHierarchy()) << "a cotton area goes with its dressings";

  // A point of the wrong kind under the same finger does nothing.
  cw.currenttaskState = States::Ointment;
  ItemToBePlaced& other = point("Other", 640, 100);
  other.WoundAndCutStage = true;
  h().frame();
  sweep({&other});
  EXPECT_FALSE(taken(&other));
}

TEST_F(PlacementTest, CutAndWoundOintmentCountsWithoutTheWoundAndAnAnimationTaskEndsAfterItsFrames) {
  SceneObject& mgr = world().createObject("Wounds", &canvas);
  auto& cw = mgr.addComponent<CutAndWoundManager>();
  SceneObject& anim = element("Anim", 640, 600);
  anim.setActive(false);
  Tasks t;
  t.animShow.reset(anim.getComponent<engine::Image>());
  t.taskAnim = {{"art/fx/a"}, {"art/fx/b"}};
  cw.tasks.push_back(std::move(t));
  cw.currenttaskState = States::Ointment;
  auto points = row(3);
  for (auto* p : points) {
    p->WoundAndCutStage = true;
    p->itemType = States::Ointment;
    p->NoOfitems = 2;
  }
  h().frame();
  sweep({points[0], points[1]});
  EXPECT_FALSE(taken(points[0]) || taken(points[1])) << "ointment is dabbed on, not swept";
  drv.tap(points[0]->object());
  drv.tap(points[1]->object());
  EXPECT_TRUE(taken(points[0]) && taken(points[1]));
  EXPECT_EQ(ItemToBePlaced::count, 0);
  EXPECT_EQ(ItemToBePlaced::LocalCount, 0) << "ointment points leave the wound count alone";
  EXPECT_EQ(h().loggedCount("Item to place call 2"), 1u);

  // A needle task takes the touch on any point, whatever it holds, and ends once its frames ran.
  h().seconds(1.1);
  cw.tasks[0].taskEnd = false;
  cw.currenttaskState = States::Needle;
  sweep({points[2]});
  EXPECT_FALSE(taken(points[2]));
  EXPECT_TRUE(anim.activeInHierarchy());
  h().seconds(0.1);
  EXPECT_TRUE(h().logged("Task End is here"));
  EXPECT_EQ(anim.getComponent<engine::Image>()->sprite.path, "art/fx/b");
  h().seconds(1.1);
  EXPECT_TRUE(cw.tasks[0].taskEnd);
}

// A quick sweep loses no spot: one reached within a fifth of a second of the previous one is taken
// when its turn comes, so the spots fade one after another.
TEST_F(PlacementTest, SanitizerPointsAreTakenAFifthOfASecondApartAndNoneIsLost) {
  SceneObject& mgr = world().createObject("Wounds", &canvas);
  auto& cw = mgr.addComponent<CutAndWoundManager>();
  cw.currenttaskState = States::Sanitizer;
  cw.tasks.emplace_back();
  auto points = row(2);
  for (auto* p : points) {
    p->WoundAndCutStage = true;
    p->itemType = States::Sanitizer;
    p->NoOfitems = 2;
    auto& fade = p->object().addComponent<SpriteFade>();
    fade.SpriteToFade.reset(p->object().getComponent<engine::Image>());
    fade.TimeToFade = 0.5f;
  }
  h().frame();
  sweep(points);  // one frame apart
  EXPECT_FALSE(points[0]->object().getComponent<engine::CanvasGroup>()->blocksRaycasts);
  EXPECT_FALSE(points[1]->object().getComponent<engine::CanvasGroup>()->blocksRaycasts)
      << "waits its turn, untouchable";
  EXPECT_EQ(ItemToBePlaced::count, 1) << "too soon to take the second";
  sweep({points[1], points[0], points[1]});  // back and forth meanwhile queues nothing more
  EXPECT_EQ(ItemToBePlaced::count, 1);
  h().seconds(0.25);
  EXPECT_LT(points[0]->object().getComponent<engine::Image>()->color.a, 1) << "the taken point fades";
  EXPECT_EQ(ItemToBePlaced::count, 0) << "the second point, in its turn, ended the task";
  EXPECT_EQ(ItemToBePlaced::timepassed, 0);
  h().seconds(1.1);
  EXPECT_TRUE(cw.tasks[0].taskEnd);
}

TEST_F(PlacementTest, HitsCompleteTheSectionOnHitNoOfHitsPlusOneAndOnlyOnce) {
  withSounds();
  SceneObject& section = world().createObject("Section", &canvas);
  section.setActive(false);  // fields are set before it is created, as from data
  SceneObject& now = world().createObject("Now", &canvas);
  SceneObject& next = world().createObject("Next", &canvas);
  next.setActive(false);
  auto& hits = section.addComponent<TriggerAfterHits>();
  hits.noOfHits = 3;
  hits.CurrentWound.reset(&now);
  hits.NextWound.reset(&next);
  section.setActive(true);
  h().frame();
  int completed = 0;
  hits.OnHitsCompeleted.addListener([&](float) { ++completed; });
  for (int i = 1; i <= 6; ++i) {
    hits.Hit();
    EXPECT_EQ(completed, i >= 4 ? 1 : 0) << "hit " << i;
  }
  EXPECT_FALSE(now.activeInHierarchy());
  EXPECT_TRUE(next.activeInHierarchy());
  EXPECT_EQ(oneShots("audio/ice"), 6);
}

TEST_F(PlacementTest, AnInstrumentLetGoOnAPointStaysInItsOwnLayerAndOutlivesThePointsArea) {
  SceneObject& area = element("Area", 400, 400, nullptr, 300);
  SceneObject& empty = element("Empty", 150, 150, &area, 80);  // a point with no dressing
  empty.addComponent<ItemToBePlaced>();
  SceneObject& tool = element("Tool", 100, 100);
  tool.addComponent<DraggHandler>();  // taking hits, so a drag of its own begins
  h().frame();
  drv.press(Vec2{100, 100});
  for (int i = 1; i <= 6; ++i) drv.moveTo(engine::lerp(Vec2{100, 100}, Vec2{400, 400}, i / 6.0f));
  ASSERT_EQ(DraggHandler::beingDragged.get(), &tool);
  drv.release();
  EXPECT_EQ(tool.parent(), &canvas) << "no point adopts it";
  area.setActive(false);  // the wound's area put away
  EXPECT_TRUE(tool.activeInHierarchy());
}

// A tourniquet task with two points side by side, the instrument let go once: near both, it is
// one slip and one "not that one"; within the reach of one and beside the other (steady targets),
// it goes on with no slip.
struct TwoPointCase {
  const char* name;
  ControlScheme scheme;
  Vec2 offset;  // of the let-go from the midpoint between the two points
  int slips;
  bool placed;
};

void PrintTo(const TwoPointCase& c, std::ostream* os) { *os << c.name; }

class TwoPointsOfOneTask : public PlacementTest, public ::testing::WithParamInterface<TwoPointCase> {};

TEST_P(TwoPointsOfOneTask, ALetGoIsJudgedOnceForBoth) {
  UserPrefs::accelerometerFactor = static_cast<int>(GetParam().scheme);
  withSounds();
  level(1);
  point("Point2", 250, 150, &h().require("Canvas/Area0", true));
  SceneManager1::Instance().SidePanelMove();  // the tray back, its first slot live
  drv.tap(btn(0));
  h().frame();
  ASSERT_TRUE(shown("Canvas/Area0/Point2"));
  const Vec2 mid = (drv.screenPoint("Canvas/Area0/Point") + drv.screenPoint("Canvas/Area0/Point2")) * 0.5f;
  const Vec2 at = mid + GetParam().offset;
  const int slips = Slips::count();
  drv.press(Vec2{at.x, 650});  // straight down onto the let-go point, crossing neither point
  drv.moveTo(at, 6);
  drv.release();
  h().frames(2);
  EXPECT_EQ(Slips::count() - slips, GetParam().slips);
  EXPECT_EQ(oneShots("audio/not_that_one"), GetParam().slips);
  EXPECT_EQ(shown("Canvas/Anim0"), GetParam().placed) << "the task's animation";
}

INSTANTIATE_TEST_SUITE_P(
    LetGo, TwoPointsOfOneTask,
    ::testing::Values(TwoPointCase{"NearBoth", ControlScheme::Drag, {0, 70}, 1, false},
                      TwoPointCase{"InReachOfOneBesideTheOther", ControlScheme::SteadyHand, {12, 0}, 0, true}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace surgerytest
