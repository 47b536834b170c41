// engine/data/BoundEvent.h — events that call methods bound by name (set from data: a button's
// onClick, a slider's value change) plus listeners added in code.
//
//   button.onClick.addCall(panel, "Timer", "AddTime", 5.0f);   // what a template's binding does
//   button.onClick.addListener([&] { ++clicks; });
//   button.onClick.invoke();   // bound calls in order, then listeners in order
//
// Each call and listener runs inside the error boundary: a throwing handler is logged and the next
// one runs. A call whose target object was destroyed is skipped silently. A call may also find its
// target when raised (the scene's only Scoreboard, the object tagged "tray"); when none is found it
// logs a warning and is skipped. Calls of type "SceneObject" act on the object itself. FloatEvent
// carries one float: methods bound without a static argument receive it (when they take a float).
// Copying an event copies its bound calls, never its listeners (they belong to the code that added
// them). Dependencies: engine/core (Ref, ErrorBoundary), ResourceRefs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"

namespace engine {

// The value of an enum argument; the method's registered enum type gives it its names.
struct EnumArg {
  int value = 0;
  friend bool operator==(const EnumArg&, const EnumArg&) = default;
};

// Every kind of argument a bound method may take, one row each: the enumerator, its name in
// messages, the C++ type a call stores, and the field kind whose data form gives it (the loader
// reads an argument as it reads a field of that kind). A new kind costs one row.
#define ENGINE_CALL_ARG_KINDS(X)                            \
  X(Int, "int", int, FieldKind::Int)                        \
  X(Float, "float", float, FieldKind::Float)                \
  X(Bool, "bool", bool, FieldKind::Bool)                    \
  X(String, "string", std::string, FieldKind::String)       \
  X(Object, "object", Ref<SceneObject>, FieldKind::Object)  \
  X(Sprite, "sprite", SpriteRef, FieldKind::Sprite)         \
  X(Clip, "clip", ClipRef, FieldKind::Clip)                 \
  X(Template, "template", TemplateRef, FieldKind::Template) \
  X(Enum, "enum", EnumArg, FieldKind::Enum)

#define ENGINE_ARG_ENUMERATOR(kind, name, type, field) , kind
#define ENGINE_ARG_TYPE(kind, name, type, field) , type
enum class ArgKind : uint8_t { None ENGINE_CALL_ARG_KINDS(ENGINE_ARG_ENUMERATOR) };
// The argument a call holds; alternative i is ArgKind i (monostate: none).
using CallArg = std::variant<std::monostate ENGINE_CALL_ARG_KINDS(ENGINE_ARG_TYPE)>;
#undef ENGINE_ARG_ENUMERATOR
#undef ENGINE_ARG_TYPE

const char* toString(ArgKind k);
inline ArgKind argKindOf(const CallArg& a) { return static_cast<ArgKind>(a.index()); }

// How a call finds its target object when raised.
enum class CallTarget : uint8_t {
  Object,  // `target` itself, fixed at load
  Type,    // the object holding the first live `lookup` component in `target`'s world
  Tag,     // the object tagged `lookup` in `target`'s world
};

struct BoundCall {
  // The object called, or for a target found at raise time the object whose event this is (its
  // world is searched; copies move it to the copy like any reference).
  Ref<SceneObject> target;
  std::string type;    // registered component type on the target ("Timer"), or "SceneObject"
  std::string method;  // registered method of that type ("AddTime")
  CallArg arg;         // static argument; none: the method takes none, or the event's own argument
  int index = 0;       // which component of `type` on the object, when it has several
  CallTarget by = CallTarget::Object;
  std::string lookup;  // the component type or tag a runtime target is found by
};

// The type name under which bound calls reach the object itself (SetActive, Destroy).
inline constexpr const char* kObjectTypeName = "SceneObject";

namespace detail {
// Runs bound calls in order through the type registry; `dynamicArg` is the event's float, if any.
void raiseBoundCalls(const std::vector<BoundCall>& calls, const float* dynamicArg);
}  // namespace detail

template <class... Args>
class EventOf {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = uint64_t;

  std::vector<BoundCall> calls;  // bound in data; copied with the event

  EventOf() = default;
  EventOf(const EventOf& o) : calls(o.calls) {}
  EventOf& operator=(const EventOf& o) {
    calls = o.calls;
    return *this;
  }
  EventOf(EventOf&&) noexcept = default;
  EventOf& operator=(EventOf&&) noexcept = default;

  void addCall(SceneObject* target, std::string type, std::string method, CallArg arg = {}) {
    BoundCall c;
    c.target = target;
    c.type = std::move(type);
    c.method = std::move(method);
    c.arg = std::move(arg);
    calls.push_back(std::move(c));
  }
  // A call whose target is found when raised, by component type or tag, in `origin`'s world.
  void addRuntimeCall(SceneObject* origin, CallTarget by, std::string lookup, std::string type, std::string method,
                      CallArg arg = {}) {
    addCall(origin, std::move(type), std::move(method), std::move(arg));
    calls.back().by = by;
    calls.back().lookup = std::move(lookup);
  }
  ListenerId addListener(Listener fn) {
    listeners_.emplace_back(++nextId_, std::make_shared<Listener>(std::move(fn)));
    return nextId_;
  }
  void removeListener(ListenerId id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    if constexpr (sizeof...(Args) == 1) {
      float dynamicArg = (static_cast<float>(args), ...);
      detail::raiseBoundCalls(calls, &dynamicArg);
    } else {
      detail::raiseBoundCalls(calls, nullptr);
    }
    // A copy: a listener may add or remove listeners while we raise them.
    auto snapshot = listeners_;
    for (auto& entry : snapshot)
      if (Listener& fn = *entry.second) runGuarded(nullptr, "event listener", [&] { fn(args...); });
  }

 private:
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners_;
  ListenerId nextId_ = 0;
};

using BoundEvent = EventOf<>;
using FloatEvent = EventOf<float>;

}  // namespace engine
