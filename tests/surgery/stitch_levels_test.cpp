// The needle in every operation that stitches, by touch: a point keeps the one stitch it was given,
// so taking the needle back to a point it has left (S1, S2, S1, S2) stitches nothing twice, the
// next point stays offered and the wound closes only when every point has its stitch.
#include "IncisionLevelFixture.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/StitchingWound.h"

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
  void stitch(int i) {
    ui().drag({ui().screenPoint(needle()), ui().screenPoint(point(i))});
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

INSTANTIATE_TEST_SUITE_P(EveryStitchedWound, StitchLevels, ::testing::ValuesIn(kStitchLevels),
                         [](const auto& wound) { return "Level" + std::to_string(wound.param.level); });

}  // namespace
