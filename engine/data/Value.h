// engine/data/Value.h — a field's value as one variant, for reading and setting fields by name
// (templates, copies, scripts and tests). Enums travel as their int value (a name is accepted
// when setting); component references as Ref<Component>; events as their list of bound calls.
// Dependencies: engine/core (Math, Ref), ResourceRefs, BoundEvent.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/BoundEvent.h"
#include "engine/data/ResourceRefs.h"

namespace engine {

class Value;

using ValueList = std::vector<Value>;

// A nested plain record's fields by name, in the record type's order.
struct RecordValue {
  std::vector<std::string> names;
  std::vector<Value> values;
  const Value* find(std::string_view name) const;
  void set(std::string name, Value v);
};

class Value {
 public:
  using Storage =
      std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, Ref<SceneObject>, Ref<Component>,
                   TemplateRef, SpriteRef, ClipRef, ValueList, RecordValue, std::vector<BoundCall>>;
  Storage v;

  Value() = default;
  Value(bool b) : v(b) {}  // NOLINT: implicit on purpose, values are written as literals
  Value(int i) : v(i) {}
  Value(float f) : v(f) {}
  Value(double d) : v(static_cast<float>(d)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(Vec2 x) : v(x) {}
  Value(Vec3 x) : v(x) {}
  Value(Color x) : v(x) {}
  Value(Ref<SceneObject> r) : v(std::move(r)) {}
  Value(SceneObject* o) : v(Ref<SceneObject>(o)) {}
  Value(Ref<Component> r) : v(std::move(r)) {}
  Value(Component* c) : v(Ref<Component>(c)) {}
  Value(TemplateRef r) : v(std::move(r)) {}
  Value(SpriteRef r) : v(std::move(r)) {}
  Value(ClipRef r) : v(std::move(r)) {}
  Value(ValueList l) : v(std::move(l)) {}
  Value(RecordValue r) : v(std::move(r)) {}
  Value(std::vector<BoundCall> c) : v(std::move(c)) {}

  template <class X>
  const X* get() const {
    return std::get_if<X>(&v);
  }
  template <class X>
  X* get() {
    return std::get_if<X>(&v);
  }
  template <class X>
  bool is() const {
    return std::holds_alternative<X>(v);
  }
  bool empty() const { return v.index() == 0; }
  // What the value holds, for error messages ("float", "string", "list").
  const char* kindName() const;
};

// Where copies' references go: targets inside the copied tree map to their copies, anything else
// stays as it was.
struct RefRemap {
  std::unordered_map<const SceneObject*, SceneObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  SceneObject* map(SceneObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
  Component* map(Component* c) const {
    auto it = components.find(c);
    return it == components.end() ? c : it->second;
  }
};

// The kinds of registered fields.
enum class FieldKind : uint8_t {
  Bool,
  Int,
  Float,
  String,
  Enum,
  Vec2,
  Vec3,
  Color,
  Object,     // Ref<SceneObject>
  Component,  // Ref<T> for a registered component type T (target)
  Template,
  Sprite,
  Clip,
  Record,  // a registered plain struct (target)
  Event,
  EventFloat,  // BoundEvent, FloatEvent
  List,        // std::vector of one of the above (element, target)
};

struct TypeDesc {
  FieldKind kind = FieldKind::Bool;
  FieldKind element = FieldKind::Bool;    // lists only
  std::type_index target = typeid(void);  // enum, record or component type (of the element, for lists)
  FieldKind scalar() const { return kind == FieldKind::List ? element : kind; }
};

}  // namespace engine
