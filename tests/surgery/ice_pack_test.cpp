// The ice pack in the three burn operations, used as a player uses any instrument: a dab is a
// press of its own on the marked patch (the pack slid onto it with the finger down is none); a tap
// on the pack where it lies dabs what is under it and leaves the pack where it is.
#include "WalkthroughFixture.h"
#include "engine/ui/UiSystem.h"
#include "surgery/TriggerAfterHits.h"

namespace {

struct IceLevel {
  int level;
  const char* root;
  int dabs;  // dabs a patch takes
};

class IcePack : public WalkthroughTest, public ::testing::WithParamInterface<IceLevel> {
 protected:
  std::string p(const std::string& rest) const { return std::string("**/") + GetParam().root + "(Clone)/" + rest; }
  TriggerAfterHits& patch() { return *h().require(p("Surgery/Areas/Ice/S1")).getComponent<TriggerAfterHits>(); }
};

TEST_P(IcePack, SlidOntoThePatchItDabsNothingAndTappedItStaysWhereItLies) {
  startFromSelection(GetParam().level);
  ui().tap(p("Surgery/Tray/Ice"));
  h().seconds(0.7);
  engine::SceneObject& pack = h().require(p("Instruments/Ice"));
  const engine::Vec2 on = ui().screenPoint(p("Surgery/Areas/Ice/S1"));
  const float unit = ui().ui().referenceScale();
  TriggerAfterHits& s1 = patch();

  // Down beside the patch, then onto it without lifting: no dab.
  ui().press(on + engine::Vec2{-160 * unit, 0});
  ui().moveTo(on, 10);
  ui().moveTo(on + engine::Vec2{10 * unit, 5 * unit}, 4);
  EXPECT_EQ(heard("audio/ice"), 0) << "the pack slid onto the patch";
  EXPECT_EQ(s1.totalHits, s1.noOfHits);
  ui().release();
  h().frame();

  // Tapped where it lies (over the patch): each tap dabs, and the pack does not wander off.
  const engine::Vec2 rest = ui().screenPoint(pack);
  for (int i = 1; i <= GetParam().dabs; ++i) {
    ui().tap(ui().screenPoint(pack));
    EXPECT_EQ(heard("audio/ice"), i);
  }
  EXPECT_NEAR(ui().screenPoint(pack).x, rest.x, 1.0f);
  EXPECT_NEAR(ui().screenPoint(pack).y, rest.y, 1.0f);
  EXPECT_TRUE(s1.isDone);
  EXPECT_TRUE(shown(p("Surgery/Areas/Ice/S2"))) << "the next patch is offered";
}

INSTANTIATE_TEST_SUITE_P(EveryBurn, IcePack,
                         ::testing::Values(IceLevel{4, "Level3", 2}, IceLevel{7, "Level3 - Leg Burn", 3},
                                           IceLevel{11, "Level3 - Back Burn", 4}),
                         [](const auto& burn) { return "Level" + std::to_string(burn.param.level); });

}  // namespace
