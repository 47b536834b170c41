// The automation script language against a live World with a fake screen: each command, each
// error, the quit rule and the print hook; then held gestures and points against the real UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/ScriptUiBridge.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Feeds script text to a ScriptRunner and checks the exit code, the printed text and what reached
// the world. The runner advances frames and takes screenshots through a ScriptHost, and finds
// places and sliders through a ScriptUi. The first fixture fakes both, so positions are plain
// numbers and each frame's pointer input can be recorded. The second puts a harness and the real
// bridge behind the same runner, so the input passes through layout and event dispatch. Call lines
// need a registered component to land on, which is why registration comes before any script.
enum class Pace { Slow, Fast };

// One bound method for each kind of argument a call line can carry, each leaving its value in a
// field, so a test can tell that the text was converted and not merely accepted.
struct Counter : Component {
  int hits = 0;
  float last = 0;
  int count = 0;
  bool flag = false;
  std::string said;
  SceneObject* aimed = nullptr;
  // Starts with a name no script uses, so a call that was never made cannot pass for one that set
  // a sprite or cleared it.
  SpriteRef shown{"unset"};
  Pace pace = Pace::Slow;
  void Hit() { ++hits; }
  void SetPace(Pace p) { pace = p; }
  void Add(float v) { last = v; }
  void Count(int n) { count = n; }
  void Flag(bool on) { flag = on; }
  void Say(std::string s) { said = std::move(s); }
  void Aim(SceneObject* o) { aimed = o; }
  void Show(SpriteRef s) { shown = std::move(s); }
  // Throws so that the error table can check that an exception from a bound method becomes an
  // ordinary error line and does not escape from the run.
  void Fail() { throw std::runtime_error("broken on purpose"); }
};

// Runs in every SetUp, so when several tests share a process the registry receives the same names
// again and has to accept the repeats.
void registerCounter() {
  registerDataTypes();
  // Scripts write the registered names: "Fast" is converted, while "Medium" is refused in the
  // error table.
  registerEnum<Pace>("ScriptTestPace", {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}});
  registerComponent<Counter>("Counter", [](auto& b) {
    b.method("Hit", &Counter::Hit);
    b.method("SetPace", &Counter::SetPace);
    b.method("Add", &Counter::Add);
    b.method("Count", &Counter::Count);
    b.method("Flag", &Counter::Flag);
    b.method("Say", &Counter::Say);
    b.method("Aim", &Counter::Aim);
    b.method("Show", &Counter::Show);
    b.method("Fail", &Counter::Fail);
  });
}

// A host without a window. One frame is one world tick of fixed length, so the frame counter tells
// exactly how long a script ran, whatever the speed of the machine.
class FakeHost : public ScriptHost {
 public:
  World w;
  int frames = 0;
  // Raised by a test's own system in the middle of a tick; the runner sees it through
  // quitRequested().
  bool quit = false;
  Vec2 screen{1280, 720};
  std::vector<std::string> shots;
  World& world() override { return w; }
  void runFrame() override {
    w.tick(ScriptRunner::kFrameSeconds);
    // Counted after the tick, so a system running inside a frame still sees the number of frames
    // finished before it: during the eighth frame it reads 7.
    ++frames;
  }
  bool quitRequested() const override { return quit; }
  Vec2 screenSize() const override { return screen; }
  void setScreenSize(Vec2 px) override { screen = px; }
  bool saveScreenshot(const std::string& path, std::string* error) override {
    // Paths under this folder stand for a failed write. The error text is filled in only on this
    // branch, and the runner appends it to its own message.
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
  // Keyed by object address. An object without an entry has no place on screen, which makes "tap
  // Menu/Hidden" fail although the object exists.
  std::map<const SceneObject*, Rect> rects;
  std::map<const SceneObject*, float> sliders;  // value, 0..10
  float scale = 1;
  Vec2 offset;
  std::optional<Rect> screenRect(const SceneObject& o) override {
    auto it = rects.find(&o);
    if (it == rects.end()) return std::nullopt;
    return it->second;
  }
  // Applies to points written in a script, not to object rectangles: with scale 2 the point 10,20
  // lands on 20,40.
  Vec2 referenceToScreen(Vec2 p) override { return offset + p * scale; }
  // Ten units spread over 200 pixels give 20 pixels per unit, so value 2 puts the handle at x 140
  // and value 7.5 at x 250. An object without an entry is no slider.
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

// Holds a world with Menu, its active child Play Button, which carries the only Counter, and its
// inactive child Hidden. Object pointers are borrowed from that world.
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
    // Centre 640,360, the end point the drag test expects when it drags to Menu.
    ui.rects[menu] = {0, 0, 1280, 720};
    // Record the pointer input each frame sees.
    host.w.addSystem(FramePhase::PointerEvents, [this](World& w) {
      // Appended in the PointerEvents phase of each frame and not cleared between runs, so indexes
      // count from the start of the test.
      for (auto& p : w.input().pointerEvents()) seen.push_back(p);
      for (auto& k : {"escape", "k"})
        if (w.input().keyDown(k)) keys.push_back(k);
    });
  }
  // Without `with`, consecutive runs share the fixture's runner, so a pressed pointer, added print
  // commands and held log lines carry over. Pass another runner where that state would disturb the
  // result.
  Outcome run(const std::string& script, ScriptRunner* with = nullptr) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int code = (with ? *with : runner).run(in, out, err);
    return {code, out.str(), err.str()};
  }

  FakeHost host;
  FakeUi ui;
  // Built from host and ui, which must therefore stay declared above it: members are initialised
  // in order of declaration.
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
  // 3 frames, then 0.5 s at 60 frames a second for 30 more. "wait 0" adds none, and the comment
  // and blank lines are skipped.
  EXPECT_EQ(host.frames, 33);
  EXPECT_NEAR(host.w.time().unscaledTime, 33.0 / 60.0, 1e-4);
  EXPECT_EQ(host.screen, (Vec2{640, 360}));
}

// `until` runs frames only as long as the object is not yet as asked.
TEST_F(ScriptTest, UntilRunsFramesUntilTheObjectIsAsAsked) {
  host.w.addSystem(FramePhase::Tweens, [this](World&) {
    // The counter reads 7 during the eighth frame, so the object becomes active within that frame
    // and the first line stops after it. The second line finds the condition already met and runs
    // no frame.
    if (host.frames == 7) hidden->setActive(true);
  });
  auto r = run("until Menu/Hidden active 1\nuntil Menu/Hidden active\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(host.frames, 8) << "not one frame more than needed";
}

TEST_F(ScriptTest, TapAndPressGoInAsPointerEventsAtTheCentre) {
  ui.scale = 2;  // points are reference pixels, objects are already in screen pixels
  auto r = run("tap \"Menu/Play Button\"\npress \"**/Play Button\"\nrelease\nswipe 10,20 30,40 0.05\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // The tap gives two events, the press and release two more, and the swipe five: down, three
  // moves and up.
  ASSERT_EQ(seen.size(), 4u + 5u);
  EXPECT_EQ(seen[0].phase, PointerPhase::Down);
  EXPECT_EQ(seen[0].position, (Vec2{125, 210}));
  EXPECT_EQ(seen[0].id, -1);
  EXPECT_EQ(seen[1].phase, PointerPhase::Up);
  EXPECT_EQ(seen[2].phase, PointerPhase::Down);
  EXPECT_EQ(seen[3].phase, PointerPhase::Up);
  // The release line names no place, so the pointer goes up where it was pressed.
  EXPECT_EQ(seen[3].position, (Vec2{125, 210}));
  EXPECT_EQ(seen[4].phase, PointerPhase::Down);
  EXPECT_EQ(seen[4].position, (Vec2{20, 40}));
  EXPECT_EQ(seen[5].phase, PointerPhase::Move);  // 0.05 s: three steps of one frame each
  // The last move already stands on the end point, 30,40 doubled, and the up that follows repeats
  // it.
  EXPECT_EQ(seen[7].position, (Vec2{60, 80}));
  EXPECT_EQ(seen[8].phase, PointerPhase::Up);
  EXPECT_EQ(seen[8].position, (Vec2{60, 80}));
}

TEST_F(ScriptTest, DragMovesOverAThirdOfASecondToAnObjectOrPoint) {
  auto r = run("drag \"Menu/Play Button\" Menu\ndrag \"Menu/Play Button\" 1000,10\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // Each drag is one down, 18 moves and one up, so the first fills indexes 0 to 19 and the second
  // 20 to 39.
  ASSERT_EQ(seen.size(), 2u * (1 + 18 + 1));
  EXPECT_EQ(seen[19].phase, PointerPhase::Up);
  EXPECT_EQ(seen[19].position, (Vec2{640, 360}));
  EXPECT_EQ(seen[39].position, (Vec2{1000, 10}));
  // Index 10 is the tenth of the 18 moves, which advance in equal steps: 125 + 515 * 10 / 18 is
  // about 411.1.
  EXPECT_NEAR(seen[10].position.x, 125 + (640 - 125) * 10 / 18.0f, 1e-3);
}

TEST_F(ScriptTest, SlideDragsTheHandleToTheValue) {
  SceneObject& s = host.w.createObject("Volume", menu);
  ui.sliders[&s] = 2;
  // The fake slider takes the value where its handle is released.
  host.w.addSystem(FramePhase::PointerEvents, [&](World& w) {
    // The inverse of FakeUi's handle position: released at x 250, the value becomes (250 - 100) /
    // 20 = 7.5.
    for (auto& p : w.input().pointerEvents())
      if (p.phase == PointerPhase::Up) ui.sliders[&s] = (p.position.x - 100) / 20;
  });
  auto r = run("slide Menu/Volume 7.5\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FLOAT_EQ(ui.sliders[&s], 7.5f);
  // FakeUi reports a range of 0 to 10, so 11 is refused with an error and not clamped to the end.
  r = run("slide Menu/Volume 11\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("outside the slider's range"), std::string::npos) << r.err;
}

TEST_F(ScriptTest, KeysCallsAndExpectations) {
  auto r = run(
      "key Escape\nkey k\ncall \"Menu/Play Button\" Counter.Hit\n"
      "call \"**/Play Button\" Counter.Add 2.5\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // The script wrote "Escape", yet the input knows it as "escape": key names in scripts are not
  // bound to one letter case.
  EXPECT_EQ(keys, (std::vector<std::string>{"escape", "k"}));
  EXPECT_EQ(counter->hits, 1);
  EXPECT_FLOAT_EQ(counter->last, 2.5f);
  // The quotes keep two words together as one argument. "exists" holds for an object that is
  // switched off, so Hidden passes both as inactive and as existing.
  r = run(
      "call \"**/Play Button\" Counter.Say \"two words\"\n"
      "expect Menu active\nexpect Menu/Hidden inactive\nexpect Menu/Hidden exists\nexpect Menu/Nope missing\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(counter->said, "two words");
  // An enum by its value's name; the object's own methods under "SceneObject".
  r = run("call \"**/Play Button\" Counter.SetPace Fast\ncall Menu SceneObject.SetActive false\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(counter->pace, Pace::Fast);
  EXPECT_FALSE(menu->activeSelf());
}

TEST_F(ScriptTest, CallTakesTheFirstActiveObjectHoldingTheComponent) {
  // A template copy puts its counter a few levels down; before it come a switched-off holder and
  // an active object without one.
  SceneObject& level = host.w.createObject("Level");
  SceneObject& off = host.w.createObject("Timer", &level);
  auto& offCounter = off.addComponent<Counter>();
  off.setActive(false);
  host.w.createObject("Timer", &level);
  SceneObject& deep = host.w.createObject("Timer", &host.w.createObject("Copy(Clone)", &level));
  auto& deepCounter = deep.addComponent<Counter>();

  // Both patterns meet the switched-off holder first. The second also meets the active Timer
  // without a Counter, so it has to pass over two matches before it reaches the deep one.
  auto r = run("call Level/** Counter.Count 5\ncall Level/**/Timer Counter.Hit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(deepCounter.count, 5);
  EXPECT_EQ(deepCounter.hits, 1);
  // The sum is zero only if neither call touched the switched-off holder.
  EXPECT_EQ(offCounter.count + offCounter.hits, 0);

  deep.setActive(false);  // with no active holder left, the first switched-off one is called
  r = run("call Level/** Counter.Hit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(offCounter.hits, 1);
  // Still 1 from the earlier call: with both holders off, the one earlier in the tree is chosen.
  EXPECT_EQ(deepCounter.hits, 1);
}

TEST_F(ScriptTest, CallArgumentsAreReadAsTheMethodsKind) {
  // The registered parameter type decides how the text is read, so a path becomes an object
  // pointer for Aim but stays a sprite name for Show. A bare ** searches the whole tree, where the
  // Play Button holds the only Counter.
  auto r = run(
      "call ** Counter.Count -7\ncall ** Counter.Flag true\ncall ** Counter.Aim Menu/Hidden\n"
      "call ** Counter.Show art/ui/coin\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(counter->count, -7);
  EXPECT_TRUE(counter->flag);
  EXPECT_EQ(counter->aimed, hidden);
  EXPECT_EQ(counter->shown, SpriteRef{"art/ui/coin"});
  r = run("call ** Counter.Show \"\"\n");  // no sprite, as a binding may say
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(counter->shown.empty());

  // With resources about, a sprite must be one of theirs.
  Resources res(std::filesystem::temp_directory_path());
  // The check answers with an empty string for a known sprite and otherwise with the reason, which
  // ends up as the tail of the script's error message.
  res.setPathCheck(FieldKind::Sprite, [](const std::string& path) {
    return path == "art/ui/coin" ? std::string() : "no sprite '" + path + "'";
  });
  // Built for its effect on the world; nothing below uses the variable. It has to exist before the
  // next run for the sprite check to apply.
  SceneManager scenes(host.w, res);
  r = run("call ** Counter.Show art/ui/coin\ncall ** Counter.Show art/ui/gem\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "error: line 2: Counter.Show takes sprite, not 'art/ui/gem': no sprite 'art/ui/gem'\n");
}

TEST_F(ScriptTest, PrintTreeLogAndGameCommands) {
  // Icon is active itself but sits under an inactive parent. The tree prints it without a mark, so
  // [inactive] reflects an object's own switch and not the one it inherits.
  host.w.createObject("Icon", hidden);
  // The arguments leave out the command's own name: "print state a b" passes two.
  runner.addPrintCommand("state", [](World&, const std::vector<std::string>& args, std::ostream& out, std::string&) {
    out << "state " << args.size() << "\n";
    return true;
  });
  // "tree" is built in, so a game command of that name is turned down and the original keeps
  // working below.
  EXPECT_FALSE(runner.addPrintCommand("tree", [](World&, auto&, std::ostream&, std::string&) { return true; }));
  Log::info("before");
  // The log line was written before the run started, yet the runner already holds it. Printing
  // hands the held lines over, so the second "print log" adds nothing to the output.
  auto r = run("print tree\nprint tree Menu/Hidden\nprint log\nprint log\nprint state a b\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Menu\n  Play Button\n  Hidden [inactive]\n    Icon\n"
            "Hidden [inactive]\n  Icon\n"
            "before\n"
            "state 2\n");
}

// A long scripted run that never prints its log keeps only the newest lines up to the budget;
// a print lets them go.
TEST_F(ScriptTest, LogCaptureStaysWithinItsBudgetOverALongRun) {
  // Makes each line about 100 bytes long, so 30000 of them come to nearly 3 MB.
  const std::string pad(90, '.');
  int n = 0;
  host.w.addSystem(FramePhase::Tweens, [&](World&) { Log::info("line " + std::to_string(++n) + pad); });
  Log::setStderr(false);
  auto r = run("frames 30000\n");
  // Switched back on before the first assertion, because a failing ASSERT leaves the test at once
  // and later tests would then log in silence.
  Log::setStderr(true);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LE(runner.heldLogBytes(), ScriptRunner::kLogBudgetBytes);
  // The lower bound shows that the oldest lines are dropped piece by piece; emptying the whole
  // store at the limit could leave far less.
  EXPECT_GT(runner.heldLogBytes(), ScriptRunner::kLogBudgetBytes / 2);

  r = run("print log\nprint log\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // The output opens with a note, in brackets, of how many lines were dropped, ahead of those that
  // were kept.
  EXPECT_TRUE(r.out.starts_with("(")) << r.out.substr(0, 80);
  EXPECT_NE(r.out.find(" older log lines not kept)\n"), std::string::npos);
  EXPECT_TRUE(r.out.ends_with("line 30000" + pad + "\n"));
  EXPECT_EQ(r.out.find("line 1" + pad + "\n"), std::string::npos) << "the oldest went";
  EXPECT_EQ(runner.heldLogBytes(), 0u);
}

TEST_F(ScriptTest, ShotWritesThroughTheHostAfterAFrame) {
  auto r = run("shot out/a.png\nshot out/b.png\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(host.shots, (std::vector<std::string>{"out/a.png", "out/b.png"}));
  EXPECT_EQ(host.frames, 1);  // a frame is drawn before the first shot only
}

TEST_F(ScriptTest, FirstFailingCommandEndsTheRunWithItsLine) {
  // `error` is only the beginning of the expected message, since some messages continue after the
  // part that matters here. Each script fails at the line its message names.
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
      {"press Menu\ntap Menu", "error: line 2: the pointer is already pressed"},
      {"press Menu\ndrag Menu 1,1", "error: line 2: the pointer is already pressed"},
      {"move Menu/Nope", "error: line 1: no object at 'Menu/Nope'"},
      {"move 1,2 soon", "error: line 1: move takes 0 to 60 seconds, not 'soon'"},
      {"swipe 1,2 nowhere", "error: line 1: expected a point X,Y, not 'nowhere'"},
      {"slide \"Menu/Play Button\" 1", "error: line 1: no slider at 'Menu/Play Button'"},
      {"key nosuchkey", "error: line 1: unknown key 'nosuchkey'"},
      {"call Menu Counter.Hit", "error: line 1: no component Counter on 'Menu'"},
      {"call \"Menu/Play Button\" Counter.Jump", "error: line 1: Counter has no method Jump"},
      {"call \"Menu/Play Button\" Hit", "error: line 1: expected COMPONENT.METHOD"},
      {"call \"Menu/Play Button\" Counter.Hit 3", "error: line 1: Counter.Hit takes no argument"},
      {"call \"Menu/Play Button\" Counter.Add", "error: line 1: Counter.Add takes float"},
      {"call \"Menu/Play Button\" Counter.Add lots", "error: line 1: Counter.Add takes float, not 'lots'"},
      {"call ** Counter.Count 2.5", "error: line 1: Counter.Count takes int, not '2.5'"},
      {"call ** Counter.Count 9999999999", "error: line 1: Counter.Count takes int, not '9999999999'"},
      {"call ** Counter.Flag yes", "error: line 1: Counter.Flag takes bool, not 'yes'"},
      {"call ** Counter.Aim Menu/Nope", "error: line 1: Counter.Aim takes object, not 'Menu/Nope': no object there"},
      {"call ** Counter.Show ../secret", "error: line 1: Counter.Show takes sprite, not '../secret': a resource path"},
      {"call Menu/Nope Counter.Hit", "error: line 1: no object at 'Menu/Nope'"},
      {"call \"Menu/Play Button\" Counter.Fail", "error: line 1: Counter.Fail failed"},
      {"call \"Menu/Play Button\" Counter.SetPace Medium", "error: line 1: Counter.SetPace takes enum, not 'Medium'"},
      {"call Menu SceneObject.SetActive maybe", "error: line 1: SceneObject.SetActive takes bool, not 'maybe'"},
      {"call \"Menu/Play Button\" Counter.Show ../../etc/x",
       "error: line 1: Counter.Show takes sprite, not '../../etc/x'"},
      {"expect Menu/Hidden active", "error: line 1: expected Menu/Hidden to be active, but it is inactive"},
      {"expect Menu/Nope exists", "error: line 1: expected Menu/Nope to be exists, but it is missing"},
      {"expect Menu visible", "error: line 1: expect takes active, inactive, exists or missing"},
      {"until Menu/Hidden active 0.5", "error: line 1: Menu/Hidden is still inactive after 0.5 s"},
      {"until Menu/Hidden active -1", "error: line 1: until needs 0 to 3600 seconds, not '-1'"},
      {"print everything", "error: line 1: unknown print command 'everything'"},
      {"print tree Menu/Nope", "error: line 1: no object at 'Menu/Nope'"},
      {"shot /nonexistent/x.png", "error: line 1: cannot write screenshot '/nonexistent/x.png': no such folder"},
  };
  ScopedLogCapture quiet;
  for (const auto& c : cases) {
    ScriptRunner fresh(host, ui);  // no pointer held over from the case before
    auto r = run(c.script, &fresh);
    EXPECT_EQ(r.code, 1) << c.script;
    EXPECT_TRUE(r.err.starts_with(c.error)) << c.script << "\n got: " << r.err;
    // The first newline must also be the last character, so the message is exactly one complete
    // line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  // The cases above ran their frames on this same host, so the count starts afresh.
  host.frames = 0;
  run("frames 1\nfly\nframes 5\n");
  EXPECT_EQ(host.frames, 1);  // nothing after the failing line runs
}

TEST_F(ScriptTest, QuitSkipsTheRestAndSucceeds) {
  host.w.addSystem(FramePhase::Input, [&](World& w) {
    // The flag rises inside the tick in which the key arrives, so the runner can notice it only
    // once that frame is over.
    if (w.input().keyDown("escape")) host.quit = true;
  });
  // "fly away" is no command and would fail the run; exit code 0 shows that it was never carried
  // out.
  auto r = run("frames 2\nkey escape\nfly away\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "quit: line 2\n");
  EXPECT_EQ(host.frames, 3);  // the quit frame ends the run at once
}

// ---------------------------------------------------------------------------------------------
// Against the real UI: held gestures reach drag handlers, and points follow the fitted layout.

namespace {

// Notes the single events by name in one list and keeps drag positions in another, because the
// number of drags depends on how many frames the move takes.
struct DragTrace : Component, PointerEnterHandler, PointerDownHandler, BeginDragHandler, DragHandler, EndDragHandler {
  std::vector<std::string> events;
  std::vector<Vec2> drags;
  // A point off the screen, so a drag that never ended cannot look like one that ended at the
  // origin.
  Vec2 endedAt{-1, -1};
  void onPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
  void onPointerDown(const PointerEventData&) override { events.push_back("down"); }
  void onBeginDrag(const PointerEventData&) override { events.push_back("beginDrag"); }
  void onDrag(const PointerEventData& e) override { drags.push_back(e.position); }
  void onEndDrag(const PointerEventData& e) override {
    events.push_back("endDrag");
    endedAt = e.position;
  }
};

// Lets a script drive a test harness. The screen size is kept by the UI system and not copied
// here, so a "size" line changes the layout the next pointer position is computed from.
class HarnessScriptHost : public ScriptHost {
 public:
  explicit HarnessScriptHost(engine::testing::Harness& h) : h_(h) {}
  World& world() override { return h_.world(); }
  void runFrame() override { h_.frame(); }
  bool quitRequested() const override { return false; }
  Vec2 screenSize() const override { return ui::install(h_.world()).screenSize(); }
  void setScreenSize(Vec2 px) override { ui::install(h_.world()).setScreenSize(px); }
  // Refuses every screenshot without giving a reason; the scripts run on this host take none.
  bool saveScreenshot(const std::string&, std::string*) override { return false; }

 private:
  engine::testing::Harness& h_;
};

class ScriptUiTest : public ::testing::Test {
 protected:
  ScriptUiTest() {
    ui::install(h.world());
    canvas = &h.world().createObject("Canvas");
    canvas->addComponent<Canvas>();
    h.frame();
    // Made after the last frame, so not laid out yet when the script first aims at it.
    needle = &h.world().createObject("Needle", canvas);
    Transform& t = needle->transform();
    t.isRect = true;
    // Both anchors on the centre point make sizeDelta the full size, 80 by 80, and keep the needle
    // centred at any screen size.
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.sizeDelta = {80, 80};
    needle->addComponent<Image>();
    trace = &needle->addComponent<DragTrace>();
  }
  Outcome run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int code = runner.run(in, out, err);
    return {code, out.str(), err.str()};
  }

  engine::testing::Harness h;
  HarnessScriptHost host{h};
  ScriptUiBridge bridge{h.world()};
  // Built from the host and the bridge, which are built from the harness; the declarations keep
  // that order, and destruction runs through it backwards.
  ScriptRunner runner{host, bridge};
  SceneObject* canvas = nullptr;
  SceneObject* needle = nullptr;
  DragTrace* trace = nullptr;
};

}  // namespace

TEST_F(ScriptUiTest, PressMoveReleaseDragsThroughIntermediatePositions) {
  // 1024×768 fits the layout at 0.8 with 96 spare pixels below and above: the needle's centre,
  // reference 640,360, is screen 512,384, and reference 740,360 is screen 592,384.
  auto r = run("size 1024 768\npress Canvas/Needle\nmove 740,360\nframes 2\nrelease\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // One enter and one down although nothing hovered beforehand: the press itself brings the
  // pointer onto the needle.
  EXPECT_EQ(trace->events, (std::vector<std::string>{"enter", "down", "beginDrag", "endDrag"}));
  ASSERT_GE(trace->drags.size(), 10u);  // one per frame once past the drag threshold
  for (size_t i = 0; i < trace->drags.size(); ++i) {
    EXPECT_FLOAT_EQ(trace->drags[i].y, 384) << i;
    if (i > 0) {
      // Strictly greater, so the two frames in which the pointer is held still must not report a
      // drag: a repeated position would fail here.
      EXPECT_GT(trace->drags[i].x, trace->drags[i - 1].x) << i;
    }
  }
  EXPECT_GT(trace->drags.front().x, 512);
  EXPECT_NEAR(trace->drags.back().x, 592, 1e-3);
  EXPECT_NEAR(trace->endedAt.x, 592, 1e-3);  // let go where the pointer was moved
  EXPECT_NEAR(trace->endedAt.y, 384, 1e-3);
}

TEST_F(ScriptUiTest, MoveWithoutAPressOnlyHoversAndReleaseWithoutOneFails) {
  // The first move ends away from the needle and the second on it, so exactly one enter is
  // expected and no down.
  auto r = run("move 100,100\nmove Canvas/Needle 0.1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(trace->events, (std::vector<std::string>{"enter"}));
  EXPECT_TRUE(trace->drags.empty());
  EXPECT_EQ(ui::install(h.world()).events().hovered(ScriptRunner::kPointerId), needle);
  // Moving does not count as pressing, so there is still nothing to let go.
  r = run("release\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "error: line 1: release without a press\n");
}

// A slider "Canvas/Volume" 400 reference pixels wide below the centre, 0 to 10: a slide area
// filling it and a handle.
static Slider& addVolumeSlider(World& w, SceneObject& canvas) {
  // Each child starts stretched over its parent, and the callers narrow it where needed. The
  // written return type matters: without it the lambda would return the object by value.
  auto child = [&](const char* name, SceneObject& parent) -> SceneObject& {
    SceneObject& o = w.createObject(name, &parent);
    Transform& t = o.transform();
    t.isRect = true;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    return o;
  };
  SceneObject& volume = child("Volume", canvas);
  // Anchors drawn together at the centre turn sizeDelta into the real size, 400 by 40.
  volume.transform().anchorMin = volume.transform().anchorMax = {0.5f, 0.5f};
  volume.transform().sizeDelta = {400, 40};
  volume.transform().anchoredPosition = {0, -200};
  SceneObject& handle = child("Handle", child("Area", volume));
  // Brings the horizontal anchors together at the left edge, so the next line sets the handle's
  // width to 20 and does not add 20 to the width of the area.
  handle.transform().anchorMax.x = 0;
  handle.transform().sizeDelta.x = 20;
  handle.addComponent<Image>();
  auto& slider = volume.addComponent<Slider>();
  slider.handleRect = &handle;
  slider.maxValue = 10;
  return slider;
}

TEST_F(ScriptUiTest, SlideTakesARealSlidersHandleToTheValueOnAWideScreen) {
  Slider& slider = addVolumeSlider(h.world(), *canvas);
  auto r = run("size 2400 1080\nslide Canvas/Volume 7.5\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // The layout scale is 1.5 here, so 400 reference pixels become 600 on screen and one pixel is
  // worth about 0.017. The tolerance allows roughly that one pixel.
  EXPECT_NEAR(slider.value(), 7.5f, 0.02f);
  slider.wholeNumbers = true;
  r = run("slide Canvas/Volume 3\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // Compared exactly, because with whole numbers on, the slider rounds away what the pixel
  // position leaves over.
  EXPECT_EQ(slider.value(), 3);
}

TEST_F(ScriptUiTest, SlideFailsWhenTheSliderIsDestroyedDuringTheDrag) {
  // The destroy takes effect at the end of the slide's first frame; the slide must not read the
  // object after that.
  addVolumeSlider(h.world(), *canvas);
  auto r = run("call Canvas/Volume SceneObject.Destroy\nslide Canvas/Volume 7.5\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "error: line 2: the slider at 'Canvas/Volume' went away while sliding\n");
}

TEST(ScriptUiBridgeTest, ReferencePointsFollowTheFittedLayoutAtAnySize) {
  // The scale is the smaller of width / 1280 and height / 720. For 2400 by 1080 that is 1.5,
  // giving 1920 used pixels and 480 spare, 240 on each side.
  struct Case {
    Vec2 screen, origin, far;  // where reference 0,0 and 1280,720 land
  } cases[] = {
      {{1280, 720}, {0, 0}, {1280, 720}},
      {{2400, 1080}, {240, 0}, {2160, 1080}},  // wider: spare width at the sides
      {{1024, 768}, {0, 96}, {1024, 672}},     // taller: spare height above and below
  };
  for (const auto& c : cases) {
    engine::testing::Harness h;
    ui::install(h.world()).setScreenSize(c.screen);
    // No canvas is made and no frame is run, so the answer has to follow from the screen size
    // alone.
    ScriptUiBridge bridge(h.world());
    EXPECT_EQ(bridge.referenceToScreen({0, 0}), c.origin) << c.screen.x;
    // The two opposite corners together fix both the offset and the scale; one of them alone would
    // let an error in the other through.
    EXPECT_EQ(bridge.referenceToScreen({1280, 720}), c.far) << c.screen.x;
  }
}
