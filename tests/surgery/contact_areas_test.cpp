// Every kind of target an instrument is let go over, at four screen shapes: a wound placement
// point, a defibrillator pad's mark, the kidney dish and a retractor's place each take what is let
// go anywhere over their drawing (its middle and near two opposite corners), and a stitch point a
// stroke of the needle across the wound anywhere over its drawing, so a contact area never
// drifts from what the player sees.
#include "StitchStrokes.h"
#include "WalkthroughFixture.h"
#include "engine/ui/UiSystem.h"
#include "surgery/GlassToBePlaced.h"
#include "surgery/StitchingWound.h"

namespace {

using engine::Vec2;

enum class Target { WoundPoint, StitchPoint, Pad, KidneyDish, Retractor };
const char* const kTargetNames[] = {"WoundPoint", "StitchPoint", "Pad", "KidneyDish", "Retractor"};

struct Case {
  Target target;
  Vec2 screen;
  Vec2 spot;  // where over the drawn target the finger lets go: (0,0) lower left, (1,1) upper right
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << kTargetNames[static_cast<int>(c.target)] << " at " << c.screen.x << "x" << c.screen.y << ", spot " << c.spot.x
      << "," << c.spot.y;
}

class ContactAreaTest : public WalkthroughTest, public ::testing::WithParamInterface<Case> {
 protected:
  std::string p(const std::string& rest) const { return root_ + "/" + rest; }
  void start(int level, const std::string& root) {
    root_ = "**/" + root + "(Clone)";
    startFromSelection(level);
  }
  void pick(const std::string& slot) {
    ASSERT_TRUE(h().runUntil([&] { return shown(p(slot + "/Glow")); }, 60 * 3)) << slot;
    ui().tap(p(slot));
    h().seconds(0.7);
  }
  void sweep(const std::string& tool, const std::vector<std::string>& path) {
    pick("Surgery/Tray/" + tool);
    ui().press(p("Instruments/" + tool));
    for (auto& to : path) ui().moveTo(p(to), 20);
    ui().release();
    h().seconds(1.5);
  }
  // The finger from `from`, over `via` if given, let go at the case's spot of `target` as drawn.
  void letGoOver(const std::string& from, const std::string& target, const std::string& via = "") {
    const engine::Rect r = engine::ui::screenRect(h().require(p(target)));
    const Vec2 spot = GetParam().spot;
    ui().press(p(from));
    if (!via.empty()) ui().moveTo(p(via), 12);
    ui().moveTo(Vec2{r.x + r.w * spot.x, r.y + r.h * spot.y}, 12);
    ui().release();
    h().seconds(0.5);
  }
  // The needle drawn across the wound line of a stitch point, crossing it over the case's spot.
  void strokeOver(const std::string& needle, const std::string& target) {
    engine::SceneObject& point = h().require(p(target));
    const engine::Rect r = engine::ui::screenRect(point);
    const float k = point.getComponent<ItemToBePlacedStitching>()->line().side / ItemToBePlacedStitching::kStrokeSide;
    stitchtest::strokeAcross(ui(), h().require(p(needle)), point, (GetParam().spot.x - 0.5f) * r.w / k);
    h().seconds(0.5);
  }
  std::string root_;
};

TEST_P(ContactAreaTest, WhatIsLetGoAnywhereOverTheDrawnTargetIsTaken) {
  ui().setScreenSize(GetParam().screen);
  switch (GetParam().target) {
    case Target::WoundPoint:  // the tourniquet onto the leg
      start(1, "Level1");
      pick("Surgery/Tray/Tourniquet");
      letGoOver("Instruments/Tourniquet", "Surgery/Areas/Tourniquet/Point");
      EXPECT_TRUE(shown(p("Wound/Tourniquet")));
      break;
    case Target::StitchPoint:
      start(3, "Level1 Forearm Surgery");
      sweep("Cotton", {"Surgery/Areas/Cotton/P1", "Surgery/Areas/Cotton/P5"});
      sweep("Syringe", {"Surgery/Areas/Syringe/Point"});
      pick("Surgery/Tray/Needle");
      strokeOver("Surgery/Areas/Needle/**/Needle", "Surgery/Areas/Needle/S1");
      EXPECT_EQ(StitchingWound::countStitch, 1);
      break;
    case Target::Pad: {
      root_ = "**/LevelCardicArrest(Clone)";
      startFromSelection(8);
      h().seconds(3);
      chargeTheDefibrillator();
      ASSERT_TRUE(shown(p("Phases/Pads")));
      letGoOver("Phases/Pads/Tray/PadRight", "Phases/Pads/Chest/PadRight");
      EXPECT_TRUE(shown(p("Phases/Pads/Chest/PadRight/PadRight")));
      break;
    }
    case Target::KidneyDish:
    case Target::Retractor: {
      const bool kidney = GetParam().target == Target::KidneyDish;
      start(kidney ? 10 : 9, kidney ? "LevelKidney" : "Level4 Appemdix");
      pick("Surgery/Tray/Scalpel");
      ui().drag(p("Instruments/Scalpel"), p("Surgery/Areas/Scalpel/Target"));
      h().seconds(0.3);
      ui().slide(p("Surgery/Areas/ScalpelCut"), 1);
      h().seconds(0.8);
      pick("Surgery/Tray/Retractor");
      if (!kidney) {
        letGoOver("Instruments/Retractor", "Surgery/Areas/Retract/Target");
        EXPECT_TRUE(shown(p("Wound/Retractor1")));
        break;
      }
      ui().drag(p("Instruments/Retractor"), p("Surgery/Areas/Retract/Target"));
      h().seconds(0.3);
      ui().drag(p("Instruments/Retractor1"), p("Surgery/Areas/Retract/Target1"));
      h().seconds(0.3);
      ui().slide(p("Surgery/Areas/Opening"), 4);
      h().seconds(0.2);
      ASSERT_TRUE(h().runUntil([&] { return shown(p("Stones")); }, 60));
      pick("Stones/Tray/Forceps");
      letGoOver("Instruments/Forceps", "Stones/Area/Dish", "Stones/Area/Stone3");
      EXPECT_EQ(GlassToBePlaced::GlassesPaced, 1);
      EXPECT_TRUE(engine::ui::screenRect(h().require(p("Stones/Area/Dish")))
                      .contains(ui().screenPoint(p("Stones/Area/Dish/**/Stone3"))))
          << "it lies in the dish as drawn";
      break;
    }
  }
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (Target t : {Target::WoundPoint, Target::StitchPoint, Target::Pad, Target::KidneyDish, Target::Retractor})
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}, Vec2{320, 240}})
      for (Vec2 spot : {Vec2{0.5f, 0.5f}, Vec2{0.2f, 0.2f}, Vec2{0.8f, 0.8f}}) out.push_back({t, screen, spot});
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& c) {
  const auto n = [](float v) { return std::to_string(static_cast<int>(v * 10)); };
  return std::string(kTargetNames[static_cast<int>(c.param.target)]) + "At" +
         std::to_string(static_cast<int>(c.param.screen.x)) + "x" + std::to_string(static_cast<int>(c.param.screen.y)) +
         "Spot" + n(c.param.spot.x) + n(c.param.spot.y);
}

INSTANTIATE_TEST_SUITE_P(Targets, ContactAreaTest, ::testing::ValuesIn(cases()), caseName);

}  // namespace
