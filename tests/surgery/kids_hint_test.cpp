// The hint over an incision target in Kids mode stays up until its step is done: a contact that
// does nothing (the wrong instrument, or the right one in another step) leaves it, where in the
// other modes every contact puts it away.
#include "SurgeryFixture.h"
#include "core/Constants.h"
#include "surgery/CollisionDetaction.h"

namespace surgerytest {
namespace {

class KidsHintTest : public SurgeryTest {
 protected:
  void TearDown() override {
    Constants::GameMode = GAME_MODE::NORMAL;
    SurgeryTest::TearDown();
  }
};

TEST_F(KidsHintTest, AContactThatDoesNothingKeepsTheHintOnlyInKidsMode) {
  struct Row {
    GAME_MODE mode;
    bool hintStays;
  };
  for (const Row r : {Row{GAME_MODE::KIDS, true}, Row{GAME_MODE::NORMAL, false}, Row{GAME_MODE::FUN, false}}) {
    SCOPED_TRACE(static_cast<int>(r.mode));
    Constants::GameMode = r.mode;
    SceneObject& target = element("Target", 640, 360, nullptr, 100);
    auto& hit = target.addComponent<CollisionDetaction>();
    SceneObject& hint = element("Hint", 640, 360, nullptr, 10);
    hit.Tutorial.reset(&hint);
    SceneObject& scissors = world().createObject("Scissors", &canvas);
    hit.onContactBegin2D(scissors);  // the cutting step: the scissors do nothing here
    EXPECT_EQ(hint.activeSelf(), r.hintStays);
    EXPECT_TRUE(target.activeSelf());
    world().destroy(&target);
    world().destroy(&hint);
    world().destroy(&scissors);
    h().frame();
  }
}

}  // namespace
}  // namespace surgerytest
