// The scalpel in the three operations that cut, used by touch: one stroke that brings the scalpel
// to the start mark and slides on along the dotted line makes the cut, drawn behind the blade as it
// goes, and the cut is done when the finger reaches the line's drawn end, wherever on the scalpel
// the finger took it. A press elsewhere on the line does not jump the blade there. Straying off
// the line stops the blade with a steadying message and one slip; a new press goes on from there.
// Steady hand widens the line's band; under Tap to place a tap on the line's end cuts to it.
#include "IncisionLevelFixture.h"
#include "core/ControlScheme.h"
#include "core/Slips.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "surgery/ScalpelSlider.h"

namespace {

using engine::Vec2;

struct CutLevel {
  int level;
  const char* root;
};

class ScalpelTest : public IncisionLevelTest {
 protected:
  void start(const CutLevel& level) {
    startOperation(level.level, level.root);
    pick("Scalpel");
  }
  ScalpelSlider& scalpel() { return *h().require(p("Surgery")).getComponent<ScalpelSlider>(); }
  engine::Slider& blade() { return *scalpel().SclaperSlider; }
  engine::Image& cut() { return *h().require(p("Wound/Cut"), true).getComponent<engine::Image>(); }
  // A point of the dotted line on screen, `t` of the way from its start mark to its end mark, `off`
  // reference pixels to the side.
  Vec2 line(float t, float off = 0) {
    engine::SceneObject& area = *blade().slideArea();
    const engine::Rect r = area.localRect();
    return engine::ui::screenMatrix(area).apply(Vec2{r.x + t * r.w, r.center().y + off});
  }
  Vec2 beside(Vec2 at, float dx, float dy) {
    const float unit = ui().ui().referenceScale();
    return at + Vec2{dx * unit, dy * unit};
  }
  bool cutDone() { return panel().tasks[0].taskEnd; }
  // The scalpel taken to the start mark, ready to cut.
  void onTheLine() {
    take("Scalpel", "Surgery/Areas/Scalpel/Target");
    ASSERT_TRUE(shown(p("Surgery/Areas/ScalpelCut")));
  }
};

class ScalpelStroke : public ScalpelTest, public ::testing::WithParamInterface<CutLevel> {
 protected:
  void start() { ScalpelTest::start(GetParam()); }
};

TEST_P(ScalpelStroke, OneStrokeToTheStartMarkAndOnAlongTheLineCutsAsTheBladeGoes) {
  start();
  const Vec2 mark = ui().screenPoint(p("Surgery/Areas/Scalpel/Target"));
  ui().press(beside(mark, -60, 120));  // on the patient, away from the line
  ui().moveTo(mark, 10);
  ASSERT_TRUE(shown(p("Surgery/Areas/ScalpelCut"))) << "the scalpel is on the line";
  ui().moveTo(line(0.5f), 12);  // the same stroke, sliding on
  EXPECT_NEAR(blade().value(), 0.5f, 0.05f);
  ASSERT_TRUE(shown(p("Wound/Cut"))) << "the cut is drawn while the blade moves";
  const float half = cut().fillAmount;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  EXPECT_FALSE(cutDone());
  ui().moveTo(line(0.8f, 20), 6);  // a little off the line, still cutting
  EXPECT_GT(cut().fillAmount, half);
  ui().moveTo(line(1), 6);
  EXPECT_TRUE(cutDone()) << "done when the finger reaches the end mark, before it lifts";
  EXPECT_FLOAT_EQ(cut().fillAmount, 1);
  EXPECT_FALSE(shown(p("Wound/Line")));
  ui().release();
  h().frame();
  EXPECT_EQ(panel().taskState, CuttingPanelManager::States::CuttOpening);
}

TEST_P(ScalpelStroke, TakenAnywhereOnTheBladeItFollowsTheFingerAndAPressAheadOnTheLineDoesNotJumpIt) {
  start();
  take("Scalpel", "Surgery/Areas/Scalpel/Target");
  ASSERT_TRUE(shown(p("Surgery/Areas/ScalpelCut")));
  // Taken a little above and ahead of its tip, the blade comes to where the finger is along the
  // line, not that far behind it.
  ui().press(beside(line(0), 30, 25));
  ui().moveTo(line(0.5f, 25), 10);
  EXPECT_NEAR(blade().value(), 0.5f, 0.03f);
  ui().release();
  ui().tap(line(1));
  EXPECT_NEAR(blade().value(), 0.5f, 0.03f) << "moved by sliding, not by a press ahead of it";
  EXPECT_FALSE(cutDone());
  ui().press(beside(line(0.5f), 30, 25));
  ui().moveTo(line(1, 25), 8);
  EXPECT_TRUE(cutDone()) << "done with the finger at the end mark";
  ui().release();
}

TEST_P(ScalpelStroke, StrayingOffTheLineStopsTheBladeWithAMessageAndOneSlipAndANewPressGoesOn) {
  start();
  onTheLine();
  const std::string task = message();
  const int slips = Slips::count();
  ui().press(line(0));
  ui().moveTo(line(0.4f), 8);
  ui().moveTo(line(0.5f, 140), 8);  // the hand slips away from the line
  const float stoppedAt = blade().value();
  EXPECT_GT(stoppedAt, 0.35f);
  EXPECT_LT(stoppedAt, 0.5f);
  EXPECT_EQ(message(), ScalpelSlider::kSteadyMessage);
  EXPECT_EQ(heard("audio/blade_stop"), 1);
  ui().moveTo(line(0.9f), 8);  // back on the line in the same press: the blade stays stopped
  ui().moveTo(line(0.95f, 140), 4);
  ui().release();
  h().frame();
  EXPECT_FLOAT_EQ(blade().value(), stoppedAt);
  EXPECT_EQ(Slips::count(), slips + 1) << "one slip for one leaving";
  EXPECT_TRUE(shown(p("Wound/Cut"))) << "the cut made so far stays";
  EXPECT_GT(cut().fillAmount, 0.3f);

  // A lost focus mid-stroke lets the blade go without a slip.
  ui().press(line(stoppedAt));
  EXPECT_EQ(message(), task) << "taking the blade again brings the task's message back";
  ui().moveTo(line(0.7f), 6);
  ui().cancel();
  h().frame();
  EXPECT_EQ(Slips::count(), slips + 1);
  EXPECT_NEAR(blade().value(), 0.7f, 0.03f);

  // A second finger on the line moves nothing while the first rests.
  ui().setPointerId(0);
  ui().press(beside(line(0), 0, -250));
  ui().setPointerId(1);
  ui().press(line(0.7f));
  ui().moveTo(line(0.9f), 6);
  ui().release();
  ui().setPointerId(0);
  ui().release();
  EXPECT_NEAR(blade().value(), 0.7f, 0.03f) << "two fingers make one gesture";

  ui().press(line(0.7f));
  ui().moveTo(line(1), 6);
  EXPECT_TRUE(cutDone()) << "a new press on the blade goes on to the end";
  ui().release();
  EXPECT_EQ(Slips::count(), slips + 1);
}

TEST_P(ScalpelStroke, UnderTapToPlaceATapOnTheLinesEndCutsToItAsTheBladeRuns) {
  UserPrefs::accelerometerFactor = static_cast<int>(ControlScheme::TapToPlace);
  start();
  onTheLine();
  ui().tap(line(1));
  EXPECT_FALSE(cutDone()) << "the blade runs there, cutting as it goes";
  h().seconds(0.25);
  EXPECT_GT(cut().fillAmount, 0.2f);
  EXPECT_LT(cut().fillAmount, 1.0f);
  h().seconds(0.4);
  EXPECT_TRUE(cutDone());
  EXPECT_FLOAT_EQ(cut().fillAmount, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryCut, ScalpelStroke,
                         ::testing::Values(CutLevel{5, "RealScoliosis"}, CutLevel{9, "Level4 Appemdix"},
                                           CutLevel{10, "LevelKidney"}),
                         [](const auto& level) { return "Level" + std::to_string(level.param.level); });

// How far the finger may stray from the line before the blade stops: Steady hand's band is half
// again as wide, in the level's reference pixels, so alike on every screen.
struct BandCase {
  ControlScheme scheme;
  float off;
  bool stops;
  float width, height;
};
class ScalpelBand : public ScalpelTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ScalpelBand, TheBladeStopsOnlyPastTheSchemesBand) {
  const BandCase& c = GetParam();
  UserPrefs::accelerometerFactor = static_cast<int>(c.scheme);
  ui().setScreenSize({c.width, c.height});
  start(CutLevel{9, "Level4 Appemdix"});
  onTheLine();
  const int slips = Slips::count();
  ui().press(line(0));
  ui().moveTo(line(0.3f), 6);
  ui().moveTo(line(0.6f, c.off), 6);
  ui().moveTo(line(0.8f, c.off), 4);
  ui().release();
  EXPECT_EQ(Slips::count(), slips + (c.stops ? 1 : 0));
  if (c.stops) {
    EXPECT_LT(blade().value(), 0.6f);
  } else {
    EXPECT_NEAR(blade().value(), 0.8f, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, ScalpelBand,
                         ::testing::Values(BandCase{ControlScheme::Drag, 60, false, 1280, 720},
                                           BandCase{ControlScheme::Drag, 90, true, 1280, 720},
                                           BandCase{ControlScheme::SteadyHand, 90, false, 1280, 720},
                                           BandCase{ControlScheme::SteadyHand, 115, true, 1280, 720},
                                           BandCase{ControlScheme::Drag, 90, true, 2400, 1080},
                                           BandCase{ControlScheme::SteadyHand, 90, false, 2400, 1080}));

}  // namespace
