// engine/data/TypeRegistry.h — reflection: one registration function per component class lists
// its fields and methods by name; templates, copies, bound events and scheduled calls go through it.
//
//   engine::registerEnum<GameState>("GameState", {{"MAINMENU", GameState::MAINMENU}, {"PLAY", GameState::PLAY}});
//   engine::registerRecord<Task>("Task", [](auto& b) { b.field("kind", &Task::kind); b.field("count", &Task::count); });
//   engine::registerComponent<Timer>("Timer", [](auto& b) {
//     b.field("levelTime", &Timer::levelTime);     // bool int float string enum Vec2 Vec3 Color,
//     b.field("state", &Timer::state);             // Ref<SceneObject>, Ref<T>, TemplateRef, SpriteRef,
//     b.method("StartTimer", &Timer::StartTimer);  // ClipRef, records, BoundEvent, FloatEvent, and
//     b.method("AddTime", &Timer::AddTime);        // std::vector of any of these
//   });
//
// Field kinds come from the member's C++ type. Methods take no argument or one of the kinds in
// ENGINE_CALL_ARG_KINDS (BoundEvent.h): int, float, bool, string (or string_view), SceneObject* (or
// Ref<SceneObject>), SpriteRef, ClipRef, TemplateRef or a registered enum; a return value is ignored.
// Every component type also has the methods of "Component" (setEnabled), and bound calls reach the
// object itself through the methods of "SceneObject" (SetActive, Destroy), both registered here.
// `b.template base<B>()` (`template` because b is generic) inherits a registered base class's
// fields and methods; `b.property(name, getter, setter)` exposes a value behind accessors. Registering a type again is harmless (the first registration stays), so
// each layer has one function that registers its types (engine::registerDataTypes() for this one)
// and may be called from anywhere. Enums, records and component types a field names may be
// registered in any order: they are looked up when used. Registration is meant for start-up, on the
// main thread.
// Dependencies: engine/core, Value.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/data/BoundEvent.h"
#include "engine/data/Value.h"

namespace engine {

struct FieldInfo {
  std::string name;
  TypeDesc type;
  // `owner` points at the registered type (the component class or record) that declares the field.
  std::function<Value(const void* owner)> get;
  std::function<bool(void* owner, const Value& v, std::string* error)> set;
  // dst = src, with references into the copied tree moved to the copies.
  std::function<void(void* dst, const void* src, const RefRemap& remap)> copy;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::type_index argType = typeid(void);                    // the enum type of an Enum argument
  std::function<void(void* self, const CallArg& arg)> call;  // arg already checked against `arg`
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isRecord = false;
  std::type_index base = typeid(void);  // a registered base component, or void
  std::vector<FieldInfo> fields;        // own fields, in registration order
  std::vector<MethodInfo> methods;
  // Components only:
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  uint8_t callbackMask = 0;
  void* (*self)(Component*) = nullptr;  // the component as this type, for field and method owners
};

struct EnumInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<std::pair<std::string, int>> values;
  const std::string* nameOf(int v) const;
  std::optional<int> valueOf(std::string_view n) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  // --- registration (see the free functions below)
  template <class T, class Fn>
  void addComponent(std::string name, Fn&& describe);
  template <class R, class Fn>
  void addRecord(std::string name, Fn&& describe);
  template <class E>
  void addEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values);

  // --- lookup
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const TypeInfo* typeOf(const Component& c) const;  // null for an unregistered class
  const EnumInfo* findEnum(std::string_view name) const;
  const EnumInfo* findEnum(std::type_index type) const;
  // The type a bound call or script names: "SceneObject" (the object's own methods) or a
  // registered component type; null for anything else.
  const TypeInfo* findCallTarget(std::string_view name) const;
  const TypeInfo& objectType() const { return objectType_; }
  // Own and inherited members (every component type inherits Component's); `owner` receives the
  // type that declares the member.
  const FieldInfo* findField(const TypeInfo& t, std::string_view name, const TypeInfo** owner = nullptr) const;
  const MethodInfo* findMethod(const TypeInfo& t, std::string_view name, const TypeInfo** owner = nullptr) const;
  // Every field, base classes' first.
  void forEachField(const TypeInfo& t, const std::function<void(const FieldInfo&, const TypeInfo& owner)>& fn) const;
  // Every registered type and enum, in registration order.
  void forEachType(const std::function<void(const TypeInfo&)>& fn) const;
  void forEachEnum(const std::function<void(const EnumInfo&)>& fn) const;
  // True when `t` is the type named `name` or derives from it.
  bool isA(const TypeInfo& t, std::string_view name) const;
  // "float", "enum GameState", "reference to Timer", "list of float", "record Task"
  std::string describe(const TypeDesc& d) const;

  // --- use
  std::unique_ptr<Component> create(std::string_view type) const;
  // Adds a new component of a registered type; null (and an error logged) for an unknown one.
  Component* addComponent(SceneObject& obj, std::string_view type) const;
  // The index-th (from 0) live component of the type (or derived from it) on the object.
  Component* findComponent(const SceneObject& obj, std::string_view type, int index = 0) const;
  std::optional<Value> getField(const Component& c, std::string_view field) const;
  bool setField(Component& c, std::string_view field, const Value& v, std::string* error = nullptr) const;
  // Calls a method by name inside the error boundary. Unknown methods and wrong arguments log an
  // error naming the type and method; the result says whether the method ran without throwing.
  bool invoke(Component& c, std::string_view method, const CallArg& arg = {}) const;
  // The same for a method of "SceneObject" on the object itself.
  bool invoke(SceneObject& obj, std::string_view method, const CallArg& arg = {}) const;
  // Checks `given` against what `m` takes: ints pass for floats and (when a value of the enum) for
  // enums. Returns the argument to pass, or nothing with `error` set.
  std::optional<CallArg> acceptArg(const MethodInfo& m, const CallArg& given, std::string* error) const;
  // Copies every registered field of `src` onto `dst` (same type), references remapped.
  bool copyFields(Component& dst, const Component& src, const RefRemap& remap) const;
  // Makes scheduled calls (Component::schedule) find methods here.
  static void installMethodInvoker();
  // Registers the methods bound calls may name on "SceneObject".
  template <class Fn>
  void addObjectMethods(Fn&& describe);

 private:
  TypeInfo* insert(std::string name, std::type_index type, bool isRecord);
  TypeInfo objectType_{kObjectTypeName, typeid(SceneObject)};
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::unordered_map<std::string, EnumInfo*> enumsByName_;
  std::unordered_map<std::type_index, EnumInfo*> enumsByType_;
};

inline TypeRegistry& types() { return TypeRegistry::instance(); }

// Registers the data layer's own types and installs the method invoker; safe to call repeatedly.
void registerDataTypes();

template <class T, class Fn>
void registerComponent(std::string name, Fn&& describe) {
  TypeRegistry::instance().addComponent<T>(std::move(name), std::forward<Fn>(describe));
}
template <class R, class Fn>
void registerRecord(std::string name, Fn&& describe) {
  TypeRegistry::instance().addRecord<R>(std::move(name), std::forward<Fn>(describe));
}
template <class E>
void registerEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
  TypeRegistry::instance().addEnum<E>(std::move(name), values);
}

}  // namespace engine

#include "engine/data/FieldTraits.h"

namespace engine {

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& field(std::string name, F T::*member) {
    using Tr = FieldTraits<F>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = Tr::desc();
    f.get = [member](const void* o) { return Tr::toValue(static_cast<const T*>(o)->*member); };
    f.set = [member](void* o, const Value& v, std::string* err) {
      return Tr::fromValue(v, static_cast<T*>(o)->*member, err);
    };
    f.copy = [member](void* d, const void* s, const RefRemap& m) {
      Tr::copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, m);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A value behind a getter and a setter (V or const V& either way).
  template <class G, class S>
  TypeBuilder& property(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    using Tr = FieldTraits<V>;
    FieldInfo f;
    f.name = std::move(name);
    f.type = Tr::desc();
    f.get = [getter](const void* o) { return Tr::toValue(std::invoke(getter, *static_cast<const T*>(o))); };
    f.set = [getter, setter](void* o, const Value& v, std::string* err) {
      V tmp = std::invoke(getter, *static_cast<const T*>(o));
      if (!Tr::fromValue(v, tmp, err)) return false;
      std::invoke(setter, *static_cast<T*>(o), std::move(tmp));
      return true;
    };
    f.copy = [getter, setter](void* d, const void* s, const RefRemap& m) {
      V tmp = std::invoke(getter, *static_cast<T*>(d));
      Tr::copy(tmp, std::invoke(getter, *static_cast<const T*>(s)), m);
      std::invoke(setter, *static_cast<T*>(d), std::move(tmp));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& method(std::string name, R (T::*fn)(A...)) {
    static_assert(std::is_base_of_v<Component, T> || std::is_same_v<T, SceneObject>, "records have no methods");
    static_assert(sizeof...(A) <= 1, "a registered method takes at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      m.call = [fn](void* self, const CallArg&) { (static_cast<T*>(self)->*fn)(); };
    } else {
      using Arg = detail::MethodArg<A...>;
      m.arg = Arg::kind;
      m.argType = Arg::type();
      m.call = [fn](void* self, const CallArg& a) { (static_cast<T*>(self)->*fn)(Arg::from(a)); };
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class... A>
  TypeBuilder& method(std::string name, R (T::*fn)(A...) const) {
    static_assert(sizeof...(A) <= 1, "a registered method takes at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      m.call = [fn](void* self, const CallArg&) { (static_cast<const T*>(self)->*fn)(); };
    } else {
      using Arg = detail::MethodArg<A...>;
      m.arg = Arg::kind;
      m.argType = Arg::type();
      m.call = [fn](void* self, const CallArg& a) { (static_cast<const T*>(self)->*fn)(Arg::from(a)); };
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // A method written as a free function of the object (an adapter: `+[](T& self, float a) {...}`).
  template <class R, class... A>
  TypeBuilder& method(std::string name, R (*fn)(T&, A...)) {
    static_assert(sizeof...(A) <= 1, "a registered method takes at most one argument");
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      m.call = [fn](void* self, const CallArg&) { fn(*static_cast<T*>(self)); };
    } else {
      using Arg = detail::MethodArg<A...>;
      m.arg = Arg::kind;
      m.argType = Arg::type();
      m.call = [fn](void* self, const CallArg& a) { fn(*static_cast<T*>(self), Arg::from(a)); };
    }
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // Inherits the fields and methods of a registered base component class.
  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T> && std::is_base_of_v<Component, B>, "base must be a component base of T");
    info_.base = typeid(B);
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T, class Fn>
void TypeRegistry::addComponent(std::string name, Fn&& describe) {
  static_assert(std::is_base_of_v<Component, T>, "registerComponent needs a Component class");
  TypeInfo* info = insert(std::move(name), typeid(T), false);
  if (!info) return;  // registered before
  // Component itself is only the base every type inherits setEnabled from.
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Component>)
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  info->callbackMask = Component::callbackMaskOf<T>();
  info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
  TypeBuilder<T> b(*info);
  describe(b);
}

template <class Fn>
void TypeRegistry::addObjectMethods(Fn&& describe) {
  TypeBuilder<SceneObject> b(objectType_);
  describe(b);
}

template <class R, class Fn>
void TypeRegistry::addRecord(std::string name, Fn&& describe) {
  static_assert(std::is_default_constructible_v<R> && std::is_copy_assignable_v<R>, "records are plain structs");
  TypeInfo* info = insert(std::move(name), typeid(R), true);
  if (!info) return;
  TypeBuilder<R> b(*info);
  describe(b);
}

template <class E>
void TypeRegistry::addEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
  static_assert(std::is_enum_v<E>);
  if (enumsByType_.count(typeid(E))) return;
  if (enumsByName_.count(name)) {
    Log::error("registerEnum: the name '" + name + "' is taken by another enum");
    return;
  }
  auto e = std::make_unique<EnumInfo>();
  e->name = std::move(name);
  e->type = typeid(E);
  for (auto& [n, v] : values) e->values.emplace_back(n, static_cast<int>(v));
  enumsByName_[e->name] = e.get();
  enumsByType_[e->type] = e.get();
  enums_.push_back(std::move(e));
}

}  // namespace engine
