// engine/data/BoundEvent.h — events that call methods bound by name (set from data: a button's
// onClick, a slider's value change) plus listeners added in code.
//
//   button.onClick.addCall(panel, "Timer", "AddTime", 5.0f);   // what a template's binding does
//   button.onClick.addListener([&] { ++clicks; });
//   button.onClick.invoke();   // bound calls in order, then listeners in order
//
// Each call and listener runs inside the error boundary: a throwing handler is logged and the next
// one runs. A call whose target object was destroyed is skipped silently. FloatEvent carries one
// float: methods bound without a static argument receive it (when they take a float).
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

// The argument a bound method takes; the alternatives' order matches ArgKind.
using CallArg = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>, SpriteRef>;
enum class ArgKind : uint8_t { None, Int, Float, Bool, String, Object, Sprite };
const char* toString(ArgKind k);
inline ArgKind argKindOf(const CallArg& a) { return static_cast<ArgKind>(a.index()); }

struct BoundCall {
  Ref<SceneObject> target;
  std::string type;    // registered component type on the target ("Timer")
  std::string method;  // registered method of that type ("AddTime")
  CallArg arg;         // static argument; none: the method takes none, or the event's own argument
};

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
    calls.push_back({Ref<SceneObject>(target), std::move(type), std::move(method), std::move(arg)});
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
    for (auto& [id, fn] : snapshot)
      if (*fn) runGuarded(nullptr, "event listener", [&] { (*fn)(args...); });
  }

 private:
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners_;
  ListenerId nextId_ = 0;
};

using BoundEvent = EventOf<>;
using FloatEvent = EventOf<float>;

}  // namespace engine
