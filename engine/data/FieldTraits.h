// engine/data/FieldTraits.h — how each C++ field type maps to a field kind, to and from a Value,
// and how it is copied with references remapped. Included by TypeRegistry.h; not used directly.
// Dependencies: Value, BoundEvent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/data/BoundEvent.h"
#include "engine/data/Value.h"

namespace engine {

const char* toString(FieldKind k);
// The field kind whose data form gives an argument of this kind (Bool for None, never read).
FieldKind fieldKindOf(ArgKind k);
// The argument held by a value read as fieldKindOf(k); none when the value is of another kind.
CallArg callArgFromValue(ArgKind k, const Value& v);

namespace detail {

// Implemented with the registry (TypeRegistry.cpp): records and enums are looked up when used.
std::optional<int> enumValueOf(std::type_index e, std::string_view name);
std::string describeType(const TypeDesc& d);
Value recordToValue(std::type_index r, const void* rec);
bool recordFromValue(std::type_index r, void* rec, const Value& v, std::string* error);
void recordCopy(std::type_index r, void* dst, const void* src, const RefRemap& remap);
// Each fromValue returns this result as its own, so it has to be false. `error` may be null.
bool typeMismatch(std::string* error, const TypeDesc& expected, const Value& got);
std::vector<BoundCall> remapCalls(const std::vector<BoundCall>& calls, const RefRemap& remap);

// Matches a vector with whatever allocator; the list traits use it to refuse a list as the element
// of a list.
template <class F>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class F>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};

// The index of D among CallArg's alternatives (its ArgKind), or 0 when it is none of them.
template <class D, size_t I = 1>
constexpr size_t callArgIndex() {
  // Alternative 0 is monostate, so the search starts at 1 and 0 is free to mean "not found". For
  // float, 1 (int) does not match and 2 does, and 2 is ArgKind::Float. The end test comes first
  // because variant_alternative_t does not compile for an index past the last alternative.
  if constexpr (I == std::variant_size_v<CallArg>)
    return 0;
  else if constexpr (std::is_same_v<D, std::variant_alternative_t<I, CallArg>>)
    return I;
  else
    return callArgIndex<D, I + 1>();
}

// A registered method's parameter: its kind, and how it is taken out of a checked CallArg. Beside
// the stored types themselves it takes string_view, SceneObject* and any enum.
template <class A>
struct MethodArg {
  using D = std::remove_cvref_t<A>;
  // The three types that no call stores as such are matched first; what is left must be one of the
  // stored types. An EnumArg parameter is a struct, not an enum, so it takes the last branch and
  // is found by its index.
  static constexpr ArgKind pick() {
    if constexpr (std::is_enum_v<D>)
      return ArgKind::Enum;
    else if constexpr (std::is_same_v<D, std::string_view>)
      return ArgKind::String;
    else if constexpr (std::is_same_v<D, SceneObject*>)
      return ArgKind::Object;
    else {
      static_assert(callArgIndex<D>() != 0, "a method argument must be one of ENGINE_CALL_ARG_KINDS");
      return static_cast<ArgKind>(callArgIndex<D>());
    }
  }
  static constexpr ArgKind kind = pick();
  // The enum type whose registered names apply to the argument; void stands for "not an enum".
  static std::type_index type() {
    if constexpr (std::is_enum_v<D>)
      return typeid(D);
    else
      return typeid(void);
  }
  // The kind must have been checked before: std::get throws on another alternative. Enums, views
  // and pointers come back by value, a stored type as a const reference. That reference, and the
  // characters a string_view shows, live in the CallArg, so `a` must outlast the use of the
  // result.
  static decltype(auto) from(const CallArg& a) {
    if constexpr (std::is_enum_v<D>)
      return static_cast<D>(std::get<EnumArg>(a).value);
    else if constexpr (std::is_same_v<D, std::string_view>)
      return std::string_view(std::get<std::string>(a));
    else if constexpr (std::is_same_v<D, SceneObject*>)
      return std::get<Ref<SceneObject>>(a).get();
    else
      return static_cast<const D&>(std::get<D>(a));
  }
};

}  // namespace detail

// Plain values: copied as they are.
template <class F, FieldKind K>
struct PlainFieldTraits {
  // Read by the list traits: false lets a whole vector be assigned at once, true makes each
  // element go through copy() with the remap.
  static constexpr bool kMayHoldRefs = false;
  static TypeDesc desc() { return {K}; }
  static Value toValue(const F& f) { return Value(f); }
  static bool fromValue(const Value& v, F& out, std::string* err) {
    if (auto* p = v.get<F>()) {
      out = *p;
      return true;
    }
    // A whole number in data arrives as an int, so a float field takes 5 as 5.0f. The reverse does
    // not hold: an int field refuses a float value.
    if constexpr (K == FieldKind::Float)
      if (auto* i = v.get<int>()) {
        out = static_cast<float>(*i);
        return true;
      }
    // A resource field also takes a plain string, from which the reference is built.
    if constexpr (K == FieldKind::Template || K == FieldKind::Sprite || K == FieldKind::Clip)
      if (auto* s = v.get<std::string>()) {
        out = F{*s};
        return true;
      }
    return detail::typeMismatch(err, desc(), v);
  }
  static void copy(F& d, const F& s, const RefRemap&) { d = s; }
};

// Anything else of class type is a registered record.
template <class F, class Enable = void>
struct FieldTraits {
  // The primary template catches each type without a specialization, so a pointer or an unlisted
  // arithmetic type stops here with a readable message. Default construction is required because
  // fromValue builds a fresh F.
  static_assert(std::is_class_v<F> && std::is_default_constructible_v<F>, "unsupported field type");
  static constexpr bool kMayHoldRefs = true;
  // The second member is the element kind, which matters for lists; Bool merely fills the place.
  static TypeDesc desc() { return {FieldKind::Record, FieldKind::Bool, typeid(F)}; }
  static Value toValue(const F& f) { return detail::recordToValue(typeid(F), &f); }
  static bool fromValue(const Value& v, F& out, std::string* err) {
    // Read into a temporary, so a record that fails halfway leaves `out` untouched. It starts from
    // F's own defaults, not from what `out` holds now.
    F tmp{};
    if (!detail::recordFromValue(typeid(F), &tmp, v, err)) return false;
    out = std::move(tmp);
    return true;
  }
  static void copy(F& d, const F& s, const RefRemap& m) {
    // The assignment carries over members the registry does not know, but leaves references
    // pointing where the source's point. recordCopy must come second, to put the remapped ones
    // over them.
    d = s;
    detail::recordCopy(typeid(F), &d, &s, m);
  }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool, FieldKind::Bool> {};
template <>
struct FieldTraits<int> : PlainFieldTraits<int, FieldKind::Int> {};
template <>
struct FieldTraits<float> : PlainFieldTraits<float, FieldKind::Float> {};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, FieldKind::String> {};
template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2, FieldKind::Vec2> {};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color, FieldKind::Color> {};
template <>
struct FieldTraits<TemplateRef> : PlainFieldTraits<TemplateRef, FieldKind::Template> {};
template <>
struct FieldTraits<SpriteRef> : PlainFieldTraits<SpriteRef, FieldKind::Sprite> {};
template <>
struct FieldTraits<ClipRef> : PlainFieldTraits<ClipRef, FieldKind::Clip> {};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool kMayHoldRefs = false;
  static TypeDesc desc() { return {FieldKind::Enum, FieldKind::Bool, typeid(E)}; }
  // Written as its number, not its name; fromValue takes either form.
  static Value toValue(const E& e) { return Value(static_cast<int>(e)); }
  static bool fromValue(const Value& v, E& out, std::string* err) {
    if (auto* i = v.get<int>()) {
      out = static_cast<E>(*i);
      return true;
    }
    if (auto* s = v.get<std::string>()) {
      // Names are looked up in the registry at this moment, so the enum has to be registered by
      // the time data is read, not when this template is compiled.
      if (auto n = detail::enumValueOf(typeid(E), *s)) {
        out = static_cast<E>(*n);
        return true;
      }
      if (err) *err = "unknown " + detail::describeType(desc()) + " name '" + *s + "'";
      return false;
    }
    return detail::typeMismatch(err, desc(), v);
  }
  static void copy(E& d, const E& s, const RefRemap&) { d = s; }
};

template <>
struct FieldTraits<Ref<SceneObject>> {
  static constexpr bool kMayHoldRefs = true;
  static TypeDesc desc() { return {FieldKind::Object}; }
  static Value toValue(const Ref<SceneObject>& r) { return Value(r); }
  static bool fromValue(const Value& v, Ref<SceneObject>& out, std::string* err) {
    if (auto* p = v.get<Ref<SceneObject>>()) {
      out = *p;
      return true;
    }
    // An empty value is a valid way to say "no object" and clears the reference; it is not a
    // mismatch.
    if (v.empty()) {
      out = nullptr;
      return true;
    }
    return detail::typeMismatch(err, desc(), v);
  }
  static void copy(Ref<SceneObject>& d, const Ref<SceneObject>& s, const RefRemap& m) { d = m.map(s.get()); }
};

template <class U>
struct FieldTraits<Ref<U>, std::enable_if_t<std::is_base_of_v<Component, U>>> {
  static constexpr bool kMayHoldRefs = true;
  static TypeDesc desc() { return {FieldKind::Component, FieldKind::Bool, typeid(U)}; }
  // Stored as a reference to the base class, so one Value alternative serves every component
  // class; fromValue casts back down.
  static Value toValue(const Ref<U>& r) { return Value(Ref<Component>(static_cast<Component*>(r.get()))); }
  static bool fromValue(const Value& v, Ref<U>& out, std::string* err) {
    if (v.empty()) {
      out = nullptr;
      return true;
    }
    if (auto* p = v.get<Ref<Component>>()) {
      Component* c = p->get();
      U* u = dynamic_cast<U*>(c);
      // Both a null reference and a component of another class give a null `u`. Testing `c` as
      // well tells them apart: the first is accepted and clears the field, the second is an error.
      if (c && !u) return detail::typeMismatch(err, desc(), v);
      out = u;
      return true;
    }
    return detail::typeMismatch(err, desc(), v);
  }
  static void copy(Ref<U>& d, const Ref<U>& s, const RefRemap& m) {
    // The map works on Component pointers, hence the cast up before it and the checked cast down
    // after it.
    d = dynamic_cast<U*>(m.map(static_cast<Component*>(s.get())));
  }
};

template <class... A>
struct FieldTraits<EventOf<A...>> {
  static constexpr bool kMayHoldRefs = true;
  static TypeDesc desc() { return {sizeof...(A) == 0 ? FieldKind::Event : FieldKind::EventFloat}; }
  static Value toValue(const EventOf<A...>& e) { return Value(e.calls); }
  static bool fromValue(const Value& v, EventOf<A...>& out, std::string* err) {
    if (auto* p = v.get<std::vector<BoundCall>>()) {
      // Assigns the bound calls alone, so listeners already added to `out` stay.
      out.calls = *p;
      return true;
    }
    return detail::typeMismatch(err, desc(), v);
  }
  static void copy(EventOf<A...>& d, const EventOf<A...>& s, const RefRemap& m) {
    // The calls are rebuilt through the remap because their targets are references too; listeners
    // of `d` are kept and those of `s` are not taken.
    d.calls = detail::remapCalls(s.calls, m);
  }
};

template <class E, class Alloc>
struct FieldTraits<std::vector<E, Alloc>> {
  using Tr = FieldTraits<E>;
  static_assert(!detail::IsVector<E>::value, "lists of lists are not supported");
  static constexpr bool kMayHoldRefs = Tr::kMayHoldRefs;
  static TypeDesc desc() {
    TypeDesc e = Tr::desc();
    // A list is described by its element's kind and type: a vector of enum E gives {List, Enum,
    // typeid(E)}. There is no place for a second level, which is why lists of lists are refused.
    return {FieldKind::List, e.kind, e.target};
  }
  static Value toValue(const std::vector<E, Alloc>& l) {
    ValueList out;
    out.reserve(l.size());
    for (const auto& x : l) out.push_back(Tr::toValue(x));
    return Value(std::move(out));
  }
  static bool fromValue(const Value& v, std::vector<E, Alloc>& out, std::string* err) {
    auto* list = v.get<ValueList>();
    if (!list) return detail::typeMismatch(err, desc(), v);
    // Filled aside and moved in at the end, so one bad item leaves the old list whole.
    std::vector<E, Alloc> tmp;
    tmp.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      E x{};
      if (!Tr::fromValue((*list)[i], x, err)) {
        // Puts the position, counted from 0, before the item's own message: a failing third item
        // reads "item 2: ...".
        if (err) *err = "item " + std::to_string(i) + ": " + *err;
        return false;
      }
      tmp.push_back(std::move(x));
    }
    out = std::move(tmp);
    return true;
  }
  static void copy(std::vector<E, Alloc>& d, const std::vector<E, Alloc>& s, const RefRemap& m) {
    // Without references a plain assignment is enough. A vector<bool> must go this way, as its
    // d[i] is a proxy that cannot bind to the bool& that copy() takes.
    if constexpr (!kMayHoldRefs || std::is_same_v<E, bool>) {
      d = s;
    } else {
      d.resize(s.size());
      for (size_t i = 0; i < s.size(); ++i) Tr::copy(d[i], s[i], m);
    }
  }
};

}  // namespace engine
