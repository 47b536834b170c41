/*
 * Connects a component to the World that its object belongs to. Scheduling, routines and
 * activation are forwarded there with the component as owner, and little beyond the enabled flag
 * and the life token is changed here. The World is looked up again on each call through the
 * object, so a component without an object or world gets a warning, a false result or no effect
 * instead of a crash.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// The token is shared, so code still holding it can see that the component is gone without
// touching its memory.
Component::~Component() { life_->alive = false; }

World* Component::world() const { return object_ ? object_->world() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyed();
}

// The flag changes before the World is called, so isActiveAndEnabled() already gives the new
// answer during activation or deactivation. Under an inactive object only the flag and the
// structure note change.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  World* w = world();
  if (w) w->noteStructureChange();
  if (!w || !object_->activeInHierarchy()) return;
  if (on)
    w->activateComponent(*this);
  else
    w->deactivateComponent(*this, false);
}

// Keeps what follows the last "::", so "engine::Timer" becomes "Timer". If demangling fails, the
// mangled name is used.
std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  // __cxa_demangle allocates with malloc, so this must be free; a null result is fine.
  std::free(demangled);
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

void Component::schedule(std::string method, float delay) {
  if (World* w = world())
    w->schedule(*this, std::move(method), delay, 0, false, {});
  else
    Log::warn("schedule '" + method + "' on " + typeName() + " outside a world is ignored");
}

void Component::scheduleRepeating(std::string method, float delay, float interval) {
  if (World* w = world())
    w->schedule(*this, std::move(method), delay, interval, true, {});
  else
    Log::warn("scheduleRepeating '" + method + "' on " + typeName() + " outside a world is ignored");
}

void Component::scheduleCall(std::string label, float delay, std::function<void()> fn) {
  if (World* w = world())
    w->schedule(*this, std::move(label), delay, 0, false, std::move(fn));
  else
    Log::warn("scheduleCall '" + label + "' on " + typeName() + " outside a world is ignored");
}

void Component::cancelScheduled(std::string_view method) {
  if (World* w = world()) w->cancelScheduled(*this, method);
}
void Component::cancelAllScheduled() {
  if (World* w = world()) w->cancelScheduled(*this, {});
}
bool Component::isScheduled(std::string_view method) const {
  World* w = world();
  return w && w->isScheduled(*this, method);
}
bool Component::isScheduled() const {
  World* w = world();
  return w && w->isScheduled(*this, {});
}

// Returns 0 when nothing was started. Only the object's active state is checked, not whether this
// component is enabled.
RoutineId Component::startRoutine(Routine routine) {
  World* w = world();
  if (!w || !object_->activeInHierarchy()) {
    // As the player would expect from a hidden object: nothing runs.
    Log::warn("routine not started: " + typeName() + " on '" + (object_ ? object_->name() : "?") + "' is not active");
    return 0;
  }
  return w->startRoutine(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
  if (World* w = world()) w->stopRoutine(id);
}
void Component::stopAllRoutines() {
  if (World* w = world()) w->stopRoutines(*this);
}
bool Component::isRoutineRunning(RoutineId id) const {
  World* w = world();
  return w && w->isRoutineRunning(id);
}

// A null component is logged as "?", and one without an object as "?/" plus its type name.
void logHandlerError(const Component* c, std::string_view callback, std::string_view what) {
  std::string where = "?";
  if (c) where = (c->objectPtr() ? c->objectPtr()->path() : std::string("?")) + "/" + c->typeName();
  Log::error("Exception in " + where + "." + std::string(callback) + ": " + std::string(what));
}

}  // namespace engine
