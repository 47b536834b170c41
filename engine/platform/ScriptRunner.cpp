/*
 * Plays a text script against a live world: each line is split into words, and the first word
 * picks a command that feeds pointer or key input, runs frames, calls methods, checks objects or
 * prints. Failures, a quit request and the stop condition travel as exceptions from any depth up
 * to run, which turns them into its return value. Game frames run in a single helper, so any
 * command that waits or sends input can end the script there. The pointer's position and pressed
 * state last from line to line, which lets press, move and release form one gesture.
 */
#include "engine/platform/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <deque>
#include <istream>
#include <limits>
#include <mutex>
#include <ostream>
#include <utility>

#include <SDL2/SDL_keyboard.h>

#include "engine/core/ParseNumber.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/ObjectPath.h"
#include "engine/platform/ScriptWords.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Log lines for `print log`: captured from the runner's start, let go at each print. A run that
// never prints keeps only the newest lines up to a byte budget, so long runs stay flat in memory;
// the print then says how many older lines went.
class ScriptRunner::LogTap {
  // Shared between the log, which writes, and the runner, which takes; the mutex lets these happen
  // on different threads.
  class Sink final : public LogSink {
   public:
    void write(LogLevel, std::string_view line) override {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
      bytes_ += line.size();
      // Drops from the oldest end until the text fits. A single line larger than the whole budget
      // is dropped too, leaving the queue empty.
      while (bytes_ > ScriptRunner::kLogBudgetBytes && !lines_.empty()) {
        bytes_ -= lines_.front().size();
        lines_.pop_front();
        ++dropped_;
      }
    }
    // Swaps the whole queue out under the lock, so print can write to a slow stream without
    // holding up logging. The count of dropped lines starts again from zero with each take.
    std::deque<std::string> take(size_t& dropped) {
      std::lock_guard lock(mutex_);
      dropped = std::exchange(dropped_, 0);
      bytes_ = 0;
      return std::exchange(lines_, {});
    }
    size_t bytes() const {
      std::lock_guard lock(mutex_);
      return bytes_;
    }

   private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    size_t bytes_ = 0, dropped_ = 0;
  };

 public:
  LogTap() : sink_(std::make_shared<Sink>()) { Log::addSink(sink_); }
  ~LogTap() { Log::removeSink(sink_); }
  void print(std::ostream& out) {
    size_t dropped = 0;
    std::deque<std::string> lines = sink_->take(dropped);
    if (dropped > 0) out << "(" << dropped << " older log lines not kept)\n";
    for (auto& line : lines) out << line << "\n";
  }
  size_t bytes() const { return sink_->bytes(); }

 private:
  std::shared_ptr<Sink> sink_;
};

namespace {

constexpr double kMaxWaitSeconds = 3600;  // a typo must not hang a test run
constexpr long long kMaxFrames = 216000;
constexpr int kMaxScreenSide = 8192;
constexpr float kDragSeconds = 0.3f;

std::optional<double> number(const std::string& w) { return parseWholeNumber(w); }
// Accepts the word only if all of it is a decimal integer that fits: "12" gives 12, while "12px",
// "+5", an empty word or an overflowing number gives nothing.
std::optional<long long> whole(const std::string& w) {
  long long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
  return v;
}

// "Escape", "ESCAPE", "AC Back" → "escape"; "K" → "k"; nothing for a name SDL does not know.
std::optional<std::string> engineKeyName(const std::string& given) {
  SDL_Keycode code = SDL_GetKeyFromName(given.c_str());
  if (code == SDLK_UNKNOWN) return std::nullopt;
  if (code == SDLK_AC_BACK) code = SDLK_ESCAPE;
  std::string name = SDL_GetKeyName(code);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptHost& host, ScriptUi& ui) : host_(host), ui_(ui), log_(std::make_unique<LogTap>()) {}
ScriptRunner::~ScriptRunner() = default;
size_t ScriptRunner::heldLogBytes() const { return log_->bytes(); }

bool ScriptRunner::addPrintCommand(const std::string& name, PrintCommand fn) {
  // The names tree and log are handled by execute before it looks in this map, so a command
  // registered under either could never run. Any other name may be registered again, and the later
  // function replaces the earlier.
  if (name.empty() || name == "tree" || name == "log" || !fn) return false;
  prints_[name] = std::move(fn);
  return true;
}

// Returns 1 at the first failing line, leaving the rest of the script unread, and 0 at the end of
// the script, on a quit or on a stop; stopped_ tells the stop apart from the others. Output is
// flushed before an error is written, so the two streams appear in order.
int ScriptRunner::run(std::istream& script, std::ostream& out, std::ostream& err) {
  stopped_ = false;
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Blank lines count as well, so the number in a message matches the script's own line.
    ++number;
    std::string why;
    auto words = splitScriptWords(line, &why);
    try {
      if (!words) throw Failure{why};
      if (!words->empty()) execute(*words, out);
    } catch (const Failure& f) {
      out.flush();
      err << "error: line " << number << ": " << f.reason << "\n";
      return 1;
    } catch (const Quit&) {
      out.flush();
      err << "quit: line " << number << "\n";
      return 0;
    } catch (const Stop&) {
      out.flush();
      return 0;
    }
    out.flush();
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Commands

void ScriptRunner::execute(const std::vector<std::string>& w, std::ostream& out) {
  // Needs at least one word: run skips empty lines, and try has checked that a command follows it.
  const std::string& cmd = w[0];
  const size_t n = w.size() - 1;  // arguments
  auto need = [&](size_t lo, size_t hi, const char* form) {
    if (n < lo || n > hi) throw Failure{"usage: " + std::string(form)};
  };

  if (cmd == "try") {
    // A command that may fail without ending the run (random play, which cannot know what is
    // on screen): the failure is written and the script goes on.
    need(1, 1000, "try COMMAND ...");
    if (w[1] == "try") throw Failure{"try cannot hold another try"};
    // Catches Failure alone, so a quit or stop inside the tried command still ends the run. Input
    // already sent and frames already run are not undone.
    try {
      execute(std::vector<std::string>(w.begin() + 1, w.end()), out);
    } catch (const Failure& f) {
      out << "skipped: " << f.reason << "\n";
    }
    return;
  }
  if (cmd == "wait") {
    need(1, 1, "wait SECONDS");
    auto s = number(w[1]);
    if (!s || *s < 0) throw Failure{"wait needs a number of seconds, not '" + w[1] + "'"};
    if (*s > kMaxWaitSeconds) throw Failure{"wait is limited to 3600 seconds"};
    // Rounds to the nearest frame, so a wait shorter than half a frame runs none. The limit
    // checked above also keeps the result well inside the integer's range.
    frames(std::llround(*s / kFrameSeconds));
  } else if (cmd == "frames") {
    need(1, 1, "frames N");
    auto f = whole(w[1]);
    if (!f || *f < 0) throw Failure{"frames needs a whole number, not '" + w[1] + "'"};
    if (*f > kMaxFrames) throw Failure{"frames is limited to 216000"};
    frames(*f);
  } else if (cmd == "size") {
    need(2, 2, "size WIDTH HEIGHT");
    auto wd = whole(w[1]), ht = whole(w[2]);
    if (!wd || !ht || *wd < 1 || *ht < 1 || *wd > kMaxScreenSide || *ht > kMaxScreenSide)
      throw Failure{"size needs two whole numbers of pixels from 1 to 8192"};
    host_.setScreenSize({static_cast<float>(*wd), static_cast<float>(*ht)});
    // No frame has been drawn at the new size yet; this makes shot run one first, unless another
    // command has done so by then.
    frameStale_ = true;
  } else if (cmd == "tap") {
    need(1, 1, "tap PATH");
    notHeld();
    // The centre is taken once and kept by value, so the release lands on the same point even if
    // the first frame moves or destroys the object.
    Vec2 at = centreOf(object(w[1]), w[1]);
    pointer(PointerPhase::Down, at);
    // Down and Up go into separate frames, so the game gets to handle the press before the release
    // arrives.
    frames(1);
    pointer(PointerPhase::Up, at);
    frames(1);
  } else if (cmd == "press") {
    need(1, 1, "press PATH");
    notHeld();
    Vec2 at = centreOf(object(w[1]), w[1]);
    pointer(PointerPhase::Down, at);
    // Set before the frame runs, because frames may leave by an exception and the flag must
    // already match the input sent.
    pressed_ = true;
    frames(1);
  } else if (cmd == "move") {
    need(1, 2, "move X,Y|PATH [SECONDS]");
    // Works with or without a held pointer. A path's centre is read once, before the first step,
    // so a target that moves meanwhile is not followed.
    Vec2 to = pointOrCentre(w[1]);
    glide(to, n == 2 ? duration(w[2], "move") : kDragSeconds);
  } else if (cmd == "release") {
    need(0, 0, "release");
    if (!pressed_) throw Failure{"release without a press"};
    pressed_ = false;
    // at_ has a value here: pressed_ is set just after a Down, and pointer records the position of
    // whatever it sends.
    pointer(PointerPhase::Up, *at_);
    frames(1);
  } else if (cmd == "drag") {
    need(2, 2, "drag PATH TARGET");
    notHeld();
    Vec2 from = centreOf(object(w[1]), w[1]);
    // The target is resolved before stroke sends anything, so a wrong path fails without leaving
    // the pointer down.
    stroke(from, pointOrCentre(w[2]), kDragSeconds);
  } else if (cmd == "swipe") {
    need(2, 3, "swipe X1,Y1 X2,Y2 [SECONDS]");
    Vec2 from = point(w[1]), to = point(w[2]);
    stroke(from, to, n == 3 ? duration(w[3], "swipe") : kDragSeconds);
  } else if (cmd == "slide") {
    need(2, 2, "slide PATH VALUE");
    auto v = number(w[2]);
    if (!v) throw Failure{"slide needs a number, not '" + w[2] + "'"};
    slide(object(w[1]), w[1], static_cast<float>(*v));
  } else if (cmd == "key") {
    need(1, 1, "key NAME");
    auto name = engineKeyName(w[1]);
    if (!name) throw Failure{"unknown key '" + w[1] + "'"};
    // The key is down for one frame and up for the next, so a following key command for the same
    // name is a fresh press.
    host_.world().input().pressKey(*name);
    frames(1);
    host_.world().input().releaseKey(*name);
    frames(1);
  } else if (cmd == "call") {
    need(2, 3, "call PATH COMPONENT.METHOD [ARG]");
    call(w[1], w[2], n == 3 ? &w[3] : nullptr);
  } else if (cmd == "expect") {
    need(2, 2, "expect PATH active|inactive|exists|missing");
    if (std::string is; !holds(w[1], w[2], is))
      throw Failure{"expected " + w[1] + " to be " + w[2] + ", but it is " + is};
  } else if (cmd == "until") {
    need(2, 3, "until PATH active|inactive|exists|missing [SECONDS]");
    double limit = 30;
    if (n == 3) {
      auto s = number(w[3]);
      if (!s || *s < 0 || *s > kMaxWaitSeconds) throw Failure{"until needs 0 to 3600 seconds, not '" + w[3] + "'"};
      limit = *s;
    }
    std::string is;
    // The limit counts game frames, not clock time. The condition is tested before each frame and
    // once after the last: with 2 frames left, it is tested three times around two frames. A limit
    // of 0 therefore tests once and runs nothing.
    long long left = std::llround(limit / kFrameSeconds);
    while (!holds(w[1], w[2], is)) {
      if (left-- <= 0) throw Failure{w[1] + " is still " + is + " after " + (n == 3 ? w[3] : std::string("30")) + " s"};
      frames(1);
    }
  } else if (cmd == "print") {
    need(1, 1000, "print tree [PATH] | print log | print NAME");
    if (w[1] == "tree") {
      // The wider count above serves registered commands, which take any further words as
      // arguments; the built-in ones narrow it.
      need(1, 2, "print tree [PATH]");
      if (n == 2) {
        printTree(object(w[2]), 0, out);
      } else {
        for (Scene* scene : host_.world().scenes())
          for (auto& root : scene->roots()) printTree(*root, 0, out);
      }
    } else if (w[1] == "log") {
      need(1, 1, "print log");
      log_->print(out);
    } else {
      auto it = prints_.find(w[1]);
      if (it == prints_.end()) throw Failure{"unknown print command '" + w[1] + "'"};
      std::string why;
      std::vector<std::string> args(w.begin() + 2, w.end());
      // A registered command reports failure by returning false; if it gives no reason, a general
      // one is made from its name.
      if (!it->second(host_.world(), args, out, why)) throw Failure{why.empty() ? "print " + w[1] + " failed" : why};
    }
  } else if (cmd == "shot") {
    need(1, 1, "shot FILE");
    if (frameStale_) frames(1);
    std::string why;
    if (!host_.saveScreenshot(w[1], &why)) throw Failure{"cannot write screenshot '" + w[1] + "': " + why};
  } else {
    throw Failure{"unknown command '" + cmd + "'"};
  }
}

// Reports through `is` what the object really is, for the caller's message. "exists" is met by an
// active or an inactive object. An unknown state word throws instead of returning false, so until
// fails at once rather than waiting out its limit.
bool ScriptRunner::holds(const std::string& pathText, const std::string& want, std::string& is) {
  if (want != "active" && want != "inactive" && want != "exists" && want != "missing")
    throw Failure{"expect takes active, inactive, exists or missing, not '" + want + "'"};
  std::string why;
  auto path = ObjectPath::parse(pathText, &why);
  if (!path) throw Failure{why};
  SceneObject* obj = path->find(host_.world());
  is = !obj ? "missing" : obj->activeInHierarchy() ? "active" : "inactive";
  return want == is || (want == "exists" && obj);
}

// The conditions are looked at after each frame, quit first, so a quit wins over a stop in the
// same frame. Either one throws, so callers must not count on code after this call being reached.
// A count of 0 checks nothing.
void ScriptRunner::frames(long long count) {
  for (long long i = 0; i < count; ++i) {
    host_.runFrame();
    frameStale_ = false;
    if (host_.quitRequested()) throw Quit{};
    if (stopWhen_ && stopWhen_()) {
      stopped_ = true;
      throw Stop{};
    }
  }
}

// The reference is good only until the next frame, which may destroy the object; a caller that
// runs frames and needs it afterwards must track it, as slide does.
SceneObject& ScriptRunner::object(const std::string& text) {
  std::string why;
  auto path = ObjectPath::parse(text, &why);
  if (!path) throw Failure{why};
  SceneObject* obj = path->find(host_.world());
  if (!obj) throw Failure{"no object at '" + text + "'"};
  return *obj;
}

// Templates put a component at different depths, so `call **` looks for the holder rather than
// the first object: an active one first, else one switched off (methods may still be called there).
Component& ScriptRunner::holder(const std::string& text, const std::string& type) {
  std::string why;
  auto path = ObjectPath::parse(text, &why);
  if (!path) throw Failure{why};
  auto all = path->findAll(host_.world());
  if (all.empty()) throw Failure{"no object at '" + text + "'"};
  TypeRegistry& reg = types();
  Component* inactive = nullptr;
  for (SceneObject* o : all) {
    Component* c = reg.findComponent(*o, type);
    if (!c) continue;
    if (o->activeInHierarchy()) return *c;
    if (!inactive) inactive = c;
  }
  if (inactive) return *inactive;
  // With a single candidate the message gives its real path, which tells more than a pattern
  // would.
  throw Failure{"no component " + type + " on '" + (all.size() == 1 ? all.front()->path() : text) + "'"};
}

Vec2 ScriptRunner::centreOf(const SceneObject& obj, const std::string& path) {
  auto rect = ui_.screenRect(obj);
  // An infinite or NaN corner is treated as no place at all, so that no such position is ever sent
  // as pointer input.
  if (!rect || !std::isfinite(rect->x) || !std::isfinite(rect->y))
    throw Failure{"'" + path + "' has no place on screen"};
  return rect->center();
}

// Splits at the first comma and wants a number on each side: "3,4" is a point, while "menu,4" and
// "1,2,3" are not, and pointOrCentre then reads them as object paths.
bool ScriptRunner::isPoint(const std::string& word) const {
  size_t comma = word.find(',');
  return comma != std::string::npos && number(word.substr(0, comma)) && number(word.substr(comma + 1));
}

Vec2 ScriptRunner::point(const std::string& word) {
  if (!isPoint(word)) throw Failure{"expected a point X,Y, not '" + word + "'"};
  size_t comma = word.find(',');
  // Script points are in the UI's reference coordinates and become screen positions here; centreOf
  // already yields screen positions, so its result must not be converted again.
  Vec2 ref{static_cast<float>(*number(word.substr(0, comma))), static_cast<float>(*number(word.substr(comma + 1)))};
  return ui_.referenceToScreen(ref);
}

Vec2 ScriptRunner::pointOrCentre(const std::string& word) {
  return isPoint(word) ? point(word) : centreOf(object(word), word);
}

// Zero is allowed, since glide takes at least one step whatever the time.
float ScriptRunner::duration(const std::string& word, const char* command) {
  auto v = number(word);
  if (!v || *v < 0 || *v > 60) throw Failure{std::string(command) + " takes 0 to 60 seconds, not '" + word + "'"};
  return static_cast<float>(*v);
}

// Only queues the event; the caller must run a frame for the game to act on it. The position is
// remembered as the start of the next glide and the place of a later release.
void ScriptRunner::pointer(PointerPhase phase, Vec2 at) {
  PointerInput p;
  p.id = kPointerId;
  p.phase = phase;
  p.position = at;
  at_ = at;
  host_.world().input().pushPointer(p);
}

// A second press of the one pointer would cut the held gesture short without its release.
void ScriptRunner::notHeld() const {
  if (pressed_) throw Failure{"the pointer is already pressed (release it first)"};
}

void ScriptRunner::glide(Vec2 to, float seconds) {
  if (!at_) {  // never placed: the pointer appears there
    pointer(PointerPhase::Move, to);
    frames(1);
    return;
  }
  Vec2 from = *at_;
  long long steps = std::max(1LL, std::llround(seconds / kFrameSeconds));
  // Counting starts at 1 because the pointer is already at the start: four steps from 0 to 100
  // send 25, 50, 75 and 100, so the last one lands on the target.
  for (long long i = 1; i <= steps; ++i) {
    pointer(PointerPhase::Move, lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    frames(1);
  }
}

// Performs a whole gesture within one command, so pressed_ stays false throughout. The Down also
// sets at_, which makes glide travel from there instead of jumping to the target.
void ScriptRunner::stroke(Vec2 from, Vec2 to, float seconds) {
  notHeld();
  pointer(PointerPhase::Down, from);
  frames(1);
  glide(to, seconds);
  pointer(PointerPhase::Up, to);
  frames(1);
}

void ScriptRunner::slide(SceneObject& obj, const std::string& path, float value) {
  // Follows the object's lifetime across the frames run below, where a plain reference could be
  // left dangling.
  Ref<SceneObject> held(&obj);
  auto g = ui_.slider(obj);
  if (!g) throw Failure{"no slider at '" + path + "'"};
  // A slider may run backwards, with its minimum above its maximum, so the bounds are sorted for
  // the range check only.
  float lo = std::min(g->minValue, g->maxValue), hi = std::max(g->minValue, g->maxValue);
  if (value < lo || value > hi)
    throw Failure{"value " + std::to_string(value) + " is outside the slider's range " + std::to_string(g->minValue) +
                  " to " + std::to_string(g->maxValue)};
  // Keeps its sign on purpose: for a slider from 10 to 0, going from 2 to 7 gives 5 / -10 = -0.5,
  // which moves the handle towards the minimum's end, as it must.
  float range = g->maxValue - g->minValue;
  // Whole-number sliders may be off by half a step. Others get 0.2 % of the range, so 0 to 100
  // allows 0.2, with a floor of 0.0001 for very small ranges.
  float tolerance = g->wholeNumbers ? 0.5f : std::max(std::abs(range) * 0.002f, 1e-4f);
  // The handle keeps the offset at which it was taken, so moving it by the difference along the
  // axis lands on the value; a second try mends rounding at the pixel.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (std::abs(g->value - value) <= tolerance) return;
    // Avoids dividing by zero below; the check after the loop then decides whether the slider's
    // value will do.
    if (range == 0) break;
    // The share of the track still to cover: from 2 to 7 on a range of 0 to 10 is 0.5, so the
    // handle moves by half the distance between its two ends.
    float dt = (value - g->value) / range;
    Vec2 to = g->handle + (g->atMax - g->atMin) * dt;
    stroke(g->handle, to, kDragSeconds);
    // The drag ran frames: a handler may have destroyed the slider's object meanwhile.
    g = held ? ui_.slider(*held) : std::nullopt;
    if (!g) throw Failure{"the slider at '" + path + "' went away while sliding"};
  }
  // The loop tests before each drag, so the result of the third one is judged here.
  if (std::abs(g->value - value) > tolerance)
    throw Failure{"the slider at '" + path + "' stopped at " + std::to_string(g->value) + ", not " +
                  std::to_string(value)};
}

void ScriptRunner::call(const std::string& path, const std::string& member, const std::string* arg) {
  // The last dot separates the method, so a type name may itself contain dots: "A.B.Go" is method
  // Go of type A.B.
  size_t dot = member.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == member.size())
    throw Failure{"expected COMPONENT.METHOD, not '" + member + "'"};
  std::string type = member.substr(0, dot), method = member.substr(dot + 1);
  TypeRegistry& reg = types();
  // This type name addresses the object itself, so the first object at the path is used and no
  // component is searched for.
  const bool onObject = type == kObjectTypeName;
  SceneObject* self = onObject ? &object(path) : nullptr;
  Component* c = onObject ? nullptr : &holder(path, type);
  const TypeInfo* info = onObject ? &reg.objectType() : reg.typeOf(*c);
  const MethodInfo* m = info ? reg.findMethod(*info, method) : nullptr;
  if (!m) throw Failure{type + " has no method " + method};
  std::string name = type + "." + method;
  CallArg a;
  if (m->arg == ArgKind::None) {
    // A surplus argument is an error rather than ignored, so a mistaken script line does not pass
    // unnoticed.
    if (arg) throw Failure{name + " takes no argument"};
  } else {
    if (!arg) throw Failure{name + " takes " + toString(m->arg)};
    a = argument(*m, name, *arg);
  }
  // The method runs at once, between frames, and no frame follows; a script that depends on later
  // effects must wait for them itself.
  bool ran = onObject ? reg.invoke(*self, method, a) : reg.invoke(*c, method, a);
  if (!ran) throw Failure{name + " failed (see the log)"};
}

// One script word as the method's argument: read as a field of its kind would be, then checked by
// the registry as a template's binding is.
CallArg ScriptRunner::argument(const MethodInfo& m, const std::string& name, const std::string& word) {
  std::string why;
  std::optional<Value> v = argValue(fieldKindOf(m.arg), m.argType, word, why);
  std::optional<CallArg> accepted = v ? types().acceptArg(m, callArgFromValue(m.arg, *v), &why) : std::nullopt;
  // `why` is empty when the word simply has the wrong form; the expected kind and the word are
  // then the whole message.
  if (!accepted)
    throw Failure{name + " takes " + toString(m.arg) + ", not '" + word + "'" + (why.empty() ? "" : ": " + why)};
  return std::move(*accepted);
}

// Nothing (with `why` set where there is more to say than the kind) when the text does not fit.
std::optional<Value> ScriptRunner::argValue(FieldKind kind, std::type_index enumType, const std::string& text,
                                            std::string& why) {
  switch (kind) {
    case FieldKind::Int: {
      auto v = whole(text);
      // Checked before the cast, which would otherwise turn a larger number into a different one
      // without notice.
      if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
      return Value(static_cast<int>(*v));
    }
    case FieldKind::Float: {
      auto v = number(text);
      // A double beyond float's range has no defined conversion to float, so it is refused first.
      if (!v || std::abs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
      return Value(static_cast<float>(*v));
    }
    case FieldKind::Bool:
      // Only these exact lower-case words count; "1" or "True" is refused.
      if (text != "true" && text != "false") return std::nullopt;
      return Value(text == "true");
    case FieldKind::String: return Value(text);
    case FieldKind::Object: {
      auto path = ObjectPath::parse(text, &why);
      if (!path) return std::nullopt;
      SceneObject* obj = path->find(host_.world());
      if (!obj) {
        why = "no object there";
        return std::nullopt;
      }
      return Value(obj);
    }
    case FieldKind::Sprite:
    case FieldKind::Clip:
    case FieldKind::Template: {
      // As a binding's: a safe resource path, and one the resources know when they are about.
      if (!text.empty() && !isSafeResourcePath(text)) {
        why = "a resource path is relative, '/'-separated, without '..'";
        return std::nullopt;
      }
      // Without a scene manager there are no resources to ask, and the path's form is all that is
      // checked. An empty path skips both checks.
      if (SceneManager* scenes = SceneManager::of(host_.world()); scenes && !text.empty()) {
        why = scenes->resources().checkPath(kind, text);
        if (!why.empty()) return std::nullopt;
      }
      if (kind == FieldKind::Sprite) return Value(SpriteRef{text});  // "": none
      if (kind == FieldKind::Clip) return Value(ClipRef{text});
      return Value(TemplateRef{text});
    }
    case FieldKind::Enum: {
      // A number is taken as it is, without looking for a member with that value here; other words
      // must name a member of the enum, and an enum the registry does not know gives nothing.
      if (auto v = whole(text); v && *v >= INT32_MIN && *v <= INT32_MAX) return Value(static_cast<int>(*v));
      const EnumInfo* e = types().findEnum(enumType);
      auto v = e ? e->valueOf(text) : std::nullopt;
      if (!v) return std::nullopt;
      return Value(*v);
    }
    default: return std::nullopt;
  }
}

// A hidden or dying object is left out together with everything below it. The mark reflects the
// object's own switch, so a child that is off only because of its parent carries none. Each level
// indents by two spaces, so depth 2 starts after four.
void ScriptRunner::printTree(const SceneObject& obj, int depth, std::ostream& out) const {
  if (obj.hiddenFromTree || obj.isDestroying()) return;
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << obj.name() << (obj.activeSelf() ? "" : " [inactive]")
      << "\n";
  for (auto& child : obj.children()) printTree(*child, depth + 1, out);
}

}  // namespace engine
