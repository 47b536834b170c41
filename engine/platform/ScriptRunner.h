// engine/platform/ScriptRunner.h — automation scripts: one command per line, run against a live
// World frame by frame (1/60 s of unscaled time per frame). Pointer commands go in as real pointer
// input (the mouse, id -1) through engine Input, so the UI event system hits whatever is on top.
//
//   wait S · frames N · size W H                     time and screen
//   tap PATH                                         down and up at an object's centre
//   press PATH · move X,Y|PATH [S] · release         hold, move in frame steps (0.3 s or S), let go
//   drag PATH TARGET · swipe X1,Y1 X2,Y2 [S]         press, moves over 0.3 s (or S), release
//   slide PATH VALUE                                 drags a slider's handle to VALUE
//   key NAME                                         "escape", "k", an SDL key name
//   call PATH COMPONENT.METHOD [ARG]                 a registered method, directly (SceneObject.SetActive
//                                                    for the object itself)
//   expect PATH active|inactive|exists|missing
//   until PATH active|inactive|exists|missing [S]    frames until it holds (at most S s, 30 by default)
//   print tree [PATH] · print log · print NAME       NAME: commands the game adds; log: the lines
//                                                    since the last print (the newest 1 MiB)
//   shot FILE                                        PNG of the current frame
//   try COMMAND ...                                  the command; its failure is written
//                                                    ("skipped: reason") and the run goes on
//
// PATH: see ObjectPath.h; words: see ScriptWords.h. X,Y are reference pixels of the 1280×720
// layout fitted to the screen (scaled to fit and centred, origin at its bottom-left corner, y up),
// so a point lands on the same centred content at any window size. `move` without a press moves
// the mouse without a button (hover only; a pointer that was nowhere yet appears there at once).
// `release` without a press, and a press, drag, swipe, slide or tap while the pointer is held, are
// errors. `call` takes, among the objects matching PATH, the first active one holding COMPONENT
// (else the first inactive holder); ARG is read as the method's kind: int, float, true/false, a
// string, an object PATH, a sprite, clip or template resource path, an enum by name or number.
// The first failing command writes "error: line N: reason" to the error stream and the run ends
// with 1; when the game asks to quit, the rest is skipped, "quit: line N" is written and the run
// ends with 0.
// Dependencies: engine/core, engine/data (type registry for call), ObjectPath, ScriptWords.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/data/BoundEvent.h"
#include "engine/data/Value.h"

namespace engine {

class Component;
class SceneObject;
class World;
struct MethodInfo;

// What the runner drives: frames, the screen, screenshots.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual World& world() = 0;
  virtual void runFrame() = 0;  // one frame of 1/60 s unscaled time
  virtual bool quitRequested() const = 0;
  virtual Vec2 screenSize() const = 0;
  virtual void setScreenSize(Vec2 pixels) = 0;
  virtual bool saveScreenshot(const std::string& path, std::string* error) = 0;
};

// Where a slider stands on screen: its value and the screen points of its range's two ends.
struct SliderGeometry {
  float value = 0, minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Vec2 handle;        // the handle's centre (where a drag takes it)
  Vec2 atMin, atMax;  // screen points of minValue and maxValue along the slide area
};

// How the runner sees the UI (ScriptUiBridge.h gives the real one; tests may fake it).
class ScriptUi {
 public:
  virtual ~ScriptUi() = default;
  virtual std::optional<Rect> screenRect(const SceneObject& obj) = 0;  // screen pixels
  // A point of the fitted 1280×720 layout in screen pixels.
  virtual Vec2 referenceToScreen(Vec2 reference) = 0;
  virtual std::optional<SliderGeometry> slider(SceneObject& obj) = 0;  // nothing: no slider there
};

class ScriptRunner {
 public:
  // A game print command: writes to `out`, or returns false with `error` set.
  using PrintCommand =
      std::function<bool(World& world, const std::vector<std::string>& args, std::ostream& out, std::string& error)>;

  ScriptRunner(ScriptHost& host, ScriptUi& ui);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Adds `print NAME ...`; "tree" and "log" are the runner's own and cannot be replaced.
  bool addPrintCommand(const std::string& name, PrintCommand fn);

  // Runs the whole script; 0 at its end or when the game quit, 1 at the first failing command.
  int run(std::istream& script, std::ostream& out, std::ostream& err);
  // After every frame the runner asks `done`; once it holds, the run ends there with 0 and
  // stopped() is true. Empty: no such check (the default).
  void stopWhen(std::function<bool()> done) { stopWhen_ = std::move(done); }
  bool stopped() const { return stopped_; }

  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr int kPointerId = -1;  // the script's pointer is the mouse
  // At most this many bytes of log lines wait for `print log`; older ones are let go.
  static constexpr size_t kLogBudgetBytes = size_t{1} << 20;
  size_t heldLogBytes() const;

 private:
  struct Failure {
    std::string reason;
  };
  struct Quit {};
  struct Stop {};
  class LogTap;

  void execute(const std::vector<std::string>& words, std::ostream& out);
  void frames(long long n);
  // Whether the object at `path` is as `want` says; `is` tells what it is.
  bool holds(const std::string& path, const std::string& want, std::string& is);
  SceneObject& object(const std::string& path);
  Component& holder(const std::string& path, const std::string& type);
  Vec2 centreOf(const SceneObject& obj, const std::string& path);
  Vec2 point(const std::string& word);          // "X,Y" in reference pixels → screen pixels
  Vec2 pointOrCentre(const std::string& word);  // a point, else an object's centre
  bool isPoint(const std::string& word) const;
  float duration(const std::string& word, const char* command);
  void pointer(PointerPhase phase, Vec2 at);
  void notHeld() const;
  void glide(Vec2 to, float seconds);              // moves each frame from where the pointer is
  void stroke(Vec2 from, Vec2 to, float seconds);  // down, moves each frame, up
  void slide(SceneObject& obj, const std::string& path, float value);
  void call(const std::string& path, const std::string& member, const std::string* arg);
  CallArg argument(const MethodInfo& m, const std::string& name, const std::string& word);
  std::optional<Value> argValue(FieldKind kind, std::type_index enumType, const std::string& text, std::string& why);
  void printTree(const SceneObject& obj, int depth, std::ostream& out) const;

  ScriptHost& host_;
  ScriptUi& ui_;
  std::map<std::string, PrintCommand> prints_;
  std::unique_ptr<LogTap> log_;
  bool pressed_ = false;
  std::optional<Vec2> at_;  // where the script's pointer is, once it has been somewhere
  bool frameStale_ = true;  // no frame drawn yet at the current screen size
  std::function<bool()> stopWhen_;
  bool stopped_ = false;
};

}  // namespace engine
