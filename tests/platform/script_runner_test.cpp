// The automation script language against a live World with a fake screen: each command, each
// error, the quit rule and the print hook.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/ScriptRunner.h"

using namespace engine;

namespace {

enum class Pace { Slow, Fast };

struct Counter : Component {
  int hits = 0;
  float last = 0;
  std::string said;
  Pace pace = Pace::Slow;
  void Hit() { ++hits; }
  void SetPace(Pace p) { pace = p; }
  void Show(const SpriteRef&) {}
  void Add(float v) { last = v; }
  void Say(std::string s) { said = std::move(s); }
  void Fail() { throw std::runtime_error("broken on purpose"); }
};

void registerCounter() {
  registerDataTypes();
  registerEnum<Pace>("ScriptTestPace", {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}});
  registerComponent<Counter>("Counter", [](auto& b) {
    b.method("Hit", &Counter::Hit);
    b.method("SetPace", &Counter::SetPace);
    b.method("Show", &Counter::Show);
    b.method("Add", &Counter::Add);
    b.method("Say", &Counter::Say);
    b.method("Fail", &Counter::Fail);
  });
}

class FakeHost : public ScriptHost {
 public:
  World w;
  int frames = 0;
  bool quit = false;
  Vec2 screen{1280, 720};
  std::vector<std::string> shots;
  World& world() override { return w; }
  void runFrame() override {
    w.tick(ScriptRunner::kFrameSeconds);
    ++frames;
  }
  bool quitRequested() const override { return quit; }
  Vec2 screenSize() const override { return screen; }
  void setScreenSize(Vec2 px) override { screen = px; }
  bool saveScreenshot(const std::string& path, std::string* error) override {
    if (path.starts_with("/nonexistent/")) {
      *error = "no such folder";
      return false;
    }
    shots.push_back(path);
    return true;
  }
};

// Objects sit where the test puts them; a "slider" follows the pointer along x from 100 to 300.
class FakeUi : public ScriptUi {
 public:
  std::map<const SceneObject*, Rect> rects;
  std::map<const SceneObject*, float> sliders;  // value, 0..10
  float scale = 1;
  std::optional<Rect> screenRect(const SceneObject& o) override {
    auto it = rects.find(&o);
    if (it == rects.end()) return std::nullopt;
    return it->second;
  }
  float referenceScale() override { return scale; }
  std::optional<SliderGeometry> slider(SceneObject& o) override {
    auto it = sliders.find(&o);
    if (it == sliders.end()) return std::nullopt;
    SliderGeometry g;
    g.value = it->second;
    g.minValue = 0;
    g.maxValue = 10;
    g.atMin = {100, 50};
    g.atMax = {300, 50};
    g.handle = {100 + 20 * it->second, 50};
    return g;
  }
};

struct Outcome {
  int code;
  std::string out, err;
};

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerCounter();
    Scene& s = host.w.createScene("Main");
    host.w.setActiveScene(&s);
    menu = &host.w.createObject("Menu");
    play = &host.w.createObject("Play Button", menu);
    counter = &play->addComponent<Counter>();
    hidden = &host.w.createObject("Hidden", menu);
    hidden->setActive(false);
    ui.rects[play] = {100, 200, 50, 20};  // centre 125,210
    ui.rects[menu] = {0, 0, 1280, 720};
    // Record the pointer input each frame sees.
    host.w.addSystem(FramePhase::PointerEvents, [this](World& w) {
      for (auto& p : w.input().pointerEvents()) seen.push_back(p);
      for (auto& k : {"escape", "k"})
        if (w.input().keyDown(k)) keys.push_back(k);
    });
  }
  Outcome run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int code = runner.run(in, out, err);
    return {code, out.str(), err.str()};
  }

  FakeHost host;
  FakeUi ui;
  ScriptRunner runner{host, ui};
  SceneObject *menu = nullptr, *play = nullptr, *hidden = nullptr;
  Counter* counter = nullptr;
  std::vector<PointerInput> seen;
  std::vector<std::string> keys;
};

}  // namespace

TEST_F(ScriptTest, TimeAndScreenCommands) {
  auto r = run("# warm up\nframes 3\nwait 0.5\n\nsize 640 360\nwait 0\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(host.frames, 33);
  EXPECT_NEAR(host.w.time().unscaledTime, 33.0 / 60.0, 1e-4);
  EXPECT_EQ(host.screen, (Vec2{640, 360}));
}

TEST_F(ScriptTest, TapAndPressGoInAsPointerEventsAtTheCentre) {
  ui.scale = 2;  // points are reference pixels, objects are already in screen pixels
  auto r = run("tap \"Menu/Play Button\"\npress \"**/Play Button\"\nrelease\nswipe 10,20 30,40 0.05\n");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(seen.size(), 4u + 5u);
  EXPECT_EQ(seen[0].phase, PointerPhase::Down);
  EXPECT_EQ(seen[0].position, (Vec2{125, 210}));
  EXPECT_EQ(seen[0].id, -1);
  EXPECT_EQ(seen[1].phase, PointerPhase::Up);
  EXPECT_EQ(seen[2].phase, PointerPhase::Down);
  EXPECT_EQ(seen[3].phase, PointerPhase::Up);
  EXPECT_EQ(seen[3].position, (Vec2{125, 210}));
  EXPECT_EQ(seen[4].phase, PointerPhase::Down);
  EXPECT_EQ(seen[4].position, (Vec2{20, 40}));
  EXPECT_EQ(seen[5].phase, PointerPhase::Move);  // 0.05 s: three steps of one frame each
  EXPECT_EQ(seen[7].position, (Vec2{60, 80}));
  EXPECT_EQ(seen[8].phase, PointerPhase::Up);
  EXPECT_EQ(seen[8].position, (Vec2{60, 80}));
}

TEST_F(ScriptTest, DragMovesOverAThirdOfASecondToAnObjectOrPoint) {
  auto r = run("drag \"Menu/Play Button\" Menu\ndrag \"Menu/Play Button\" 1000,10\n");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(seen.size(), 2u * (1 + 18 + 1));
  EXPECT_EQ(seen[19].phase, PointerPhase::Up);
  EXPECT_EQ(seen[19].position, (Vec2{640, 360}));
  EXPECT_EQ(seen[39].position, (Vec2{1000, 10}));
  EXPECT_NEAR(seen[10].position.x, 125 + (640 - 125) * 10 / 18.0f, 1e-3);
}

TEST_F(ScriptTest, SlideDragsTheHandleToTheValue) {
  SceneObject& s = host.w.createObject("Volume", menu);
  ui.sliders[&s] = 2;
  // The fake slider takes the value where its handle is released.
  host.w.addSystem(FramePhase::PointerEvents, [&](World& w) {
    for (auto& p : w.input().pointerEvents())
      if (p.phase == PointerPhase::Up) ui.sliders[&s] = (p.position.x - 100) / 20;
  });
  auto r = run("slide Menu/Volume 7.5\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FLOAT_EQ(ui.sliders[&s], 7.5f);
  r = run("slide Menu/Volume 11\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("outside the slider's range"), std::string::npos) << r.err;
}

TEST_F(ScriptTest, KeysCallsAndExpectations) {
  auto r = run("key Escape\nkey k\ncall \"Menu/Play Button\" Counter.Hit\n"
               "call \"**/Play Button\" Counter.Add 2.5\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(keys, (std::vector<std::string>{"escape", "k"}));
  EXPECT_EQ(counter->hits, 1);
  EXPECT_FLOAT_EQ(counter->last, 2.5f);
  r = run("call \"**/Play Button\" Counter.Say \"two words\"\n"
          "expect Menu active\nexpect Menu/Hidden inactive\nexpect Menu/Hidden exists\nexpect Menu/Nope missing\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(counter->said, "two words");
  // An enum by its value's name; the object's own methods under "SceneObject".
  r = run("call \"**/Play Button\" Counter.SetPace Fast\ncall Menu SceneObject.SetActive false\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(counter->pace, Pace::Fast);
  EXPECT_FALSE(menu->activeSelf());
}

TEST_F(ScriptTest, PrintTreeLogAndGameCommands) {
  host.w.createObject("Icon", hidden);
  runner.addPrintCommand("state", [](World&, const std::vector<std::string>& args, std::ostream& out, std::string&) {
    out << "state " << args.size() << "\n";
    return true;
  });
  EXPECT_FALSE(runner.addPrintCommand("tree", [](World&, auto&, std::ostream&, std::string&) { return true; }));
  Log::info("before");
  auto r = run("print tree\nprint tree Menu/Hidden\nprint log\nprint log\nprint state a b\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Menu\n  Play Button\n  Hidden [inactive]\n    Icon\n"
            "Hidden [inactive]\n  Icon\n"
            "before\n"
            "state 2\n");
}

TEST_F(ScriptTest, ShotWritesThroughTheHostAfterAFrame) {
  auto r = run("shot out/a.png\nshot out/b.png\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(host.shots, (std::vector<std::string>{"out/a.png", "out/b.png"}));
  EXPECT_EQ(host.frames, 1);  // a frame is drawn before the first shot only
}

TEST_F(ScriptTest, FirstFailingCommandEndsTheRunWithItsLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"frames 1\nfly away\nframes 5", "error: line 2: unknown command 'fly'"},
      {"tap Menu/Nowhere", "error: line 1: no object at 'Menu/Nowhere'"},
      {"tap \"Menu/Play Button", "error: line 1: unterminated quote"},
      {"tap Menu//Play", "error: line 1: path 'Menu//Play' has an empty segment"},
      {"tap Menu/Hidden", "error: line 1: 'Menu/Hidden' has no place on screen"},
      {"tap", "error: line 1: usage: tap PATH"},
      {"wait soon", "error: line 1: wait needs a number of seconds"},
      {"wait -1", "error: line 1: wait needs a number of seconds"},
      {"frames 2.5", "error: line 1: frames needs a whole number"},
      {"size 0 100", "error: line 1: size needs two whole numbers"},
      {"release", "error: line 1: release without a press"},
      {"press Menu\npress Menu", "error: line 2: the pointer is already pressed"},
      {"swipe 1,2 nowhere", "error: line 1: expected a point X,Y, not 'nowhere'"},
      {"slide \"Menu/Play Button\" 1", "error: line 1: no slider at 'Menu/Play Button'"},
      {"key nosuchkey", "error: line 1: unknown key 'nosuchkey'"},
      {"call Menu Counter.Hit", "error: line 1: no component Counter on 'Menu'"},
      {"call \"Menu/Play Button\" Counter.Jump", "error: line 1: Counter has no method Jump"},
      {"call \"Menu/Play Button\" Hit", "error: line 1: expected COMPONENT.METHOD"},
      {"call \"Menu/Play Button\" Counter.Hit 3", "error: line 1: Counter.Hit takes no argument"},
      {"call \"Menu/Play Button\" Counter.Add", "error: line 1: Counter.Add takes float"},
      {"call \"Menu/Play Button\" Counter.Add lots", "error: line 1: Counter.Add takes float, not 'lots'"},
      {"call \"Menu/Play Button\" Counter.Fail", "error: line 1: Counter.Fail failed"},
      {"call \"Menu/Play Button\" Counter.SetPace Medium", "error: line 1: Counter.SetPace takes enum, not 'Medium'"},
      {"call Menu SceneObject.SetActive maybe", "error: line 1: SceneObject.SetActive takes bool, not 'maybe'"},
      {"call \"Menu/Play Button\" Counter.Show ../../etc/x", "error: line 1: Counter.Show takes sprite, not '../../etc/x'"},
      {"expect Menu/Hidden active", "error: line 1: expected Menu/Hidden to be active, but it is inactive"},
      {"expect Menu/Nope exists", "error: line 1: expected Menu/Nope to be exists, but it is missing"},
      {"expect Menu visible", "error: line 1: expect takes active, inactive, exists or missing"},
      {"print everything", "error: line 1: unknown print command 'everything'"},
      {"print tree Menu/Nope", "error: line 1: no object at 'Menu/Nope'"},
      {"shot /nonexistent/x.png", "error: line 1: cannot write screenshot '/nonexistent/x.png': no such folder"},
  };
  ScopedLogCapture quiet;
  for (const auto& c : cases) {
    auto r = run(c.script);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_TRUE(r.err.starts_with(c.error)) << c.script << "\n got: " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  host.frames = 0;
  run("frames 1\nfly\nframes 5\n");
  EXPECT_EQ(host.frames, 1);  // nothing after the failing line runs
}

TEST_F(ScriptTest, QuitSkipsTheRestAndSucceeds) {
  host.w.addSystem(FramePhase::Input, [&](World& w) {
    if (w.input().keyDown("escape")) host.quit = true;
  });
  auto r = run("frames 2\nkey escape\nfly away\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "quit: line 2\n");
  EXPECT_EQ(host.frames, 3);  // the quit frame ends the run at once
}
