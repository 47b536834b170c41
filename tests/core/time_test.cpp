// Time scale applied to frame time, physics steps, scheduled calls and routines.
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Counter : Component {
  int fixed = 0, frames = 0;
  void fixedUpdate() override { ++fixed; }
  void update() override { ++frames; }
};

struct Clock : Component {
  std::vector<double> calls;
  void mark() { calls.push_back(world()->time().time); }
};

struct TimeCase {
  float scale;
  int expectedSteps;  // physics steps in 1 s of unscaled time at 60 fps
  bool callFired;     // a call scheduled 0.5 s ahead, after 1 s unscaled
};
// Names the case in test listings (else GoogleTest shows its bytes).
void PrintTo(const TimeCase& c, std::ostream* os) { *os << "scale" << c.scale; }

class TimeScaleTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeScaleTest, GovernsFrameTimePhysicsCallsAndRoutines) {
  const TimeCase tc = GetParam();
  World world;
  world.createScene("S");
  auto& obj = world.createObject("O");
  auto& counter = obj.addComponent<Counter>();
  auto& clock = obj.addComponent<Clock>();
  bool routineDone = false;
  auto wait = [](bool& done) -> Routine {
    co_await Wait(0.5f);
    done = true;
  };
  world.setTimeScale(tc.scale);
  world.tick(1.0f / 60);  // start
  clock.scheduleCall("mark", 0.5f, [&] { clock.mark(); });
  clock.startRoutine(wait(routineDone));
  for (int i = 0; i < 60; ++i) world.tick(1.0f / 60);
  EXPECT_NEAR(world.time().time, (61.0 / 60) * tc.scale, 1e-4);
  EXPECT_NEAR(world.time().unscaledTime, 61.0 / 60, 1e-4);
  EXPECT_NEAR(counter.fixed, tc.expectedSteps, 1);
  EXPECT_EQ(counter.frames, 61);
  EXPECT_EQ(!clock.calls.empty(), tc.callFired);
  EXPECT_EQ(routineDone, tc.callFired);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(TimeCase{0.0f, 0, false}, TimeCase{0.2f, 10, false},
                                           TimeCase{1.0f, 50, true}, TimeCase{3.0f, 152, true}));

TEST(Time, StallsAreClampedAndPhysicsBacklogDropped) {
  World world;
  world.createScene("S");
  auto& c = world.createObject("O").addComponent<Counter>();
  world.tick(0.0f);
  world.tick(10.0f);  // a long stall
  EXPECT_LE(world.time().deltaTime, Time::kMaxFrame + 1e-6f);
  EXPECT_LE(c.fixed, 17);
}

}  // namespace
