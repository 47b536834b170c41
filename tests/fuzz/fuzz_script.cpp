// Automation scripts from arbitrary bytes against a small live UI (a button, a slider, a probe
// with a method of each argument kind). A script may fail, never crash; each run is held to a
// budget of frames, after which the host asks to quit.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/ScriptUiBridge.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Runs each input as an automation script against a freshly built world and discards the result,
// since only a crash or a hang counts. Types are registered once per process; every input then
// gets its own harness, UI, host and runner, so nothing one script does reaches the next. The
// runner drives the world through BudgetHost, which counts the frames it runs and asks to quit
// once the budget is spent. FuzzProbe gives scripts methods to call, one for each kind of
// argument.
enum class Pace { Slow, Fast };

struct FuzzProbe : Component {
  int hits = 0;
  void Hit() { ++hits; }
  void Count(int n) { hits += n; }
  // Adds only whether v is positive: converting a NaN or a huge float to int would be undefined
  // behaviour, and a script can supply such values.
  void Add(float v) { hits += static_cast<int>(v > 0); }
  void Flag(bool on) { hits += on; }
  void Say(std::string s) { hits += static_cast<int>(s.size()); }
  void Aim(SceneObject* o) { hits += o != nullptr; }
  void Show(SpriteRef) { ++hits; }
  void SetPace(Pace) { ++hits; }
  // Lets a script reach the path where a called method throws.
  void Fail() { throw std::runtime_error("a method that throws"); }
};

constexpr int kFrameBudget = 240;

class BudgetHost final : public ScriptHost {
 public:
  explicit BudgetHost(engine::testing::Harness& h) : h_(h) {}
  World& world() override { return h_.world(); }
  void runFrame() override {
    h_.frame();
    ++frames_;
  }
  // Becomes true after the 240th frame and stays so, which ends a script that would otherwise wait
  // on and on.
  bool quitRequested() const override { return frames_ >= kFrameBudget; }
  Vec2 screenSize() const override { return ui::install(h_.world()).screenSize(); }
  void setScreenSize(Vec2 px) override { ui::install(h_.world()).setScreenSize(px); }
  // Refuses with a reason, so no input can write image files.
  bool saveScreenshot(const std::string&, std::string* error) override {
    *error = "no screenshots while fuzzing";
    return false;
  }

 private:
  engine::testing::Harness& h_;
  int frames_ = 0;
};

// Equal anchors pin the rect to a point of its parent, leaving sizeDelta as its size; anchors that
// differ stretch it along that axis, with sizeDelta added to the stretched size.
SceneObject& rectChild(World& w, const char* name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax) {
  SceneObject& o = w.createObject(name, &parent);
  Transform& t = o.transform();
  t.isRect = true;
  t.anchorMin = anchorMin;
  t.anchorMax = anchorMax;
  return o;
}

void buildUi(World& w) {
  SceneObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& play = rectChild(w, "Play Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f});
  play.transform().sizeDelta = {200, 80};
  play.addComponent<Image>();
  play.addComponent<Button>();
  play.addComponent<FuzzProbe>();
  // An inactive object with a probe, so that scripts also meet a target that exists but is hidden.
  SceneObject& hidden = rectChild(w, "Hidden", canvas, {0, 0}, {1, 1});
  hidden.addComponent<FuzzProbe>();
  hidden.setActive(false);
  SceneObject& volume = rectChild(w, "Volume", canvas, {0.5f, 0.5f}, {0.5f, 0.5f});
  volume.transform().sizeDelta = {400, 40};
  volume.transform().anchoredPosition = {0, -200};
  // The area fills the slider; the handle spans its full height at the left edge and, having no
  // horizontal stretch, is 20 wide.
  SceneObject& handle = rectChild(w, "Handle", rectChild(w, "Area", volume, {0, 0}, {1, 1}), {0, 0}, {0, 1});
  handle.transform().sizeDelta.x = 20;
  handle.addComponent<Image>();
  auto& slider = volume.addComponent<Slider>();
  slider.handleRect = &handle;
  slider.maxValue = 10;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::setStderr(false);
  registerDataTypes();
  registerUiTypes();
  // Gives the enum's names to the registry ahead of the component whose SetPace takes one.
  registerEnum<Pace>("FuzzPace", {{"Slow", Pace::Slow}, {"Fast", Pace::Fast}});
  registerComponent<FuzzProbe>("FuzzProbe", [](auto& b) {
    b.method("Hit", &FuzzProbe::Hit);
    b.method("Count", &FuzzProbe::Count);
    b.method("Add", &FuzzProbe::Add);
    b.method("Flag", &FuzzProbe::Flag);
    b.method("Say", &FuzzProbe::Say);
    b.method("Aim", &FuzzProbe::Aim);
    b.method("Show", &FuzzProbe::Show);
    b.method("SetPace", &FuzzProbe::SetPace);
    b.method("Fail", &FuzzProbe::Fail);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared first and so destroyed last: the host, bridge and runner below refer to it or its
  // world.
  engine::testing::Harness h;
  ui::install(h.world());
  buildUi(h.world());
  BudgetHost host(h);
  ScriptUiBridge bridge(h.world());
  ScriptRunner runner(host, bridge);
  runner.addPrintCommand("hits",
                         [](World&, const std::vector<std::string>& args, std::ostream& out, std::string& error) {
                           if (args.size() > 1) {
                             error = "print hits takes at most one word";
                             return false;
                           }
                           out << args.size() << "\n";
                           return true;
                         });
  // Built with an explicit size, so zero bytes in the input stay part of the script and do not end
  // it.
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  (void)runner.run(script, out, err);
  return 0;
}
