#include "engine/data/BoundEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

const char* toString(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::Bool: return "bool";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
    case ArgKind::Sprite: return "sprite";
  }
  return "?";
}

namespace detail {

void raiseBoundCalls(const std::vector<BoundCall>& calls, const float* dynamicArg) {
  if (calls.empty()) return;
  // A copy: a call may rebind the event it was raised from.
  std::vector<BoundCall> snapshot = calls;
  TypeRegistry& reg = TypeRegistry::instance();
  for (const BoundCall& call : snapshot) {
    SceneObject* target = call.target.get();
    if (!target || target->isDestroying()) continue;  // a destroyed target counts as missing
    Component* c = reg.findComponent(*target, call.type);
    if (!c) {
      Log::warn("bound call " + call.type + "." + call.method + ": no " + call.type + " on '" + target->path() + "'");
      continue;
    }
    const CallArg* arg = &call.arg;
    CallArg dynamic;
    if (dynamicArg && std::holds_alternative<std::monostate>(call.arg)) {
      const TypeInfo* t = reg.typeOf(*c);
      const MethodInfo* m = t ? reg.findMethod(*t, call.method) : nullptr;
      if (m && m->arg == ArgKind::Float) {
        dynamic = *dynamicArg;
        arg = &dynamic;
      }
    }
    reg.invoke(*c, call.method, *arg);  // guarded inside
  }
}

}  // namespace detail
}  // namespace engine
