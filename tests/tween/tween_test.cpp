// Tweens: end values of every easing, delays, loops, time scale, replacement, cancelling, and
// tweens whose object goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// Runs tweens on a hand-ticked World and compares the animated transform with values worked out on
// paper. A test makes rects through the fixture, starts tweens on them, advances a whole number of
// frames and reads the transform, the completion counters or the tween handle. Durations and
// delays are multiples of the frame step, which is why most checks can use exact equality. Without
// a named easing, the expected midpoints are those of a straight line.
constexpr float kFrame = 0.125f;  // exact in binary, so cycle ends fall on frames

// Googletest builds a new fixture for each test, so the world and its objects do not carry over
// from one test to the next.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { world.createScene("Main"); }
  SceneObject& rect(const char* name = "R") {
    SceneObject& o = world.createObject(name);
    o.transform().isRect = true;
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.tick(kFrame);
  }
  float x(const SceneObject& o) const { return o.transform().anchoredPosition.x; }
  World world;
};

TEST_F(TweenTest, EveryEasingEndsExactlyOnItsTarget) {
  // Relies on the easings being numbered from 0 without gaps. Each pass adds another object, also
  // named "R", to the same world.
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(easeName(e));
    // Exact equality, not a tolerance: a curve whose formula lands slightly off 0 or 1 would leave
    // an object just short of its target.
    EXPECT_EQ(easeValue(e, 0), 0.0f);
    EXPECT_EQ(easeValue(e, 1), 1.0f);
    SceneObject& o = rect();
    o.transform().anchoredPosition = {-30, 5};
    tween::moveAnchoredX(o, 400, 0.5f).setEase(e);
    frames(2);
    frames(2);
    EXPECT_EQ(x(o), 400.0f);
    EXPECT_EQ(o.transform().anchoredPosition.y, 5.0f);  // the other axis is left alone
  }
}

TEST_F(TweenTest, CurvesAreTweenysCurves) {
  EXPECT_NEAR(easeValue(Ease::OutSine, 0.5f), std::sin(3.14159265f / 4), 1e-5);
  EXPECT_NEAR(easeValue(Ease::InCubic, 0.5f), 0.125f, 1e-6);
  // The first half of the curve is a circle arc over doubled time: at 0.25 the doubled time is
  // 0.5, whose square is the 0.25 under the root.
  EXPECT_NEAR(easeValue(Ease::InOutCirc, 0.25f), (1 - std::sqrt(1 - 0.25f)) / 2, 1e-5);
  // The second half mirrors the first through the middle point, so values at 0.25 and 0.75 add up
  // to 1.
  EXPECT_NEAR(easeValue(Ease::InOutBounce, 0.75f), 1 - easeValue(Ease::InOutBounce, 0.25f), 1e-5);
  EXPECT_LT(easeValue(Ease::InBack, 0.2f), 0.0f);            // back overshoots below the start
  EXPECT_EQ(easeValue(static_cast<Ease>(999), 0.5f), 0.5f);  // unknown: linear
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenBegins) {
  SceneObject& o = rect();
  tween::moveAnchoredX(o, 100, 0.5f).setDelay(0.25f);
  frames(1);
  o.transform().anchoredPosition.x = 50;  // moved by something else during the delay
  frames(1);
  EXPECT_EQ(x(o), 50.0f);  // delay just over: not moved yet
  frames(2);
  EXPECT_EQ(x(o), 75.0f);  // halfway from 50
  frames(2);
  EXPECT_EQ(x(o), 100.0f);
  EXPECT_FALSE(tween::isTweening(o));
}

TEST_F(TweenTest, PingPongGoesThereAndBackForEachCycleAndEndsAtTheStart) {
  SceneObject& o = rect();
  int done = 0;
  // The count is in round trips: 2 trips of two 0.25 s legs make 1 s, the eight frames sampled
  // below.
  tween::moveAnchoredX(o, 100, 0.25f).setLoop(TweenLoop::PingPong, 2).setOnComplete([&] { ++done; });
  float seen[8];
  for (float& s : seen) {
    frames(1);
    s = x(o);
  }
  // A further second past the end, to show that the callback ran once and is not repeated.
  frames(8);
  const float expected[8] = {50, 100, 50, 0, 50, 100, 50, 0};  // there, back, there, back, rest
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seen[i], expected[i]) << "at " << (i + 1) * kFrame << " s";
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RepeatRestartsFromTheStartAndForeverNeverCompletes) {
  SceneObject& a = rect("A");
  SceneObject& b = rect("B");
  int doneA = 0, doneB = 0;
  tween::moveAnchoredX(a, 100, 0.5f).setLoop(TweenLoop::Repeat, 3).setOnComplete([&] { ++doneA; });
  tween::moveAnchoredX(b, 100, 0.5f).setLoop(TweenLoop::PingPong).setOnComplete([&] { ++doneB; });
  // One cycle lasts four frames, so the fifth is 0.125 s into the second cycle: a quarter of 0.5
  // s, giving 25.
  frames(5);
  EXPECT_EQ(x(a), 25.0f);  // second cycle, a quarter in
  frames(7);
  EXPECT_EQ(x(a), 100.0f);
  EXPECT_EQ(doneA, 1);
  // 250 s of ticking. With no count given to setLoop, the loop has no last cycle and its callback
  // never runs.
  for (int i = 0; i < 2000; ++i) world.tick(kFrame);
  EXPECT_TRUE(tween::isTweening(b));
  EXPECT_EQ(doneB, 0);
  EXPECT_GE(x(b), 0.0f);
  EXPECT_LE(x(b), 100.0f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensOnScaledTimeOnly) {
  SceneObject& a = rect("A");
  SceneObject& b = rect("B");
  tween::moveAnchoredX(a, 100, 0.5f).setDelay(0.125f);
  tween::moveAnchoredX(b, 100, 0.5f).setUnscaledTime();
  world.setTimeScale(0);
  frames(10);
  EXPECT_EQ(x(a), 0.0f);
  EXPECT_EQ(x(b), 100.0f);
  world.setTimeScale(2);
  frames(2);  // 0.5 s of game time: the delay, then half of the tween
  // Each frame is now worth 0.25 s. The delay uses 0.125 s of the first, and the rest of that
  // frame already counts towards the tween: 0.375 s of 0.5 s is three quarters, so 75.
  EXPECT_EQ(x(a), 75.0f);
}

TEST_F(TweenTest, ATweenOfADestroyedRectEndsSilently) {
  SceneObject& o = rect();
  int done = 0;
  Tween t = tween::scale(o, {2, 2, 1}, 0.5f).setOnComplete([&] { ++done; });
  // Still in its delay when the object is destroyed, so waiting tweens are covered as well as
  // running ones.
  tween::rotate(o, {0, 0, 90}, 0.5f).setDelay(1).setOnComplete([&] { ++done; });
  frames(1);
  world.destroy(&o);
  frames(8);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.isRunning());
  // Checks that both tweens were dropped from the system, not merely left idle.
  EXPECT_EQ(tween::system(world)->runningCount(), 0u);
  t.setDelay(3).setEase(Ease::OutBack).cancel();  // a stale handle does nothing

  // An object outside any world and a value that is not a number start nothing.
  SceneObject detached("Loose");
  EXPECT_FALSE(tween::moveLocal(detached, {1, 1, 1}, 1).isRunning());
  SceneObject& p = rect("P");
  EXPECT_FALSE(tween::moveAnchoredX(p, std::nanf(""), 1).isRunning());
}

TEST_F(TweenTest, CancelAllEndsRunningAndDelayedTweensWithoutCallbacks) {
  SceneObject& o = rect();
  SceneObject& other = rect("Other");
  int done = 0;
  tween::moveAnchoredX(o, 100, 0.5f).setOnComplete([&] { ++done; });
  tween::size(o, {10, 10}, 0.5f).setDelay(2).setOnComplete([&] { ++done; });
  tween::moveAnchoredX(other, 100, 0.5f);
  frames(2);
  tween::cancelAll(o);
  frames(20);
  EXPECT_EQ(done, 0);
  // Cancelling leaves the object where it was, halfway after two of four frames; it neither jumps
  // to the end nor returns to the start.
  EXPECT_EQ(x(o), 50.0f);
  EXPECT_EQ(x(other), 100.0f);
}

TEST_F(TweenTest, ANewTweenTakesOverTheSameAxesFromWhereTheObjectIs) {
  SceneObject& o = rect();
  tween::moveAnchoredX(o, 400, 0.5f);
  tween::moveAnchoredY(o, 80, 0.5f);  // other axis: runs alongside
  frames(2);
  tween::moveAnchoredX(o, 0, 0.5f);  // the tray slides back from halfway
  frames(2);
  // Taken over at 200, the new tween is halfway to 0 here. Had the old one kept writing x, it
  // would have reached 400 on this frame.
  EXPECT_EQ(x(o), 100.0f);
  EXPECT_EQ(o.transform().anchoredPosition.y, 80.0f);
  frames(2);
  EXPECT_EQ(x(o), 0.0f);

  // A tween queued behind a delay does not cut the running one before it begins (chaining).
  int firstDone = 0;
  tween::moveAnchoredX(o, 100, 0.5f).setOnComplete([&] { ++firstDone; });
  tween::moveAnchoredX(o, 0, 0.5f).setDelay(0.5f);
  frames(4);
  // The first tween's end and the second's delay both fall on the fourth frame, and the first must
  // still complete.
  EXPECT_EQ(firstDone, 1);
  frames(4);
  EXPECT_EQ(x(o), 0.0f);
}

TEST_F(TweenTest, EachPropertyReachesItsValue) {
  SceneObject& parent = rect("Parent");
  parent.transform().anchoredPosition = {100, 0};
  parent.transform().scale = {2, 2, 1};
  SceneObject& o = world.createObject("Child", &parent);
  o.transform().isRect = true;
  tween::moveWorld(o, {300, 40, 0}, 0.5f);
  tween::scale(o, {0.5f, 3, 1}, 0.5f);
  tween::size(o, {20, 30}, 0.5f);
  tween::rotate(o, {0, 0, -45}, 0.5f);
  frames(4);
  EXPECT_EQ(o.worldPosition(), (Vec3{300, 40, 0}));
  // The world target converted into the parent's space: (300 - 100) / 2 = 100 and 40 / 2 = 20.
  EXPECT_EQ(o.transform().anchoredPosition, (Vec2{100, 20}));
  EXPECT_EQ(o.transform().scale, (Vec3{0.5f, 3, 1}));
  EXPECT_EQ(o.transform().sizeDelta, (Vec2{20, 30}));
  // The angle stays as given, -45, and is not wrapped to 315.
  EXPECT_EQ(o.transform().eulerAngles.z, -45.0f);

  tween::moveLocal(o, {-10, 0, 5}, 0.5f).setFrom({10, 0, 5});
  frames(2);
  // Halfway from the given start of 10 to -10 is 0; starting from the object's current x of 100
  // would give 45.
  EXPECT_EQ(o.localPosition(), (Vec3{0, 0, 5}));
  tween::moveAnchored3D(o, {1, 2, 3}, 0.5f);
  frames(4);
  EXPECT_EQ(o.transform().anchoredPosition, (Vec2{1, 2}));
  // A rect's depth is kept in position.z, apart from the two anchored axes.
  EXPECT_EQ(o.transform().position.z, 3.0f);
}

// An empty component whose only use is to be destroyed before the callback tied to it is due.
struct Owner : Component {};

TEST_F(TweenTest, CallbacksChainTweensAndSkipAGoneOwnerOrAFault) {
  ScopedLogCapture log;
  SceneObject& o = rect();
  SceneObject& holder = rect("Holder");
  auto& owner = holder.addComponent<Owner>();
  int calls = 0;
  tween::moveAnchoredX(o, 100, 0.25f).setOnComplete([&] {
    ++calls;
    tween::moveAnchoredX(o, 0, 0.25f);  // started from the callback: moves from the next frame
  });
  tween::scale(o, {2, 2, 2}, 0.25f).setOnComplete([&] { ++calls; }, &owner);
  tween::size(o, {5, 5}, 0.25f).setOnComplete([] { throw std::runtime_error("bad callback"); });
  world.destroy(&holder);
  frames(2);
  // Only the move's callback counted: the scale's owner is gone, though the scaled object itself
  // still exists. The exception from the third callback is logged and does not escape the tick.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log->contains("bad callback"));
  EXPECT_EQ(x(o), 100.0f);
  frames(2);
  EXPECT_EQ(x(o), 0.0f);
}

TEST_F(TweenTest, TemplatesNameEasingsAndLoops) {
  registerTweenTypes();
  const EnumInfo* ease = types().findEnum("Ease");
  ASSERT_NE(ease, nullptr);
  EXPECT_EQ(ease->valueOf("OutSine"), static_cast<int>(Ease::OutSine));
  // Compares the registered names with the number of easings, so one added without a name is
  // noticed.
  EXPECT_EQ(ease->values.size(), static_cast<size_t>(kEaseCount));
  const EnumInfo* loop = types().findEnum("TweenLoop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->valueOf("PingPong"), static_cast<int>(TweenLoop::PingPong));
}

}  // namespace
