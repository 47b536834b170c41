// Scheduled calls by method name and routines: ordering, cancel, lifetime rules.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Runs named calls and coroutines on a component and checks when they fire, in what order and what
// ends them. The fixture installs a method invoker that records a requested name in the
// component's calls instead of running a real method, so scheduling can be tested without
// registered methods. run() then advances the world in frames of a sixtieth of a second. The
// invoker and the method finder belong to the World class, not to one instance, so each test has
// to reset them when it ends.
struct Target : Component {
  std::vector<std::string> calls;
  std::function<void(Target&)> onCall;  // runs after each call is recorded
};

class ScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.createScene("S");
    // A stand-in for the registry: methods are the names themselves.
    World::setMethodInvoker([](Component& c, std::string_view m) {
      auto* t = dynamic_cast<Target*>(&c);
      // False tells the world that the component has no such method.
      if (!t) return false;
      t->calls.emplace_back(m);
      if (t->onCall) t->onCall(*t);
      return true;
    });
    obj = &world.createObject("O");
    target = &obj->addComponent<Target>();
  }
  void TearDown() override {
    World::setMethodInvoker({});
    World::setMethodFinder({});
  }
  void run(float seconds) {
    // Rounded to whole frames: 1.05 s becomes 63 ticks and 0.1 s becomes 6.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.tick(1.0f / 60);
  }
  World world;
  SceneObject* obj = nullptr;
  Target* target = nullptr;
};

TEST_F(ScheduleTest, CallsByNameInDueOrderAndCancels) {
  // Scheduled first but due last, so the order of registration cannot pass for the due order.
  target->schedule("Late", 0.5f);
  target->schedule("Early", 0.2f);
  target->schedule("Cancelled", 0.3f);
  EXPECT_TRUE(target->isScheduled("Cancelled"));
  target->cancelScheduled("Cancelled");
  EXPECT_FALSE(target->isScheduled("Cancelled"));
  run(1);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Early", "Late"}));
  EXPECT_FALSE(target->isScheduled());
}

TEST_F(ScheduleTest, RepeatingCallsKeepGoingWhileHiddenAndEndWithTheComponent) {
  target->scheduleRepeating("Tick", 0.1f, 0.25f);
  obj->setActive(false);
  target->setEnabled(false);
  run(1.05f);
  // The fifth run would be due at 1.1 s, after the last tick.
  EXPECT_EQ(target->calls.size(), 4u);  // 0.1, 0.35, 0.6, 0.85
  // From the next tick on, target points at a destroyed component and must not be read. The rest
  // of the test only shows that the world keeps running without it.
  world.destroy(target);
  world.tick(1.0f / 60);
  auto before = world.time().time;
  run(1);
  EXPECT_GT(world.time().time, before);
}

TEST_F(ScheduleTest, RepeatingCallsFasterThanTheFrameKeepExactTimeInDueOrder) {
  target->scheduleRepeating("Fast", 0.004f, 0.004f);
  target->schedule("Once", 0.01f);
  world.tick(1.0f / 60);  // t = 0.0167: due 0.004, 0.008, 0.01 (once), 0.012, 0.016
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Fast", "Fast", "Once", "Fast", "Fast"}));
  target->cancelScheduled("Fast");
  target->calls.clear();

  target->scheduleRepeating("Tick", 0.01f, 0.01f);
  run(1);
  EXPECT_EQ(target->calls.size(), 100u);  // not one per frame (60), and no drift over the second
}

TEST_F(ScheduleTest, ACallThatCancelsItselfStopsTheRunsStillDueThisFrame) {
  target->onCall = [](Target& t) {
    // Cancels from inside the fifth call, while further runs of the same frame are already due.
    if (t.calls.size() == 5) t.cancelScheduled("Step");
  };
  target->scheduleRepeating("Step", 0, 0.001f);  // about 17 due in the first frame
  run(0.5f);
  EXPECT_EQ(target->calls.size(), 5u);
  EXPECT_FALSE(target->isScheduled());
}

TEST_F(ScheduleTest, AStallRunsARepeatingCallAtMostAHundredTimesThenKeepsTheRhythmFromNow) {
  ScopedLogCapture log;
  target->scheduleRepeating("Tick", 0, 0.01f);
  world.setTimeScale(30);
  world.tick(1.0f / 3);  // 10 s of game time in one frame: 1001 runs due
  EXPECT_EQ(target->calls.size(), 100u);
  EXPECT_TRUE(log->contains("repeating call 'Tick' on Target fell behind"));
  world.setTimeScale(1);
  run(1);  // the backlog is gone: a normal second follows
  // The 100 runs of the stall plus 100 for one second at 0.01 s; one more or less is allowed at
  // the edges.
  EXPECT_NEAR(static_cast<double>(target->calls.size()), 200.0, 1.0);
}

TEST_F(ScheduleTest, UnknownMethodsAndBadIntervalsAreRefusedWhenScheduled) {
  ScopedLogCapture log;
  // With a finder set, names are checked at scheduling time. The tests that set none can schedule
  // any name.
  World::setMethodFinder([](const Component&, std::string_view m) { return m != "Nope"; });
  target->schedule("Nope", 0.1f);
  target->scheduleRepeating("Nope", 0.1f, 0.5f);
  EXPECT_EQ(log->count("cannot schedule 'Nope': Target has no registered method 'Nope'"), 2u);
  // NaN needs a row of its own, since every ordered comparison with it is false and a plain test
  // for zero or less would let it through.
  for (float interval : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()})
    target->scheduleRepeating("Tick", 0, interval);
  EXPECT_EQ(log->count("repeating call 'Tick' on Target needs an interval above 0"), 3u);
  EXPECT_FALSE(target->isScheduled());
  target->schedule("Known", 0.1f);
  run(0.5f);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Known"}));

  Target loose;  // in no world: warned and dropped, as a one-shot schedule is
  loose.scheduleRepeating("Tick", 0, 1);
  EXPECT_TRUE(log->contains("scheduleRepeating 'Tick' on Target outside a world is ignored"));
}

TEST_F(ScheduleTest, RoutinesStopWhenHiddenButNotWhenDisabled) {
  int steps = 0;
  // The counter is a parameter because parameters are kept in the coroutine frame, whereas a
  // capture stays in the lambda object and is lost with it.
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  RoutineId id = target->startRoutine(loop(steps));
  EXPECT_EQ(steps, 1);  // runs up to its first wait at once
  target->setEnabled(false);
  run(0.1f);
  // One step at the start and one for each of the six frames.
  EXPECT_EQ(steps, 7);
  EXPECT_TRUE(target->isRoutineRunning(id));
  obj->setActive(false);
  EXPECT_FALSE(target->isRoutineRunning(id));
  obj->setActive(true);
  run(0.1f);
  EXPECT_EQ(steps, 7);  // a hidden object's routines are gone for good
}

TEST_F(ScheduleTest, NestedRoutinesEndOfFrameAndAsyncWaits) {
  std::vector<std::string> order;
  auto op = std::make_shared<AsyncOperation>();
  auto inner = [](std::vector<std::string>& o) -> Routine {
    o.push_back("inner-start");
    co_await Wait(0.1f);
    o.push_back("inner-end");
  };
  auto outer = [&inner](std::vector<std::string>& o, std::shared_ptr<AsyncOperation> a) -> Routine {
    // The outer routine continues only after the inner one has finished.
    co_await inner(o);
    o.push_back("after-inner");
    co_await EndOfFrame();
    o.push_back("end-of-frame");
    co_await WaitFor(a);
    o.push_back("loaded");
  };
  target->startRoutine(outer(order, op));
  // Starting the outer routine runs straight into the inner one, up to its first wait.
  EXPECT_EQ(order, (std::vector<std::string>{"inner-start"}));
  run(0.2f);
  // The 12 frames cover the 0.1 s wait. The routine then stays at the operation, which nothing has
  // completed yet.
  EXPECT_EQ(order, (std::vector<std::string>{"inner-start", "inner-end", "after-inner", "end-of-frame"}));
  op->isDone = true;
  run(0.05f);
  EXPECT_EQ(order.back(), "loaded");
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(ScheduleTest, AFaultingRoutineEndsAndIsLogged) {
  ScopedLogCapture log;
  auto bad = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("broken step");
  };
  target->startRoutine(bad());
  run(0.1f);
  EXPECT_TRUE(log->contains("Exception in O/Target.routine: broken step"));
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(ScheduleTest, DestroyingTheObjectEndsItsRoutinesAndCalls) {
  int steps = 0;
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await Wait(0.05f);
    }
  };
  target->startRoutine(loop(steps));
  target->schedule("Never", 0.5f);
  world.destroy(obj);
  run(1);
  EXPECT_EQ(world.routineCount(), 0u);
  // The first step runs inside startRoutine. The bound leaves room for one more before the object
  // goes at the end of the frame.
  EXPECT_LE(steps, 2);
}

TEST(Random, UpperBoundExcludedAndSeedable) {
  Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 1000; ++i) {
    int v = a.range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawLow |= v == 3;
    sawHigh |= v == 5;
    // Equal seeds must give equal sequences, draw by draw.
    ASSERT_EQ(v, b.range(3, 6));
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed range returns its lower argument position, the first one: 5 for (5, 5)
  // and 7 for (7, 2).
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(7, 2), 7);
}

}  // namespace
