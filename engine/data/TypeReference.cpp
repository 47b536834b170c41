/*
 * Prints a type registry as headed plain text: SceneObject's own entry, then component types and
 * records, then enums. Entries are gathered as pointers, sorted by name and streamed straight to
 * `out`, so the registry must not change during the call. A type or enum that a field or argument
 * names without its being registered shows as "(unregistered)".
 */
#include "engine/data/TypeReference.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

std::string argText(const TypeRegistry& reg, const MethodInfo& m) {
  if (m.arg == ArgKind::None) return "";
  if (m.arg == ArgKind::Enum) {
    const EnumInfo* e = reg.findEnum(m.argType);
    return std::string("enum ") + (e ? e->name : "(unregistered)");
  }
  return toString(m.arg);
}

void writeType(const TypeRegistry& reg, const TypeInfo& t, std::ostream& out) {
  out << "## " << t.name;
  // `create` is empty for a class that is abstract or has no default constructor. SceneObject and
  // Component have none either, so both are excluded by hand.
  if (t.isRecord)
    out << " (record)";
  else if (&t != &reg.objectType() && !t.create && t.name != "Component")
    out << " (abstract)";
  if (t.base != typeid(void))
    if (const TypeInfo* b = reg.find(t.base)) out << " : " << b->name;
  out << "\n";
  for (auto& f : t.fields) out << "  field  " << f.name << ": " << reg.describe(f.type) << "\n";
  for (auto& m : t.methods) out << "  method " << m.name << "(" << argText(reg, m) << ")\n";
  out << "\n";
}

}  // namespace

void writeTypeReference(const TypeRegistry& reg, std::ostream& out) {
  out << "# Registered types\n\n"
         "Fields are set by name in templates; methods are named by bound calls, scheduled calls and\n"
         "the script command `call`. Every component type also has Component's methods, and a type\n"
         "after ':' inherits that type's fields and methods.\n\n";
  // The SceneObject entry lives outside the list that forEachType walks, so it is written
  // separately.
  writeType(reg, reg.objectType(), out);
  std::vector<const TypeInfo*> all;
  reg.forEachType([&](const TypeInfo& t) { all.push_back(&t); });
  std::sort(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) {
    // True when exactly one side is Component; comparing it with itself falls through to the name
    // test, which keeps the ordering strict as std::sort requires.
    if ((a->name == "Component") != (b->name == "Component")) return a->name == "Component";
    return a->name < b->name;
  });
  for (const TypeInfo* t : all) writeType(reg, *t, out);

  out << "# Enums\n\n";
  std::vector<const EnumInfo*> enums;
  reg.forEachEnum([&](const EnumInfo& e) { enums.push_back(&e); });
  std::sort(enums.begin(), enums.end(), [](const EnumInfo* a, const EnumInfo* b) { return a->name < b->name; });
  for (const EnumInfo* e : enums) {
    out << "## " << e->name << "\n ";
    for (auto& [n, v] : e->values) out << " " << n << "=" << v;
    out << "\n\n";
  }
}

}  // namespace engine
