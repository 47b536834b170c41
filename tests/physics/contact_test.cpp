// Trigger contacts: begin and end once per overlap, for both objects, with active, enabled and
// destroyed state respected, 2D and 3D kept apart, and the broad phase finding every overlap.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxTrigger2D.h"
#include "engine/physics/BoxTrigger3D.h"
#include "engine/physics/ContactSystem.h"
#include "engine/physics/TriggerHandlers.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Writes what it hears as lines such as "A begin2D B", its own object first, into a list shared by
// the recorders, so one comparison checks who was told, what and in which order. Without a list it
// stays silent.
struct Recorder : Component, ContactHandler2D, ContactHandler3D {
  Lines* out = nullptr;
  bool throwOnBegin = false;
  void note(const char* what, SceneObject& other) {
    if (out) out->push_back(object().name() + " " + what + " " + other.name());
  }
  void onContactBegin2D(SceneObject& o) override {
    // Throws before noting, so a faulting recorder leaves no line of its own.
    if (throwOnBegin) throw std::runtime_error("handler fault");
    note("begin2D", o);
  }
  void onContactEnd2D(SceneObject& o) override { note("end2D", o); }
  void onContactBegin3D(SceneObject& o) override { note("begin3D", o); }
  void onContactEnd3D(SceneObject& o) override { note("end3D", o); }
};

class ContactTest : public ::testing::Test {
 protected:
  void SetUp() override { world.createScene("Main"); }

  // A 100×100 rect object at (x, y) with a recorder.
  SceneObject& box(const char* name, float x, float y) {
    SceneObject& o = world.createObject(name);
    // No size is set, so the rect keeps its default of 100×100 around its position: boxes at x = 0
    // and 60 overlap by 40, while those at 0 and 300 are 200 apart.
    o.transform().isRect = true;
    o.transform().anchoredPosition = {x, y};
    o.addComponent<Recorder>().out = &lines;
    return o;
  }
  SceneObject& box2D(const char* name, float x, float y) {
    SceneObject& o = box(name, x, y);
    o.addComponent<BoxTrigger2D>();
    return o;
  }
  void step(int n = 1) {
    // Each tick advances by exactly one fixed step, so step(n) covers n of them with no remainder.
    for (int i = 0; i < n; ++i) world.tick(Time::kFixedStep);
  }
  // Empties the list as it returns it, so each check sees only what came since the last one. A
  // bare take() throws away the notices of the setup.
  Lines take() { return std::exchange(lines, {}); }

  // Declared before the world so that it is destroyed after it: the recorders in the world point
  // at this list.
  Lines lines;
  World world;
};

TEST_F(ContactTest, BeginAndEndOnceForEachOverlapOnBothObjects) {
  box2D("A", 0, 0);
  SceneObject& b = box2D("B", 300, 0);
  step(3);
  EXPECT_TRUE(take().empty());

  b.transform().anchoredPosition = {60, 20};
  step(5);  // stays overlapping: no repeats
  EXPECT_EQ(take(), (Lines{"A begin2D B", "B begin2D A"}));

  b.transform().anchoredPosition = {300, 0};
  step(5);
  EXPECT_EQ(take(), (Lines{"A end2D B", "B end2D A"}));

  // Meeting again from the other side is a new overlap and begins afresh; the ended contact leaves
  // nothing behind that would suppress it.
  b.transform().anchoredPosition = {-50, 0};
  step();
  EXPECT_EQ(take(), (Lines{"A begin2D B", "B begin2D A"}));
}

TEST_F(ContactTest, BoxesComeFromTheRectOrTheOverride) {
  struct Case {
    const char* what;
    float bx;
    bool overrideSize;
    Vec2 size;
    Vec2 offset;
    bool meets;
  };
  // A spans -50 to 50. B at 99 spans 49 to 149 and meets it; with a 10 wide override it starts at
  // 94 and does not. At 140 with a 200 wide override it starts at 40, and at 150 with offset -60
  // its centre is 90 and it starts at 40 too, so both meet.
  const Case cases[] = {
      {"edges touching do not meet", 100, false, {}, {}, false},
      {"overlapping rects meet", 99, false, {}, {}, true},
      {"a smaller override keeps them apart", 99, true, {10, 10}, {}, false},
      {"a larger override reaches", 140, true, {200, 200}, {}, true},
      {"an offset moves the box", 150, false, {}, {-60, 0}, true},
      {"an empty override meets nothing", 0, true, {0, 0}, {}, false},
  };
  for (const Case& c : cases) {
    // A world for each case, so that no contact carries over from the one before.
    World w;
    w.createScene("Main");
    SceneObject& a = w.createObject("A");
    a.transform().isRect = true;
    a.addComponent<BoxTrigger2D>();
    SceneObject& b = w.createObject("B");
    b.transform().isRect = true;
    b.transform().anchoredPosition = {c.bx, 0};
    auto& t = b.addComponent<BoxTrigger2D>();
    t.overrideSize = c.overrideSize;
    // The size counts only with overrideSize on: rows with it off pass {} and still get the full
    // rect. The offset works either way.
    t.size = c.size;
    t.offset = c.offset;
    w.tick(Time::kFixedStep);
    // These objects have no recorders, so the contacts themselves are counted: one for the pair,
    // not one for each side.
    EXPECT_EQ(physics::system(w)->pass2D().contactCount(), c.meets ? 1u : 0u) << c.what;
  }
}

TEST_F(ContactTest, ParentScaleAndRotationShapeTheWorldBox) {
  SceneObject& parent = world.createObject("Parent");
  parent.transform().isRect = true;
  parent.transform().scale = {3, 1, 1};
  SceneObject& a = world.createObject("A", &parent);
  a.transform().isRect = true;
  a.addComponent<BoxTrigger2D>();
  box2D("B", 120, 0);  // beyond A's own 100 wide rect, inside the scaled one (±150)
  step();
  EXPECT_EQ(take(), (Lines{"B begin2D A"}));  // A has no recorder: only B hears

  // Turned by 90 degrees, A reaches only to x = 50 while B starts at 120 - 50 = 70, so the contact
  // ends although neither object has moved.
  parent.transform().eulerAngles.z = 90;  // now 100 wide, 300 tall
  step();
  EXPECT_EQ(take(), (Lines{"B end2D A"}));
}

TEST_F(ContactTest, DisabledAreaEndsItsContactsAndHiddenObjectsHearNothing) {
  SceneObject& a = box2D("A", 0, 0);
  SceneObject& b = box2D("B", 50, 0);
  step();
  take();

  a.getComponent<BoxTrigger2D>()->setEnabled(false);
  step(2);
  EXPECT_EQ(take(), (Lines{"A end2D B", "B end2D A"}));  // A's recorder is still enabled
  a.getComponent<BoxTrigger2D>()->setEnabled(true);
  step();
  EXPECT_EQ(take(), (Lines{"A begin2D B", "B begin2D A"}));

  // Hiding the whole object, unlike disabling its area, silences its recorder as well, so only A
  // hears this end.
  b.setActive(false);
  step(2);
  EXPECT_EQ(take(), (Lines{"A end2D B"}));
  b.setActive(true);
  b.getComponent<Recorder>()->setEnabled(false);  // B's area counts, its handler is off
  step();
  EXPECT_EQ(take(), (Lines{"A begin2D B"}));
}

TEST_F(ContactTest, DestroyingAnObjectEndsItsContactsWhileBothStillExist) {
  box2D("A", 0, 0);
  SceneObject& b = box2D("B", 50, 0);
  // C spans -100 to 0 and B spans 0 to 100: they only touch, which is no contact, so A is the
  // partner in both contacts here.
  box2D("C", -50, 0);
  step();
  take();
  world.destroy(&b);
  step(3);
  EXPECT_EQ(take(), (Lines{"A end2D B"}));  // B itself is going and hears nothing

  // An area component destroyed alone: the other components of its object still hear the end.
  SceneObject& c = *world.find("C");
  world.destroy(c.getComponent<BoxTrigger2D>());
  step(2);
  EXPECT_EQ(take(), (Lines{"A end2D C", "C end2D A"}));
  EXPECT_EQ(physics::system(world)->pass2D().contactCount(), 0u);
}

TEST_F(ContactTest, TwoDAndThreeDAreasMeetOnlyTheirOwnKind) {
  // A overlaps both of the others, yet must appear in no line, as its area is the only 2D one.
  box2D("A", 0, 0);
  SceneObject& b = box("B", 10, 0);
  b.addComponent<BoxTrigger3D>();
  SceneObject& c = box("C", 20, 0);
  c.addComponent<BoxTrigger3D>();
  step();
  EXPECT_EQ(take(), (Lines{"B begin3D C", "C begin3D B"}));

  // Depth: flat boxes meet at the same depth only; a deep box reaches across.
  c.transform().position.z = 5;
  step();
  EXPECT_EQ(take(), (Lines{"B end3D C", "C end3D B"}));
  // Around z = 5 a depth of 10 runs from 0 to 10 and just reaches B's flat box at 0. In depth,
  // touching is enough, unlike at the edges in x.
  c.getComponent<BoxTrigger3D>()->size.z = 10;
  step();
  EXPECT_EQ(take(), (Lines{"B begin3D C", "C begin3D B"}));
}

TEST_F(ContactTest, AFaultingHandlerDoesNotStopTheOthers) {
  ScopedLogCapture log;
  SceneObject& a = box2D("A", 0, 0);
  a.getComponent<Recorder>()->throwOnBegin = true;
  // Both recorders sit on A, and the first throws before it writes, so the line "A begin2D B" can
  // only come from this one.
  auto& second = a.addComponent<Recorder>();
  second.out = &lines;
  box2D("B", 50, 0);
  step();
  EXPECT_EQ(take(), (Lines{"A begin2D B", "B begin2D A"}));
  EXPECT_TRUE(log->contains("handler fault"));
}

// A handler that hides the other object in its begin: the other hears no begin, and the end
// follows at the next step for the one that is still there.
struct Hider : Component, ContactHandler2D {
  void onContactBegin2D(SceneObject& o) override { o.setActive(false); }
};

TEST_F(ContactTest, HandlersMayHideTheOtherObject) {
  SceneObject& a = box2D("A", 0, 0);
  a.addComponent<Hider>();
  box2D("B", 50, 0);
  step();
  // A is told first and hides B, so by B's turn its object is inactive and its begin is dropped.
  EXPECT_EQ(take(), (Lines{"A begin2D B"}));
  step();
  EXPECT_EQ(take(), (Lines{"A end2D B"}));
}

TEST_F(ContactTest, AContactAcrossCanvasesOfDifferentRenderModesIsWarnedAbout) {
  ScopedLogCapture log;
  auto canvasRoot = [&](const char* name, CanvasMode mode) -> SceneObject& {
    SceneObject& o = world.createObject(name);
    o.addComponent<Canvas>().renderMode = mode;
    return o;
  };
  SceneObject& hud = canvasRoot("Hud", CanvasMode::Overlay);
  SceneObject& table = canvasRoot("Table", CanvasMode::Camera);
  SceneObject& overlay2 = canvasRoot("Tray", CanvasMode::Overlay);
  // Shard and Slot meet across two different canvases of the same mode: it is the difference in
  // mode that brings the warning, not the crossing itself.
  box2D("Shard", 0, 0).setParent(&hud);
  box2D("Slot", 0, 0).setParent(&overlay2);
  step();
  EXPECT_FALSE(log->contains("trigger contact between"));  // same render mode

  box2D("Wound", 0, 0).setParent(&table);
  step();
  EXPECT_TRUE(
      log->contains("trigger contact between 'Hud/Shard' and 'Table/Wound' across overlay canvas 'Hud' "
                    "and camera canvas 'Table'"));
  EXPECT_EQ(log->count("trigger contact between"), 2u);  // Slot and Wound as well
}

TEST_F(ContactTest, TemplatesSetTheAreaFields) {
  // Has to come first, since the components below are created and set by their registered names.
  registerPhysicsTypes();
  SceneObject& a = world.createObject("A");
  Component* c = types().addComponent(a, "BoxTrigger2D");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(types().setField(*c, "overrideSize", Value(true)));
  EXPECT_TRUE(types().setField(*c, "size", Value(Vec2{30, 40})));
  auto* t = dynamic_cast<BoxTrigger2D*>(c);
  EXPECT_TRUE(t->overrideSize);
  EXPECT_EQ(t->size, (Vec2{30, 40}));
  Component* d = types().addComponent(a, "BoxTrigger3D");
  EXPECT_TRUE(types().setField(*d, "size", Value(Vec3{1, 2, 3})));
  // An unknown field name is refused with false; the depth of a 3D area is the z of its size.
  EXPECT_FALSE(types().setField(*d, "depth", Value(1.0f)));
}

TEST(BroadPhaseTest, ReportsEveryOverlappingPairOnceLikeABruteForce) {
  // A fixed seed gives the same boxes on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-1000, 1000), extent(0.5f, 80);
  std::vector<TriggerBox> boxes;
  for (int i = 0; i < 400; ++i) {
    float x = pos(rng), y = pos(rng);
    boxes.push_back({{x, y, 0}, {x + extent(rng), y + extent(rng), 0}});
  }
  boxes.push_back(boxes[0]);                                          // identical boxes meet
  boxes.push_back({{-5000, -20, 0}, {5000, 20, 0}});                  // a long bar over many cells
  boxes.push_back({{-3000, -3000, 0}, {3000, 3000, 0}});              // one covering everything
  boxes.push_back({{1e30f, 1e30f, 0}, {1.0001e30f, 1.0001e30f, 0}});  // far away
  // Multisets, because a set would swallow a pair reported twice; here a duplicate makes the
  // comparison fail.
  std::multiset<std::pair<uint32_t, uint32_t>> brute, found;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j)
      if (boxesOverlapXY(boxes[i], boxes[j])) brute.insert({i, j});
  BroadPhase grid;
  for (int round = 0; round < 2; ++round) {  // scratch reused between steps
    found.clear();
    // The grid may name a pair in either order, while the brute force has the smaller index first,
    // so pairs are put in that order before comparing.
    grid.run(boxes, [&](uint32_t i, uint32_t j) { found.insert({std::min(i, j), std::max(i, j)}); });
    // Guards against an almost empty reference: the covering box alone meets the 400 random boxes,
    // the copy of the first and the bar, 402 pairs.
    EXPECT_GT(brute.size(), 400u);
    EXPECT_EQ(found, brute);
  }
}

}  // namespace
