#include "engine/data/BoundEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

const char* toString(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
#define ENGINE_ARG_NAME(kind, name, type, field) \
  case ArgKind::kind: return name;
      ENGINE_CALL_ARG_KINDS(ENGINE_ARG_NAME)
#undef ENGINE_ARG_NAME
  }
  return "?";
}

FieldKind fieldKindOf(ArgKind k) {
  switch (k) {
    case ArgKind::None: return FieldKind::Bool;
#define ENGINE_ARG_FIELD(kind, name, type, field) \
  case ArgKind::kind: return field;
      ENGINE_CALL_ARG_KINDS(ENGINE_ARG_FIELD)
#undef ENGINE_ARG_FIELD
  }
  return FieldKind::Bool;
}

namespace {

// Values of enum fields travel as their int; every other kind is stored as the value holds it.
template <class T>
CallArg argFromValue(const Value& v) {
  if constexpr (std::is_same_v<T, EnumArg>) {
    if (auto* i = v.get<int>()) return EnumArg{*i};
  } else if (auto* x = v.get<T>()) {
    return *x;
  }
  return {};
}

}  // namespace

CallArg callArgFromValue(ArgKind k, const Value& v) {
  switch (k) {
    case ArgKind::None: return {};
#define ENGINE_ARG_FROM_VALUE(kind, name, type, field) \
  case ArgKind::kind: return argFromValue<type>(v);
      ENGINE_CALL_ARG_KINDS(ENGINE_ARG_FROM_VALUE)
#undef ENGINE_ARG_FROM_VALUE
  }
  return {};
}

namespace detail {

namespace {

std::string describeCall(const BoundCall& call) { return "bound call " + call.type + "." + call.method; }

// The first live object matching `match` in the world, active objects before hidden ones (a call
// may be the one that shows it).
SceneObject* findInWorld(const World& world, const std::function<bool(const SceneObject&)>& match) {
  SceneObject* hidden = nullptr;
  SceneObject* active = nullptr;
  world.forEachObject(
      [&](SceneObject& o) {
        if (o.isDestroying() || !match(o)) return true;
        if (o.activeInHierarchy()) {
          active = &o;
          return false;
        }
        if (!hidden) hidden = &o;
        return true;
      },
      true);
  return active ? active : hidden;
}

// The object a call acts on now; null (with a warning for a runtime target not found) to skip it.
SceneObject* resolveTarget(const BoundCall& call, const TypeRegistry& reg) {
  SceneObject* anchor = call.target.get();
  if (!anchor || anchor->isDestroying()) return nullptr;  // a destroyed target counts as missing
  if (call.by == CallTarget::Object) return anchor;
  SceneObject* found = nullptr;
  if (const World* world = anchor->world()) {
    if (call.by == CallTarget::Type)
      found = findInWorld(*world, [&](const SceneObject& o) { return reg.findComponent(o, call.lookup) != nullptr; });
    else
      found = findInWorld(*world, [&](const SceneObject& o) { return o.compareTag(call.lookup); });
  }
  if (!found)
    Log::warn(describeCall(call) + ": no object " +
              (call.by == CallTarget::Type ? "with a " + call.lookup : "tagged '" + call.lookup + "'") +
              " in the loaded scenes");
  return found;
}

}  // namespace

void raiseBoundCalls(const std::vector<BoundCall>& calls, const float* dynamicArg) {
  if (calls.empty()) return;
  // A copy: a call may rebind the event it was raised from.
  std::vector<BoundCall> snapshot = calls;
  TypeRegistry& reg = TypeRegistry::instance();
  for (const BoundCall& call : snapshot) {
    SceneObject* target = resolveTarget(call, reg);
    if (!target) continue;
    const bool onObject = call.type == kObjectTypeName;
    Component* c = onObject ? nullptr : reg.findComponent(*target, call.type, call.index);
    if (!onObject && !c) {
      Log::warn(describeCall(call) + ": no " + call.type + (call.index ? " #" + std::to_string(call.index) : "") +
                " on '" + target->path() + "'");
      continue;
    }
    const CallArg* arg = &call.arg;
    CallArg dynamic;
    if (dynamicArg && std::holds_alternative<std::monostate>(call.arg)) {
      const TypeInfo* t = onObject ? &reg.objectType() : reg.typeOf(*c);
      const MethodInfo* m = t ? reg.findMethod(*t, call.method) : nullptr;
      if (m && m->arg == ArgKind::Float) {
        dynamic = *dynamicArg;
        arg = &dynamic;
      }
    }
    // Guarded inside.
    if (onObject)
      reg.invoke(*target, call.method, *arg);
    else
      reg.invoke(*c, call.method, *arg);
  }
}

}  // namespace detail
}  // namespace engine
