// The scalpel in the three operations that cut, used by touch: one stroke that brings the scalpel
// to the start mark and slides on along the dotted line makes the cut, drawn behind the blade as it
// goes, and the cut is done when the finger reaches the line's drawn end, wherever on the scalpel
// the finger took it. A press elsewhere on the line does not jump the blade there.
#include "IncisionLevelFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "surgery/ScalpelSlider.h"

namespace {

using engine::Vec2;

struct CutLevel {
  int level;
  const char* root;
};

class ScalpelStroke : public IncisionLevelTest, public ::testing::WithParamInterface<CutLevel> {
 protected:
  void start() {
    startOperation(GetParam().level, GetParam().root);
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

INSTANTIATE_TEST_SUITE_P(EveryCut, ScalpelStroke,
                         ::testing::Values(CutLevel{5, "RealScoliosis"}, CutLevel{9, "Level4 Appemdix"},
                                           CutLevel{10, "LevelKidney"}),
                         [](const auto& level) { return "Level" + std::to_string(level.param.level); });

}  // namespace
