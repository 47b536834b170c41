// The operations' sliders (the openings, the stitch line, the lever, the defibrillator's charge
// lever), each played up to it from the level selection: its track is drawn under the handle (the
// stitch line's is the cut) and its hint hand points down at the far end; under Drag a tap on
// the far end of its track moves nothing and the message says to drag the handle, a drag of the
// handle finishes it; under Tap to place that tap finishes it. Then, on the opening: a press begun before the task was
// offered and a second finger move nothing, and a pause mid-drag leaves it to finish.
#include <cmath>
#include <ostream>

#include "IncisionLevelFixture.h"
#include "core/ControlScheme.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CardicArrestButtons.h"
#include "surgery/Gestures.h"
#include "surgery/SliderGesture.h"

namespace {

using Step = CuttingPanelManager::States;

class SliderGestureTest : public IncisionLevelTest {
 public:  // the table below names its steps
  engine::Slider& slider(const std::string& path) { return *h().require(p(path)).getComponent<engine::Slider>(); }
  // The far end of a slider's track on screen.
  engine::Vec2 farEnd(const std::string& path) {
    engine::Slider& s = slider(path);
    engine::SceneObject& area = *s.slideArea();
    const engine::Rect r = area.localRect();
    const bool up = s.direction == engine::SliderDirection::BottomToTop;
    const engine::Vec2 far = up ? engine::Vec2{r.center().x, r.yMax()} : engine::Vec2{r.xMax(), r.center().y};
    return engine::ui::screenMatrix(area).apply(far);
  }
  void hold(const std::string& point) {
    ui().press(point);
    h().seconds(0.7);
    ui().release();
  }
  void toTheOpening() {
    cut();
    pick("Retractor");
    take("Retractor", "Surgery/Areas/Retract/Target");
    take("Retractor1", "Surgery/Areas/Retract/Target1");
  }
  void toTheStitchLine() {
    cutAndOpen();
    ASSERT_TRUE(h().runUntil([&] { return shown(p("Stones")); }, 60));
    ui().tap(p("Stones/Tray/Forceps"));
    h().seconds(0.7);
    for (const char* stone : {"Stone3", "Stone2", "Stone1"}) {
      ui().press(p("Instruments/Forceps"));
      ui().moveTo(p(std::string("Stones/Area/") + stone), 12);
      ui().moveTo(p("Stones/Area/Dish"), 12);
      ui().release();
      h().seconds(0.3);
    }
    ASSERT_TRUE(h().runUntil([&] { return shown(p("Closing/Area/Line")); }, 60 * 3));
  }
  void toTheLever() {
    cutAndOpen();
    ASSERT_TRUE(h().runUntil([&] { return panel().taskState == Step::Scissors; }, 60));
    h().seconds(0.6);
    pick("Drill");
    take("Drill", "Surgery/Areas/Drill/Target");
    for (int i = 1; i <= 6; ++i) {
      const std::string point = p("Surgery/Areas/Holes/Hole" + std::to_string(i));
      ASSERT_TRUE(h().runUntil([&] { return shown(point); }, 60)) << point;
      hold(point);
    }
    ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 3; }, 60));
    h().seconds(0.6);
    pick("Rod");
    take("Rod", "Surgery/Areas/Rods/Target");
    take("Rod1", "Surgery/Areas/Rods/Target1");
    h().seconds(0.6);
    pick("Straighten");
  }
  bool opened() { return panel().taskState == Step::Scissors; }
  bool stonesShown() { return shown(p("Stones")); }  // the kidney's opening done
  bool stitched() { return shown(p("Closing/EndTest")); }
  bool straightened() { return panel().taskNumber == 5; }
  bool charged() { return slider("Phases/Prepare/Device/Energy").interactable; }
  void toTheChargeLever() {
    ASSERT_TRUE(h().runUntil([&] { return shown(p("Phases/Prepare")); }, 60 * 5));
    switchOnTheDefibrillator();
  }
};

struct SliderCase {
  const char* name;
  int level;
  const char* root;
  const char* slider;
  void (SliderGestureTest::*reach)();
  bool (SliderGestureTest::*done)();
  const char* hint;        // what the message says after a tap beside the handle
  bool drawnTrack = true;  // a "Track" child draws its way (the stitch line follows the cut instead)
};

const SliderCase kSliders[] = {
    {"AppendixOpening", 9, "Level4 Appemdix", "Surgery/Areas/Opening", &SliderGestureTest::toTheOpening,
     &SliderGestureTest::opened, SliderGesture::kDragMessage},
    {"KidneyOpening", 10, "LevelKidney", "Surgery/Areas/Opening", &SliderGestureTest::toTheOpening,
     &SliderGestureTest::stonesShown, SliderGesture::kDragMessage},
    {"KidneyStitchLine", 10, "LevelKidney", "Closing/Area/Line", &SliderGestureTest::toTheStitchLine,
     &SliderGestureTest::stitched, "Take the needle and drag it along the cut.", false},
    {"ScoliosisLever", 5, "RealScoliosis", "Surgery/Areas/Straighten/Lever", &SliderGestureTest::toTheLever,
     &SliderGestureTest::straightened, SliderGesture::kDragMessage},
    {"DefibrillatorCharge", 8, "LevelCardicArrest", "Phases/Prepare/Device/Charge",
     &SliderGestureTest::toTheChargeLever, &SliderGestureTest::charged, CardicArrestButtons::kLeverHint},
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class EachSlider : public SliderGestureTest, public ::testing::WithParamInterface<SliderCase> {
 protected:
  void reachIt() {
    startOperation(GetParam().level, GetParam().root);
    (this->*GetParam().reach)();
    ASSERT_TRUE(h().runUntil([&] { return shown(p(GetParam().slider)); }, 60)) << GetParam().slider;
    h().seconds(0.3);
  }
  bool done() { return (this->*GetParam().done)(); }
};

// The way to drag is drawn: a track beneath the handle that runs its whole way, taking no presses.
TEST_P(EachSlider, ItsTrackIsDrawnUnderTheHandleAlongItsWholeWay) {
  if (!GetParam().drawnTrack) GTEST_SKIP() << "the cut is drawn";
  reachIt();
  engine::Slider& s = slider(GetParam().slider);
  engine::SceneObject& area = *s.slideArea();
  engine::SceneObject* track = h().find(p(std::string(GetParam().slider) + "/Track"));
  ASSERT_NE(track, nullptr);
  ASSERT_TRUE(track->activeInHierarchy());
  EXPECT_LT(track->siblingIndex(), area.siblingIndex()) << "drawn beneath the handle";
  EXPECT_FALSE(track->getComponent<engine::Image>()->raycastTarget);
  const engine::Rect r = area.localRect();
  const bool up = s.direction == engine::SliderDirection::BottomToTop;
  const engine::Vec2 from = up ? engine::Vec2{r.center().x, r.y} : engine::Vec2{r.x, r.center().y};
  const engine::Rect drawn = engine::ui::screenRect(*track);
  EXPECT_TRUE(drawn.contains(engine::ui::screenMatrix(area).apply(from))) << "from the handle's start";
  EXPECT_TRUE(drawn.contains(farEnd(GetParam().slider))) << "to its end";
}

// Its hint hand shows where the handle goes: the tip (the hand's pivot) on the track's far end,
// pointing down onto it in the slider's own frame, the same way on every slider that has one.
TEST_P(EachSlider, ItsHintHandPointsDownAtTheFarEnd) {
  if (!GetParam().drawnTrack) GTEST_SKIP() << "the stitch line's hint follows the cut";
  reachIt();
  engine::SceneObject* hand = h().find(p(std::string(GetParam().slider) + "/Hand"));
  if (!hand) GTEST_SKIP() << "its hint lies elsewhere";
  ASSERT_TRUE(hand->activeInHierarchy());
  EXPECT_EQ(std::fmod(hand->transform().eulerAngles.z, 360.0f), 0) << "upright in the slider's frame";
  const engine::Vec2 tip = engine::ui::screenMatrix(*hand).apply({0, 0});
  const float reach = engine::ui::screenRect(*slider(GetParam().slider).handleRect).w * 0.5f;
  EXPECT_LE((tip - farEnd(GetParam().slider)).length(), reach)
      << "tip " << tip.x << "," << tip.y << " far end " << farEnd(GetParam().slider).x << ","
      << farEnd(GetParam().slider).y;
}

TEST_P(EachSlider, UnderDragATapOnTheTrackMovesNothingAndSaysToDragAndADragOfTheHandleFinishes) {
  reachIt();
  engine::Slider& s = slider(GetParam().slider);
  const float start = s.value();
  ui().tap(farEnd(GetParam().slider));
  h().seconds(0.5);
  EXPECT_EQ(s.value(), start) << "a tap on the track does not jump the handle";
  EXPECT_FALSE(done());
  EXPECT_EQ(message(), GetParam().hint);
  ui().slide(p(GetParam().slider), s.maxValue);
  ASSERT_TRUE(h().runUntil([&] { return done(); }, 60)) << "the handle dragged all the way finishes";
  EXPECT_NE(message(), GetParam().hint) << "the hint gives way once the handle is taken";
}

TEST_P(EachSlider, UnderTapToPlaceATapOnTheTracksEndFinishes) {
  UserPrefs::accelerometerFactor = static_cast<int>(ControlScheme::TapToPlace);
  reachIt();
  ui().tap(farEnd(GetParam().slider));
  EXPECT_TRUE(h().runUntil([&] { return done(); }, 60));
}

INSTANTIATE_TEST_SUITE_P(Sliders, EachSlider, ::testing::ValuesIn(kSliders),
                         [](const auto& param) { return std::string(param.param.name); });

class OpeningTest : public SliderGestureTest {
 protected:
  static constexpr const char* kOpening = "Surgery/Areas/Opening";
  void SetUp() override {
    SliderGestureTest::SetUp();
    startOperation(9, "Level4 Appemdix");
    toTheOpening();
    ASSERT_TRUE(h().runUntil([&] { return shown(p(kOpening)); }, 60));
  }
  engine::Vec2 handle() { return ui().screenPoint(*slider(kOpening).handleRect); }
  engine::Vec2 towardsTheEnd() { return handle() + (farEnd(kOpening) - handle()) * 0.5f; }
};

TEST_F(OpeningTest, APressFromBeforeTheOfferOrASecondFingerMovesNothingAndAPauseMidDragLeavesItToFinish) {
  engine::Slider& s = slider(kOpening);
  // Taken, then the task offered again (as a tray press does): that press moves it no more.
  ui().press(handle());
  Gestures::offer(world());
  ui().moveTo(towardsTheEnd(), 8);
  ui().release();
  EXPECT_EQ(s.value(), 0) << "a press from before the offer";
  // A second finger on the handle while the first rests elsewhere.
  ui().press(p("Patient"));
  ui().setPointerId(1);
  ui().press(handle());
  ui().moveTo(towardsTheEnd(), 8);
  ui().release();
  ui().setPointerId(0);
  ui().release();
  EXPECT_EQ(s.value(), 0) << "two fingers make one gesture";
  // Halfway, then the pause: the handle waits there and a new drag finishes.
  ui().press(handle());
  ui().moveTo(towardsTheEnd(), 8);
  const float half = s.value();
  EXPECT_GT(half, 1);
  back();
  h().seconds(0.3);
  ui().release();
  ui().tap("**/PauseMenu(Clone)/Panel/Resume");
  h().seconds(0.3);
  EXPECT_EQ(s.value(), half);
  ui().slide(p(kOpening), 4);
  EXPECT_TRUE(h().runUntil([&] { return panel().taskState == Step::Scissors; }, 60));
}

TEST_F(OpeningTest, SteadyHandTakesTheHandleFromFurtherAlongTheTrack) {
  engine::Slider& s = slider(kOpening);
  // Just past the Drag reach from the handle's centre, along the track.
  const float unit = ui().ui().referenceScale();
  const engine::Vec2 along = farEnd(kOpening) - handle();
  const engine::Vec2 dir = along * (1.0f / std::sqrt(along.x * along.x + along.y * along.y));
  const engine::Vec2 near = handle() + dir * (SliderGesture::kHandleReach * 1.2f * unit);
  for (ControlScheme scheme : {ControlScheme::Drag, ControlScheme::SteadyHand}) {
    UserPrefs::accelerometerFactor = static_cast<int>(scheme);
    h().frame();
    ui().press(near);
    h().frame();
    EXPECT_EQ(s.dragging(), scheme == ControlScheme::SteadyHand) << controlscheme::label(scheme);
    ui().release();
    h().frame();
  }
}

}  // namespace
