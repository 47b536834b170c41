/*
 * Finds and writes record fields by a linear search over two parallel vectors, and turns a value's
 * active variant alternative into a word for messages.
 */
#include "engine/data/Value.h"

namespace engine {

const Value* RecordValue::find(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return &values[i];
  // A hit points into values, so a later set() that appends can leave it dangling.
  return nullptr;
}

void RecordValue::set(std::string name, Value v) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) {
      values[i] = std::move(v);
      return;
    }
  // Both vectors grow together, so names[i] keeps naming values[i]; a known name is overwritten in
  // place above and keeps its position.
  names.push_back(std::move(name));
  values.push_back(std::move(v));
}

const char* Value::kindName() const {
  static const char* const kNames[] = {"nothing",
                                       "bool",
                                       "int",
                                       "float",
                                       "string",
                                       "Vec2",
                                       "Vec3",
                                       "Color",
                                       "object reference",
                                       "component reference",
                                       "template reference",
                                       "sprite reference",
                                       "clip reference",
                                       "list",
                                       "record",
                                       "bound calls"};
  // The table is indexed by v.index(), so its order must follow Storage. This catches a differing
  // count, not swapped entries.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == std::variant_size_v<Storage>);
  return kNames[v.index()];
}

}  // namespace engine
