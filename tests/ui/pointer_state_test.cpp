// Pointer state read by components (the finger an instrument follows), fed by the test driver's
// raw pointer events like the host's.
#include "UiFixture.h"

namespace uitest {
namespace {

// What a following instrument sees each frame.
struct Watcher : Component {
  std::vector<PointerState> seen;
  void update() override { seen.push_back(world()->input().primaryPointer()); }
};

struct Expect {
  int id;
  Vec2 at;
  bool held, wentDown, wentUp;
};

void check(const std::vector<PointerState>& seen, const std::vector<Expect>& want) {
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_TRUE(seen[i].seen);
    EXPECT_EQ(seen[i].id, want[i].id);
    EXPECT_FLOAT_EQ(seen[i].position.x, want[i].at.x);
    EXPECT_FLOAT_EQ(seen[i].position.y, want[i].at.y);
    EXPECT_EQ(seen[i].held, want[i].held);
    EXPECT_EQ(seen[i].wentDown, want[i].wentDown);
    EXPECT_EQ(seen[i].wentUp, want[i].wentUp);
  }
}

class PointerStateTest : public UiTest {
 protected:
  PointerStateTest() : watcher(h.world().createObject("Watcher").addComponent<Watcher>()) {
    h.frame();
    EXPECT_FALSE(watcher.seen.back().seen);  // no input yet
    watcher.seen.clear();
  }
  Watcher& watcher;
};

TEST_F(PointerStateTest, APressIsHeldWhileItMovesAndRestsWhereItWasLifted) {
  drv.press(Vec2{100, 200});
  drv.moveTo({150, 220});
  drv.release({160, 230});
  h.frame();
  check(watcher.seen, {{0, {100, 200}, true, true, false},
                       {0, {150, 220}, true, false, false},
                       {0, {160, 230}, false, false, true},
                       {0, {160, 230}, false, false, false}});
  const Input& in = h.world().input();
  ASSERT_NE(in.pointer(0), nullptr);  // the last one seen stays readable
  EXPECT_EQ(in.pointer(3), nullptr);
  EXPECT_FALSE(in.anyPointerHeld());
}

TEST_F(PointerStateTest, TheFingerHeldLongestLeadsAndACancelEndsItsPress) {
  engine::testing::UiDriver second(h, 1), mouse(h, -1);
  drv.press(Vec2{100, 100});
  second.press(Vec2{500, 500});
  mouse.moveTo({900, 600});  // hovering does not take over a held finger
  drv.release();
  second.cancel();
  check(watcher.seen, {{0, {100, 100}, true, true, false},
                       {0, {100, 100}, true, false, false},
                       {0, {100, 100}, true, false, false},
                       {1, {500, 500}, true, false, false},
                       {1, {500, 500}, false, false, true}});
  EXPECT_TRUE(watcher.seen.back().cancelled);

  // A tap whose press and release arrive within one frame is seen as both.
  watcher.seen.clear();
  h.world().input().pushPointer({0, PointerPhase::Down, {300, 300}});
  h.world().input().pushPointer({0, PointerPhase::Up, {300, 300}});
  h.frame();
  check(watcher.seen, {{0, {300, 300}, false, true, true}});
}

}  // namespace
}  // namespace uitest
