// The tray slot of the current incision task tapped again mid-task, as a player looking for the
// second retractor (or rod) does: what is already placed stays placed, the first instrument does
// not come back to take the second one's mark, and the task still finishes.
#include "IncisionLevelFixture.h"
#include "engine/ui/UiSystem.h"

namespace {

using Step = CuttingPanelManager::States;

struct RetractorLevel {
  int level;
  const char* root;
};

class RetractorsAgain : public IncisionLevelTest, public ::testing::WithParamInterface<RetractorLevel> {};

TEST_P(RetractorsAgain, TheSlotTappedAgainAfterTheFirstRetractorLeavesItInPlace) {
  startOperation(GetParam().level, GetParam().root);
  cut();
  pick("Retractor");
  take("Retractor", "Surgery/Areas/Retract/Target");
  ASSERT_TRUE(shown(p("Wound/Retractor1")));
  pick("Retractor");  // again, while the second one is to be placed
  EXPECT_FALSE(shown(p("Instruments/Retractor"))) << "the first retractor stays where it was laid";
  EXPECT_TRUE(shown(p("Instruments/Retractor1")));
  EXPECT_TRUE(shown(p("Wound/Retractor1")));
  take("Retractor1", "Surgery/Areas/Retract/Target1");
  EXPECT_TRUE(shown(p("Surgery/Areas/Opening"))) << "the second retractor took its own mark";
  CuttingPanelManager& cut = panel();  // the kidney's panel closes with the opening
  slide("Surgery/Areas/Opening", 4);
  EXPECT_TRUE(h().runUntil([&] { return cut.taskNumber == 2; }, 60)) << "the opening's task ended";
}

INSTANTIATE_TEST_SUITE_P(EveryRetractor, RetractorsAgain,
                         ::testing::Values(RetractorLevel{5, "RealScoliosis"}, RetractorLevel{9, "Level4 Appemdix"},
                                           RetractorLevel{10, "LevelKidney"}),
                         [](const auto& level) { return "Level" + std::to_string(level.param.level); });

TEST_F(IncisionLevelTest, TheRodSlotTappedAgainAfterTheFirstRodLeavesItInPlace) {
  startOperation(5, "RealScoliosis");
  cutAndOpen();
  ASSERT_TRUE(h().runUntil([&] { return panel().taskState == Step::Scissors; }, 60));
  panel().EndTask();  // the holes drilled
  h().seconds(0.7);
  pick("Rod");
  take("Rod", "Surgery/Areas/Rods/Target");
  ASSERT_TRUE(shown(p("Wound/rod1")));
  pick("Rod");
  EXPECT_FALSE(shown(p("Instruments/Rod")));
  take("Rod1", "Surgery/Areas/Rods/Target1");
  EXPECT_TRUE(shown(p("Wound/rod2")));
  EXPECT_TRUE(h().runUntil([&] { return panel().taskNumber == 4; }, 10)) << "the rods' task ended";
}

// The second of a pair, brought out when the first takes its mark, shows whole and apart from the
// first (not stacked on it where the finger was lifted); the player brings it to its own mark.
struct SecondOfPair {
  int level;
  const char* root;
  float width, height;
};

class SecondOfAPair : public IncisionLevelTest, public ::testing::WithParamInterface<SecondOfPair> {
 protected:
  // The first taken to its mark (which goes with it), then the second looked at.
  void expectApartAndWhole(const std::string& first, const std::string& firstMark, const std::string& second) {
    SCOPED_TRACE(second);
    const engine::Rect mark = engine::ui::screenRect(h().require(p(firstMark)));
    take(first, firstMark);
    ASSERT_TRUE(shown(p("Instruments/" + second)));
    h().seconds(0.3);
    const engine::Rect r = engine::ui::screenRect(h().require(p("Instruments/" + second)));
    EXPECT_FALSE(r.overlaps(mark)) << "it is not stacked on the first one's mark";
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.xMax(), GetParam().width);
    EXPECT_LE(r.yMax(), GetParam().height);
  }
};

TEST_P(SecondOfAPair, TheSecondRetractorShowsApartFromTheFirstAndTakesItsOwnMark) {
  ui().setScreenSize({GetParam().width, GetParam().height});
  startOperation(GetParam().level, GetParam().root);
  cut();
  pick("Retractor");
  expectApartAndWhole("Retractor", "Surgery/Areas/Retract/Target", "Retractor1");
  take("Retractor1", "Surgery/Areas/Retract/Target1");
  EXPECT_TRUE(shown(p("Surgery/Areas/Opening"))) << "the second retractor took its own mark";
  if (GetParam().level != 5) return;
  slide("Surgery/Areas/Opening", 4);
  ASSERT_TRUE(h().runUntil([&] { return panel().taskState == Step::Scissors; }, 60));
  panel().EndTask();  // the holes drilled
  h().seconds(0.7);
  pick("Rod");
  expectApartAndWhole("Rod", "Surgery/Areas/Rods/Target", "Rod1");
  take("Rod1", "Surgery/Areas/Rods/Target1");
  EXPECT_TRUE(h().runUntil([&] { return panel().taskNumber == 4; }, 10)) << "the rods' task ended";
}

INSTANTIATE_TEST_SUITE_P(EveryPair, SecondOfAPair,
                         ::testing::Values(SecondOfPair{5, "RealScoliosis", 1280, 720},
                                           SecondOfPair{5, "RealScoliosis", 2400, 1080},
                                           SecondOfPair{5, "RealScoliosis", 1024, 768},
                                           SecondOfPair{9, "Level4 Appemdix", 1280, 720},
                                           SecondOfPair{10, "LevelKidney", 1024, 768}),
                         [](const auto& c) {
                           return "Level" + std::to_string(c.param.level) + "At" + std::to_string(int(c.param.width)) +
                                  "x" + std::to_string(int(c.param.height));
                         });

}  // namespace
