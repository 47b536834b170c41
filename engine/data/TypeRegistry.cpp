/*
 * Stores type descriptions under both name and C++ type, and uses them to create components, read
 * and write fields, copy objects and call methods by name. A typical use goes from a component to
 * its exact class with typeOf, up the base chain with findField or findMethod, and then through
 * the declaring type's `self` pointer into a stored accessor. The helpers in `detail` let field
 * accessors reach the shared instance for enums and nested records. Registration has to come
 * before use, because a class that is not registered has no fields or methods here.
 */
#include "engine/data/TypeRegistry.h"

#include <stdexcept>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const char* toString(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
    case FieldKind::Vec2: return "Vec2";
    case FieldKind::Vec3: return "Vec3";
    case FieldKind::Color: return "Color";
    case FieldKind::Object: return "object reference";
    case FieldKind::Component: return "component reference";
    case FieldKind::Template: return "template reference";
    case FieldKind::Sprite: return "sprite reference";
    case FieldKind::Clip: return "clip reference";
    case FieldKind::Record: return "record";
    case FieldKind::Event: return "event";
    case FieldKind::EventFloat: return "float event";
    case FieldKind::List: return "list";
  }
  return "?";
}

// If two labels share a value, the one registered first is returned, so the second label does not
// survive a round trip through its number.
const std::string* EnumInfo::nameOf(int v) const {
  for (auto& [n, x] : values)
    if (x == v) return &n;
  return nullptr;
}

std::optional<int> EnumInfo::valueOf(std::string_view n) const {
  for (auto& [label, x] : values)
    if (label == n) return x;
  return std::nullopt;
}

// Built on the first call, so registration code can run in any order without depending on static
// initialisation across files.
TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

// A null result tells the caller to skip describing the type, which is what keeps the first
// registration's members intact. The type is tested before the name so that repeating a
// registration stays silent, while a second class under the same name is logged.
TypeInfo* TypeRegistry::insert(std::string name, std::type_index type, bool isRecord) {
  if (byType_.count(type)) return nullptr;  // registered before: harmless
  if (byName_.count(name)) {
    Log::error("register: the type name '" + name + "' is taken by another class");
    return nullptr;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = type;
  info->isRecord = isRecord;
  TypeInfo* raw = info.get();
  // `name` has been moved from by now, so the key comes from the entry. The raw pointers in both
  // maps stay valid as `types_` grows, since each entry is its own heap allocation.
  byName_[raw->name] = raw;
  byType_[type] = raw;
  types_.push_back(std::move(info));
  return raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Looks up the exact runtime class: an unregistered class derived from a registered one gives
// null, not its base's entry.
const TypeInfo* TypeRegistry::typeOf(const Component& c) const {
  const TypeInfo* t = find(std::type_index(typeid(c)));
  return (t && !t->isRecord) ? t : nullptr;
}

const EnumInfo* TypeRegistry::findEnum(std::string_view name) const {
  auto it = enumsByName_.find(std::string(name));
  return it == enumsByName_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::findEnum(std::type_index type) const {
  auto it = enumsByType_.find(type);
  return it == enumsByType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::findCallTarget(std::string_view name) const {
  // The object's entry is not in the name map, so it has to be matched before the ordinary lookup.
  if (name == kObjectTypeName) return &objectType_;
  const TypeInfo* t = find(name);
  return t && !t->isRecord ? t : nullptr;
}

// Searches from the derived type upwards, so a derived field hides a base field of the same name.
// Callers need `owner` because the accessors cast their void pointer to the declaring class, not
// to `t`.
const FieldInfo* TypeRegistry::findField(const TypeInfo& t, std::string_view name, const TypeInfo** owner) const {
  for (const TypeInfo* cur = &t; cur; cur = cur->base == typeid(void) ? nullptr : find(cur->base)) {
    for (auto& f : cur->fields)
      if (f.name == name) {
        if (owner) *owner = cur;
        return &f;
      }
  }
  return nullptr;
}

const MethodInfo* TypeRegistry::findMethod(const TypeInfo& t, std::string_view name, const TypeInfo** owner) const {
  const TypeInfo* cur = &t;
  while (cur) {
    for (auto& m : cur->methods)
      if (m.name == name) {
        if (owner) *owner = cur;
        return &m;
      }
    // A type with no declared base continues at Component. For a Timer without a base,
    // "setEnabled" is sought in Timer, then in Component; the test on Component's own type then
    // ends the walk, which would otherwise loop there forever.
    if (cur->base != typeid(void))
      cur = find(cur->base);
    else if (!cur->isRecord && cur != &objectType_ && cur->type != typeid(Component))
      cur = find(typeid(Component));  // every component type ends in Component's methods
    else
      cur = nullptr;
  }
  return nullptr;
}

// Recurses into the base before visiting its own fields, and hands each field over with the type
// that declares it so the right `self` conversion can be used.
void TypeRegistry::forEachField(const TypeInfo& t,
                                const std::function<void(const FieldInfo&, const TypeInfo&)>& fn) const {
  if (t.base != typeid(void))
    if (const TypeInfo* b = find(t.base)) forEachField(*b, fn);
  for (auto& f : t.fields) fn(f, t);
}

void TypeRegistry::forEachType(const std::function<void(const TypeInfo&)>& fn) const {
  for (auto& t : types_) fn(*t);
}

void TypeRegistry::forEachEnum(const std::function<void(const EnumInfo&)>& fn) const {
  for (auto& e : enums_) fn(*e);
}

bool TypeRegistry::isA(const TypeInfo& t, std::string_view name) const {
  // Component types need not declare Component as their base, so walking the chain could miss it;
  // this answers for them directly.
  if (name == "Component" && !t.isRecord && &t != &objectType_) return true;
  for (const TypeInfo* cur = &t; cur; cur = cur->base == typeid(void) ? nullptr : find(cur->base))
    if (cur->name == name) return true;
  return false;
}

std::string TypeRegistry::describe(const TypeDesc& d) const {
  auto targetName = [&](const char* what) -> std::string {
    if (d.target == typeid(void)) return what;
    if (d.scalar() == FieldKind::Enum) {
      const EnumInfo* e = findEnum(d.target);
      return std::string(what) + " " + (e ? e->name : std::string("(unregistered)"));
    }
    // Component is spelled out here, so the text does not depend on its being registered yet.
    if (d.target == typeid(Component)) return std::string(what) + " Component";
    const TypeInfo* t = find(d.target);
    return std::string(what) + " " + (t ? t->name : std::string("(unregistered)"));
  };
  auto scalar = [&](FieldKind k) -> std::string {
    switch (k) {
      case FieldKind::Enum: return targetName("enum");
      case FieldKind::Record: return targetName("record");
      case FieldKind::Component: return targetName("reference to");
      default: return toString(k);
    }
  };
  // A list shares `target` with its element, so the same lookup serves both: a list of GameState
  // values reads "list of enum GameState".
  if (d.kind == FieldKind::List) return "list of " + scalar(d.element);
  return scalar(d.kind);
}

// --- use ---

std::unique_ptr<Component> TypeRegistry::create(std::string_view type) const {
  const TypeInfo* t = find(type);
  if (!t || t->isRecord || !t->create) return nullptr;
  return t->create();
}

Component* TypeRegistry::addComponent(SceneObject& obj, std::string_view type) const {
  const TypeInfo* t = find(type);
  if (!t || t->isRecord || !t->create) {
    Log::error("addComponent: unknown component type '" + std::string(type) + "' on '" + obj.path() + "'");
    return nullptr;
  }
  // The callback mask was worked out from the concrete class at registration; it is passed along
  // because only a Component pointer is left here.
  return &obj.addComponent(t->create(), t->callbackMask);
}

Component* TypeRegistry::findComponent(const SceneObject& obj, std::string_view type, int index) const {
  for (auto& c : obj.components()) {
    if (c->isDestroying() || c->isDestroyed()) continue;
    // `index` drops only when the type matches, because the test stops at the first false part.
    // With Timer, Door, Timer and index 1, the first Timer lowers it to 0, Door leaves it alone
    // and the second Timer is returned.
    if (const TypeInfo* t = typeOf(*c); t && isA(*t, type) && index-- == 0) return c.get();
  }
  return nullptr;
}

std::optional<Value> TypeRegistry::getField(const Component& c, std::string_view field) const {
  const TypeInfo* t = typeOf(c);
  const TypeInfo* owner = nullptr;
  const FieldInfo* f = t ? findField(*t, field, &owner) : nullptr;
  if (!f) return std::nullopt;
  // `self` accepts only a mutable pointer, hence the cast; the getter itself receives the result
  // as const.
  return f->get(owner->self(const_cast<Component*>(&c)));
}

bool TypeRegistry::setField(Component& c, std::string_view field, const Value& v, std::string* error) const {
  const TypeInfo* t = typeOf(c);
  if (!t) {
    if (error) *error = "unregistered component class " + c.typeName();
    return false;
  }
  const TypeInfo* owner = nullptr;
  const FieldInfo* f = findField(*t, field, &owner);
  if (!f) {
    if (error) *error = "unknown field " + t->name + "." + std::string(field);
    return false;
  }
  std::string local;
  // Setters get a real string even when the caller wants no message, so they can write or extend
  // it without a null check.
  return f->set(owner->self(&c), v, error ? error : &local);
}

std::optional<CallArg> TypeRegistry::acceptArg(const MethodInfo& m, const CallArg& given, std::string* error) const {
  ArgKind kind = argKindOf(given);
  if (kind == m.arg) {
    if (kind != ArgKind::Enum) return given;
  } else if (m.arg == ArgKind::Float && kind == ArgKind::Int) {
    return CallArg(static_cast<float>(std::get<int>(given)));
  } else if (m.arg != ArgKind::Enum || kind != ArgKind::Int) {
    if (error) *error = std::string("takes ") + toString(m.arg) + ", called with " + toString(kind);
    return std::nullopt;
  }
  // An enum argument, given as its value or an int: it must be one of the enum's values.
  int v = kind == ArgKind::Int ? std::get<int>(given) : std::get<EnumArg>(given).value;
  const EnumInfo* e = findEnum(m.argType);
  if (!e) {
    if (error) *error = "takes an enum that is not registered";
    return std::nullopt;
  }
  if (!e->nameOf(v)) {
    if (error) *error = "takes " + e->name + ", and " + std::to_string(v) + " is none of its values";
    return std::nullopt;
  }
  return CallArg(EnumArg{v});
}

bool TypeRegistry::invoke(Component& c, std::string_view method, const CallArg& arg) const {
  const TypeInfo* t = typeOf(c);
  const TypeInfo* owner = nullptr;
  const MethodInfo* m = t ? findMethod(*t, method, &owner) : nullptr;
  if (!m) {
    Log::error("unknown method " + (t ? t->name : c.typeName()) + "." + std::string(method) +
               (c.objectPtr() ? " on '" + c.objectPtr()->path() + "'" : std::string()));
    return false;
  }
  std::string error;
  std::optional<CallArg> use = acceptArg(*m, arg, &error);
  if (!use) {
    Log::error("method " + t->name + "." + m->name + " " + error);
    return false;
  }
  // The method may come from a base class, so the pointer is converted to the declaring type
  // before its call wrapper casts it back.
  void* self = owner->self(&c);
  return runGuarded(&c, method, [&] { m->call(self, *use); });
}

bool TypeRegistry::invoke(SceneObject& obj, std::string_view method, const CallArg& arg) const {
  // The search ends at the object's entry, so Component's methods are not reachable through this
  // overload.
  const MethodInfo* m = findMethod(objectType_, method);
  if (!m) {
    Log::error("unknown method " + objectType_.name + "." + std::string(method) + " on '" + obj.path() + "'");
    return false;
  }
  std::string error;
  std::optional<CallArg> use = acceptArg(*m, arg, &error);
  if (!use) {
    Log::error("method " + objectType_.name + "." + m->name + " " + error);
    return false;
  }
  // The error boundary as for components, naming the object: "Exception in Root/Door/SceneObject.Destroy".
  auto fault = [&](std::string_view what) {
    Log::error("Exception in " + obj.path() + "/" + objectType_.name + "." + m->name + ": " + std::string(what));
    return false;
  };
  try {
    // No `self` conversion is needed, as the wrappers for these methods cast straight back to
    // SceneObject.
    m->call(&obj, *use);
    return true;
  } catch (const std::exception& e) {
    return fault(e.what());
  } catch (...) {
    return fault("unknown exception");
  }
}

bool TypeRegistry::copyFields(Component& dst, const Component& src, const RefRemap& remap) const {
  const TypeInfo* t = typeOf(src);
  // Both sides must resolve to the same entry; otherwise the copy functions would cast `dst` to a
  // class it is not.
  if (!t || typeOf(dst) != t) return false;
  forEachField(*t, [&](const FieldInfo& f, const TypeInfo& owner) {
    // A field registered as a property is copied through its getter and setter, so the setter's
    // side effects happen on `dst`.
    f.copy(owner.self(&dst), owner.self(const_cast<Component*>(&src)), remap);
  });
  return true;
}

void TypeRegistry::installMethodInvoker() {
  World::setMethodInvoker([](Component& c, std::string_view method) {
    // The world already runs scheduled calls inside the error boundary; invoke guards again so a
    // call by name behaves the same from anywhere.
    return TypeRegistry::instance().invoke(c, method);
  });
  World::setMethodFinder([](const Component& c, std::string_view method) {
    const TypeRegistry& r = TypeRegistry::instance();
    const TypeInfo* t = r.typeOf(c);
    const MethodInfo* m = t ? r.findMethod(*t, method) : nullptr;
    // Calls by name from the world carry no argument, so a method that takes one is reported as
    // not found.
    return m && m->arg == ArgKind::None;
  });
}

void registerDataTypes() {
  static bool done = false;
  // The guard matters most for the object methods: a repeated component registration is refused by
  // insert, but addObjectMethods appends every time and would list SetActive and Destroy twice.
  if (done) return;
  done = true;
  TypeRegistry::installMethodInvoker();
  registerComponent<Component>("Component", [](auto& b) { b.method("setEnabled", &Component::setEnabled); });
  TypeRegistry::instance().addObjectMethods([](TypeBuilder<SceneObject>& b) {
    b.method("SetActive", &SceneObject::setActive);
    // At the end of the frame, as every destroy; a detached object has no world to do it.
    b.method(
        "Destroy", +[](SceneObject& o) {
          // When called through invoke, this exception is caught and logged there, and the call
          // returns false.
          if (!o.world()) throw std::runtime_error("'" + o.name() + "' is in no scene");
          o.world()->destroy(&o);
        });
  });
}

// --- helpers for FieldTraits ---

namespace detail {

// An empty result means either an unknown label or an unregistered enum; the caller cannot tell
// which.
std::optional<int> enumValueOf(std::type_index e, std::string_view name) {
  const EnumInfo* info = TypeRegistry::instance().findEnum(e);
  return info ? info->valueOf(name) : std::nullopt;
}

std::string describeType(const TypeDesc& d) { return TypeRegistry::instance().describe(d); }

// Returns false in every case, so a setter can report and fail in a single return statement.
bool typeMismatch(std::string* error, const TypeDesc& expected, const Value& got) {
  if (error) *error = "expected " + describeType(expected) + ", got " + got.kindName();
  return false;
}

Value recordToValue(std::type_index r, const void* rec) {
  const TypeInfo* t = TypeRegistry::instance().find(r);
  if (!t || !t->isRecord) return {};
  RecordValue out;
  // `names` and `values` stay parallel, in registration order. Records cannot declare a base, so
  // their own fields are the complete set.
  for (auto& f : t->fields) {
    out.names.push_back(f.name);
    out.values.push_back(f.get(rec));
  }
  return Value(std::move(out));
}

// Fields that the value does not name keep their present contents. Fields are written one by one,
// so those before a failing entry have already changed when false is returned.
bool recordFromValue(std::type_index r, void* rec, const Value& v, std::string* error) {
  const TypeInfo* t = TypeRegistry::instance().find(r);
  if (!t || !t->isRecord) {
    if (error) *error = "record type is not registered";
    return false;
  }
  auto* in = v.get<RecordValue>();
  if (!in) {
    TypeDesc d{FieldKind::Record, FieldKind::Bool, r};
    return typeMismatch(error, d, v);
  }
  for (size_t i = 0; i < in->names.size(); ++i) {
    const FieldInfo* f = nullptr;
    for (auto& x : t->fields)
      if (x.name == in->names[i]) f = &x;
    if (!f) {
      if (error) *error = "unknown field " + t->name + "." + in->names[i];
      return false;
    }
    if (!f->set(rec, in->values[i], error)) {
      // Each nesting level puts its field name in front, so a bad count inside a task reads like
      // "task: count: expected int, got string".
      if (error) *error = in->names[i] + ": " + *error;
      return false;
    }
  }
  return true;
}

// Expects `dst` to hold a member-wise copy of `src` already; an unregistered record is left as
// that copy.
void recordCopy(std::type_index r, void* dst, const void* src, const RefRemap& remap) {
  const TypeInfo* t = TypeRegistry::instance().find(r);
  if (!t || !t->isRecord) return;
  // The plain members were copied with the struct; only references need moving.
  for (auto& f : t->fields) {
    FieldKind k = f.type.scalar();
    // Nested records are included because they may hold references of their own, and events
    // because their calls point at objects.
    if (k == FieldKind::Object || k == FieldKind::Component || k == FieldKind::Record || k == FieldKind::Event ||
        k == FieldKind::EventFloat)
      f.copy(dst, src, remap);
  }
}

// Works on a copy and leaves the source calls alone. Both the target and an object passed as the
// argument are remapped; other kinds of argument are carried over unchanged.
std::vector<BoundCall> remapCalls(const std::vector<BoundCall>& calls, const RefRemap& remap) {
  std::vector<BoundCall> out = calls;
  for (auto& c : out) {
    c.target = remap.map(c.target.get());
    if (auto* o = std::get_if<Ref<SceneObject>>(&c.arg)) *o = remap.map(o->get());
  }
  return out;
}

}  // namespace detail
}  // namespace engine
