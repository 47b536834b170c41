// A component with one field of each kind the data layer handles, registered for the data tests,
// and the fixture resource tree beside this file.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace probe {

// Gives the data tests a component that JSON can fill and call. registerProbe enters the types and
// their members in the type registry under string names, and templates then refer to them by those
// names. Tests load data, raise the events and read the public fields to see what arrived, so
// registration has to come before any load that names these types.
enum class Mood { Calm, Angry };

struct Task {
  int count = 0;
  engine::Ref<engine::SceneObject> point;
};

struct Probe : engine::Component {
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  Mood mood = Mood::Calm;
  engine::Vec2 at;
  engine::Color tint;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> peer;
  engine::TemplateRef next;
  engine::SpriteRef icon;
  std::vector<engine::Ref<engine::SceneObject>> points;
  std::vector<Task> tasks;
  engine::BoundEvent onClick;
  engine::FloatEvent onValue;

  // Not registered as a field, so data cannot set it; it counts calls of Hit alone.
  int hits = 0;
  // One hook shared by every Probe, LoudProbe included, and it outlives a single test. A test that
  // sets it to a lambda capturing locals must clear it before they go out of scope.
  static inline std::function<void(Probe&)> onAwake;  // tests watch the lifecycle through it

  void awake() override {
    // Calling an empty std::function throws, so the unset hook has to be checked first.
    if (onAwake) onAwake(*this);
  }
  void Hit() { ++hits; }
  // Adds rather than assigns, so a call made twice shows: Add(3) run twice from 0 leaves 6.
  void Add(int n) { count += n; }
  void SetSpeed(float f) { speed = f; }
  void Fail() { throw std::runtime_error("probe failed"); }
  // One method per further argument kind a binding may pass.
  void SetMood(Mood m) { mood = m; }
  void SetNext(const engine::TemplateRef& t) { next = t; }
  void SetIcon(engine::SpriteRef s) { icon = std::move(s); }
  void SetSound(const engine::ClipRef& c) { sound = c; }
  void SetTarget(engine::SceneObject* o) { target = o; }
  void SetLabel(std::string_view s) { label = s; }
  void SetOn(bool b) { on = b; }

  // Left out of registerProbe's fields, so it is reached through SetSound.
  engine::ClipRef sound;
};

// Inherits Probe's fields and methods through the registry.
struct LoudProbe : Probe {
  int volume = 0;
};

inline void registerProbe() {
  engine::registerDataTypes();
  // Declaration order makes Calm 0 and Angry 1. The binding tests pass 1 for Angry and 5 for no
  // value, so reordering or extending Mood affects them.
  engine::registerEnum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
  engine::registerRecord<Task>("Task", [](auto& b) {
    b.field("count", &Task::count);
    b.field("point", &Task::point);
  });
  engine::registerComponent<Probe>("Probe", [](auto& b) {
    b.field("count", &Probe::count);
    b.field("speed", &Probe::speed);
    b.field("on", &Probe::on);
    b.field("label", &Probe::label);
    b.field("mood", &Probe::mood);
    b.field("at", &Probe::at);
    b.field("tint", &Probe::tint);
    b.field("target", &Probe::target);
    b.field("peer", &Probe::peer);
    b.field("next", &Probe::next);
    b.field("icon", &Probe::icon);
    b.field("points", &Probe::points);
    b.field("tasks", &Probe::tasks);
    b.field("onClick", &Probe::onClick);
    b.field("onValue", &Probe::onValue);
    b.method("Hit", &Probe::Hit);
    b.method("Add", &Probe::Add);
    b.method("SetSpeed", &Probe::SetSpeed);
    b.method("Fail", &Probe::Fail);
    b.method("SetMood", &Probe::SetMood);
    b.method("SetNext", &Probe::SetNext);
    b.method("SetIcon", &Probe::SetIcon);
    b.method("SetSound", &Probe::SetSound);
    b.method("SetTarget", &Probe::SetTarget);
    b.method("SetLabel", &Probe::SetLabel);
    b.method("SetOn", &Probe::SetOn);
  });
  engine::registerComponent<LoudProbe>("LoudProbe", [](auto& b) {
    // The template keyword is needed because the type of b depends on the lambda's parameter;
    // without it the < would parse as less-than.
    b.template base<Probe>();
    b.field("volume", &LoudProbe::volume);
  });
}

inline std::filesystem::path fixtureRoot() {
  return std::filesystem::path(SCRUBIN_SOURCE_DIR) / "tests/data/fixtures/res";
}

}  // namespace probe
