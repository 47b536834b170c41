// Template and scene JSON to detached trees. Two passes: the first builds the objects, their
// transforms and components (so every path can be resolved), the second converts and sets the
// fields, resolving references against the finished tree. A nested template's object is a copy of
// its prototype made in the first pass, so the outer file's paths can reach into it.
#include "engine/data/TemplateLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/Instantiate.h"
#include "engine/data/JsonDocument.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using json = JsonValue;

// Accepts relative, '/'-separated paths without empty, "." or ".." segments: "art/hero" passes,
// while "/art", "art//hero" and "art/../x" do not.
bool isSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size, and
  // finds an empty segment. Without a trailing slash, start ends at size + 1 and the loop stops.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  // On Windows a backslash separates folders and a colon follows a drive letter, so either could
  // get round the segment check above. A NUL would cut the path short in a C interface.
  for (char ch : path)
    if (ch == '\\' || ch == ':' || ch == '\0') return false;
  return true;
}

// Escapes as JSON pointers require, in one pass over the input so that the tildes it writes are
// not escaped again: "a/b~c" becomes "a~1b~0c".
std::string jsonPointerToken(std::string_view key) {
  std::string out;
  for (char ch : key) {
    if (ch == '~')
      out += "~0";
    else if (ch == '/')
      out += "~1";
    else
      out += ch;
  }
  return out;
}

namespace {

// Where a value is in the document: a chain of keys and indexes on the stack, spelled out as a
// JSON pointer only when a message names it.
class Where {
 public:
  Where() = default;                                              // the document itself
  explicit Where(const std::string* pointer) : text_(pointer) {}  // a pointer already spelled out
  // Borrows both the parent and the key's characters, so a Where must not outlive the ones above
  // it or the document. It suits the recursion here, where each level sits on the stack of its
  // caller.
  Where(const Where& parent, std::string_view key) : parent_(&parent), key_(key) {}
  Where(const Where& parent, size_t index) : parent_(&parent), index_(index), isIndex_(true) {}
  Where(const Where&) = default;

  // The document itself gives an empty string, which Builder::fail prints as "/".
  std::string str() const {
    std::string out;
    appendTo(out);
    return out;
  }

 private:
  void appendTo(std::string& out) const {
    if (!parent_) {
      if (text_) out += *text_;
      return;
    }
    // Parents first, so the pointer grows from the root down to this value: "/roots", then "/0",
    // then "/name".
    parent_->appendTo(out);
    out += '/';
    if (isIndex_) {
      // A 64-bit index has at most 20 digits, so the buffer cannot be too small.
      char digits[24];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, index_).ptr);
    } else if (key_.find_first_of("~/") == std::string_view::npos) {
      out += key_;
    } else {
      out += jsonPointerToken(key_);
    }
  }

  const Where* parent_ = nullptr;
  // Used at the head of a chain only; points at a string owned elsewhere, such as
  // PendingComponent::ptr.
  const std::string* text_ = nullptr;
  std::string_view key_;
  size_t index_ = 0;
  bool isIndex_ = false;
};

// A JSON value's kind in the words the messages use.
std::string jsonKind(const json& j) {
  switch (j.type()) {
    case json::Type::Null: return "null";
    case json::Type::Bool: return "bool";
    // Signed and unsigned storage is a detail of the reader, so both are called "int" in messages.
    case json::Type::Int:
    case json::Type::Unsigned: return "int";
    case json::Type::Float: return "float";
    case json::Type::String: return "string";
    case json::Type::Array: return "list";
    case json::Type::Object: return "object";
  }
  return "null";
}

// Work handed from the first pass to the second. The component belongs to the tree and desc points
// into the parsed document, so both must stay alive until applyFields has run.
struct PendingComponent {
  Component* component;
  const TypeInfo* type;
  const json* desc;
  std::string ptr;          // spelled out: the second pass runs after the first one's chain is gone
  bool isOverride = false;  // an entry setting fields on a nested root's component ("index" is its own)
};

// Nested copies multiply (a copy of a copy of ...): a tree past this many objects is refused
// rather than built.
constexpr size_t kMaxObjects = 100000;

// Shorthands a level file may use: "rect": "stretch" for the rect that fills its parent, and a
// held frame in a sprite list, {"sprite": ..., "hold": n} for n copies of one frame.
const json& stretchRect() {
  // Never destroyed: a document's end hands its block to a per-thread store, gone at exit.
  static const JsonDocument* doc = [] {
    auto* d = new JsonDocument;
    // The depth limit of 2 is just what the literal needs: lists inside one object.
    d->parse(R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})", 2);
    return d;
  }();
  return doc->root();
}
// Bounds how far one short entry can blow up a sprite list: a hold of 600 is accepted, 601 is
// refused.
constexpr int kMaxHeldFrames = 600;

// Counts the object itself too, so a leaf gives 1.
size_t countObjects(const SceneObject& o) {
  size_t n = 1;
  for (auto& c : o.children()) n += countObjects(*c);
  return n;
}

// Builds the trees of one document. The order of calls matters: buildObject for the roots, then
// setRoots, then applyFields, with errorCount checked in between. Problems are collected rather
// than thrown, so one load can report many of them. The source and the error list are borrowed and
// must outlive the builder.
class Builder {
 public:
  Builder(const LoadSource& src, std::vector<std::string>& errors, bool sceneMode)
      : src_(src), errors_(errors), sceneMode_(sceneMode), reg_(TypeRegistry::instance()) {}

  // Counts only what was added since construction, because the caller's list may already hold
  // entries from other steps.
  size_t errorCount() const { return errors_.size() - base_; }

  void fail(const std::string& ptr, const std::string& reason) {
    // Gives messages of the form "file: /roots/0/name: reason".
    errors_.push_back(src_.file + ": " + (ptr.empty() ? "/" : ptr) + ": " + reason);
  }
  void fail(const Where& where, const std::string& reason) { fail(where.str(), reason); }

  // Returns null when the object cannot exist at all, for example without a name. Smaller faults
  // are reported and an object still comes back, so a non-null result does not mean success;
  // errorCount decides.
  std::unique_ptr<SceneObject> buildObject(const json& j, const Where& ptr);
  // Counts `n` more objects; past the limit reports once and refuses every further object.
  bool tooMany(size_t n, const Where& ptr) {
    // The total is never lowered again, so once it has passed the limit each later call refuses as
    // well, and the flag keeps the message to one.
    objects_ += n;
    if (objects_ <= kMaxObjects) return false;
    if (!tooMany_) fail(ptr, "more than " + std::to_string(kMaxObjects) + " objects in one file (with nested copies)");
    tooMany_ = true;
    return true;
  }
  // The pointers are borrowed and are what resolve searches, so this has to come before
  // applyFields.
  void setRoots(std::vector<SceneObject*> roots) { roots_ = std::move(roots); }
  void applyFields();

 private:
  bool readVec(const json& j, const Where& ptr, int n, float* out, const char* what);
  void readRect(const json& j, const Where& ptr, Transform& t);
  void readTransform(const json& j, const Where& ptr, Transform& t);
  std::unique_ptr<SceneObject> copyNested(const json& j, const Where& ptr);
  const TypeInfo* componentType(const json& j, const Where& ptr);
  void buildComponent(SceneObject& obj, const json& j, const Where& ptr);
  void overrideComponent(SceneObject& obj, const json& j, const Where& ptr);
  bool convert(const json& j, const TypeDesc& d, const Where& ptr, Value& out);
  bool convertScalar(const json& j, FieldKind kind, std::type_index target, const Where& ptr, Value& out);
  bool convertCalls(const json& j, bool floatEvent, const Where& ptr, Value& out);
  bool readHeldFrame(const json& j, const Where& ptr, Value& out, int& hold);
  bool convertCall(const json& c, bool floatEvent, const Where& ptr, BoundCall& call);
  bool checkResourcePath(FieldKind kind, const json& j, const Where& ptr, std::string& out);
  SceneObject* resolve(const json& j, const Where& ptr);

  const LoadSource& src_;
  std::vector<std::string>& errors_;
  // Declared after errors_ on purpose: members are initialised in declaration order, and this one
  // reads that list's size.
  size_t base_ = errors_.size();
  // Chooses how resolve reads a path: in a scene it starts with a root's name, in a template it
  // starts below the single root.
  bool sceneMode_;
  size_t objects_ = 0;  // built or copied so far, against kMaxObjects
  bool tooMany_ = false;
  TypeRegistry& reg_;
  std::vector<SceneObject*> roots_;
  // Filled in the order in which components are met, and worked off in that order by applyFields.
  std::vector<PendingComponent> pending_;
  SceneObject* owner_ = nullptr;  // the object whose fields are being set (runtime call targets)
};

// Needs exactly n numbers; integers are fine too. `out` may be partly written when it fails, so
// callers copy from it only after a true result.
bool Builder::readVec(const json& j, const Where& ptr, int n, float* out, const char* what) {
  if (!j.is_array() || static_cast<int>(j.size()) != n) {
    fail(ptr, std::string("expected ") + what + ", got " + jsonKind(j) +
                  (j.is_array() ? " of " + std::to_string(j.size()) : std::string()));
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const json& x = j[static_cast<size_t>(i)];
    if (!x.is_number()) {
      fail(Where(ptr, i), "expected float, got " + jsonKind(x));
      return false;
    }
    out[i] = x.get<float>();
  }
  return true;
}

void Builder::readRect(const json& j, const Where& ptr, Transform& t) {
  // Set before any key is read, so an empty "rect": {} already makes the object a rect. Keys that
  // are absent leave their values alone, which is what lets a nested root override just one of
  // them.
  t.isRect = true;
  for (auto& [key, v] : j.items()) {
    const Where p(ptr, key);
    Vec2* target = key == "anchorMin"          ? &t.anchorMin
                   : key == "anchorMax"        ? &t.anchorMax
                   : key == "pivot"            ? &t.pivot
                   : key == "anchoredPosition" ? &t.anchoredPosition
                   : key == "sizeDelta"        ? &t.sizeDelta
                                               : nullptr;
    if (target) {
      // Read into a temporary, so a bad second number leaves the target as it was.
      float f[2];
      if (readVec(v, p, 2, f, "Vec2 [x, y]")) *target = {f[0], f[1]};
    } else if (key == "z") {
      if (v.is_number())
        t.position.z = v.get<float>();
      else
        fail(p, "expected float, got " + jsonKind(v));
    } else if (key == "rotation" || key == "scale") {
      // Wraps the one member in an object of its own, so both blocks share the same rules for
      // rotation and scale. The parent's pointer is passed because readTransform adds the key
      // itself.
      const JsonMember one{key, v};
      readTransform(json::objectOf(&one, 1), ptr, t);
    } else {
      fail(p, "unknown rect key '" + std::string(key) + "'");
    }
  }
}

// `transform` keys (and a rect's rotation and scale): numbers or [x, y] or [x, y, z].
void Builder::readTransform(const json& j, const Where& ptr, Transform& t) {
  for (auto& [key, v] : j.items()) {
    const Where p(ptr, key);
    Vec3* target = key == "position"   ? &t.position
                   : key == "rotation" ? &t.eulerAngles
                   : key == "scale"    ? &t.scale
                                       : nullptr;
    if (!target) {
      fail(p, "unknown transform key '" + std::string(key) + "'");
      continue;
    }
    // A bare number turns about z: "rotation": 90 gives the angles (0, 0, 90).
    if (key == "rotation" && v.is_number()) {
      t.eulerAngles = {0, 0, v.get<float>()};
      continue;
    }
    // Supplies the third number when only two are given: 1 for a scale, so that z is not
    // flattened, and 0 otherwise.
    float f[3] = {0, 0, key == "scale" ? 1.0f : 0.0f};
    if (v.is_array() && v.size() == 2) {
      // A two-number position keeps the z already there: [3, 4] over a z of 5 gives (3, 4, 5). A
      // scale of [2, 2] gives (2, 2, 1).
      if (readVec(v, p, 2, f, "[x, y] or [x, y, z]")) *target = {f[0], f[1], key == "position" ? target->z : f[2]};
    } else if (readVec(v, p, 3, f, "[x, y] or [x, y, z]")) {
      *target = {f[0], f[1], f[2]};
    }
  }
}

// First pass for one object and, by recursion, its children. Fields of components are not touched
// yet; each component is only created and noted in pending_. After a bad key the loop goes on, so
// further problems are reported in the same load.
std::unique_ptr<SceneObject> Builder::buildObject(const json& j, const Where& ptr) {
  if (!j.is_object()) {
    fail(ptr, "expected an object, got " + jsonKind(j));
    return nullptr;
  }
  auto name = j.find("name");
  const bool nested = j.contains("template");
  std::unique_ptr<SceneObject> obj;
  if (nested) {
    // The copy comes first and the other keys are laid over it, so anything the outer file leaves
    // out stays as the nested template has it.
    obj = copyNested(j["template"], Where(ptr, "template"));
    if (!obj) return nullptr;
  }
  // Optional for a nested object, where it renames the copy's root. A plain object must have one,
  // since paths are resolved by name.
  if (name && name->is_string()) {
    if (obj)
      obj->setName(name->get<std::string>());
    else
      obj = std::make_unique<SceneObject>(name->get<std::string>());
  } else if (name || !nested) {
    fail(Where(ptr, "name"), !name ? "missing object name" : "expected string, got " + jsonKind(*name));
    return nullptr;
  }
  // Counts this object alone. For a nested one, copyNested has already counted everything below
  // the root.
  if (tooMany(1, ptr)) return nullptr;
  if (j.contains("rect") && j.contains("transform")) fail(ptr, "an object has either 'rect' or 'transform', not both");
  for (auto& [key, v] : j.items()) {
    // Both were dealt with above, before the object existed.
    if (key == "name" || key == "template") continue;
    const Where p(ptr, key);
    if (key == "tag") {
      if (v.is_string())
        obj->setTag(v.get<std::string>());
      else
        fail(p, "expected string, got " + jsonKind(v));
    } else if (key == "active") {
      if (v.is_boolean())
        obj->setActive(v.get<bool>());
      else
        fail(p, "expected bool, got " + jsonKind(v));
    } else if (key == "rect" && v.is_string()) {
      // The shorthand sets the anchors and a zero sizeDelta; pivot and anchoredPosition keep their
      // values because the built-in rect does not mention them.
      if (v.str() != "stretch")
        fail(p, "a rect is an object or \"stretch\", not \"" + v.get<std::string>() + "\"");
      else if (nested && !obj->transform().isRect)
        fail(p, "the nested root '" + obj->name() + "' has no rect, so 'rect' cannot override it");
      else
        readRect(stretchRect(), p, obj->transform());
    } else if (key == "rect" || key == "transform") {
      // A nested root stays what its template made it: a rect cannot be given a 'transform' block,
      // nor a plain transform a 'rect' block. On an object of its own, 'rect' is what turns the
      // transform into one.
      if (!v.is_object())
        fail(p, "expected an object, got " + jsonKind(v));
      else if (nested && (key == "rect") != obj->transform().isRect)
        fail(p, "the nested root '" + obj->name() + "' has " + (obj->transform().isRect ? "a rect" : "no rect") +
                    ", so '" + std::string(key) + "' cannot override it");
      else if (key == "rect")
        readRect(v, p, obj->transform());
      else
        readTransform(v, p, obj->transform());
    } else if (key == "components" || key == "children") {
      if (!v.is_array()) {
        fail(p, "expected a list, got " + jsonKind(v));
        continue;
      }
      // List order is kept for components and children. On a nested object, children listed here
      // are added to those that came with the copy.
      for (size_t i = 0; i < v.size(); ++i) {
        const Where ip(p, i);
        if (key == "components") {
          if (nested)
            overrideComponent(*obj, v[i], ip);
          else
            buildComponent(*obj, v[i], ip);
        } else if (auto child = buildObject(v[i], ip)) {
          // Ownership passes to the parent. A child that came back null has been reported already
          // and is simply left out.
          obj->adoptChild(std::move(child));
        }
      }
    } else {
      fail(p, "unknown object key '" + std::string(key) + "'");
    }
  }
  return obj;
}

// A copy of the nested template's prototype; its own fields were set and checked when it loaded.
std::unique_ptr<SceneObject> Builder::copyNested(const json& j, const Where& ptr) {
  // The empty string is refused here because checkResourcePath lets it through as "no resource",
  // which makes no sense for a nested template.
  if (!j.is_string() || j.str().empty()) {
    fail(ptr, "expected a template path (string), got " + (j.is_string() ? std::string("\"\"") : jsonKind(j)));
    return nullptr;
  }
  std::string path;
  if (!checkResourcePath(FieldKind::Template, j, ptr, path)) return nullptr;
  // The source may come without a way to load templates; nesting is then an error instead of a
  // call to an empty function.
  if (!src_.nestedTemplate) {
    fail(ptr, "nested templates cannot be loaded here");
    return nullptr;
  }
  std::string err;
  // Shared and const: the prototype may serve other copies, so this tree gets a clone and later
  // overrides touch only that.
  std::shared_ptr<const SceneObject> proto = src_.nestedTemplate(path, err);
  if (!proto) {
    fail(ptr, err.empty() ? "nested template '" + path + "' cannot be loaded" : err);
    return nullptr;
  }
  // Checked before cloning, so an oversized tree is never copied. A template of 50 objects adds 49
  // here and the last one in buildObject.
  if (tooMany(countObjects(*proto) - 1, ptr)) return nullptr;  // the caller counts the root
  return cloneTree(*proto);
}

// Shared by new and overriding entries. Returns null after reporting, so callers only have to
// leave.
const TypeInfo* Builder::componentType(const json& j, const Where& ptr) {
  if (!j.is_object()) {
    fail(ptr, "expected a component object, got " + jsonKind(j));
    return nullptr;
  }
  auto type = j.find("type");
  if (!type || !type->is_string()) {
    fail(Where(ptr, "type"), !type ? "missing component type" : "expected string, got " + jsonKind(*type));
    return nullptr;
  }
  const std::string typeName = type->get<std::string>();
  const TypeInfo* t = reg_.find(typeName);
  // Records are registered in the same table but are field values, not something that can be
  // attached to an object.
  if (!t || t->isRecord) {
    fail(Where(ptr, "type"), "unknown component type '" + typeName + "'");
    return nullptr;
  }
  return t;
}

void Builder::buildComponent(SceneObject& obj, const json& j, const Where& ptr) {
  const TypeInfo* t = componentType(j, ptr);
  if (!t) return;
  if (!t->create) {
    fail(Where(ptr, "type"), "component type '" + t->name + "' is abstract");
    return;
  }
  // Attached now with its fields still at their defaults, so that references from anywhere in the
  // file can find it in the second pass.
  Component& c = obj.addComponent(t->create(), t->callbackMask);
  pending_.push_back({&c, t, &j, ptr.str()});
}

// On a nested root: sets fields on the root's component of that type (the "index"-th, else the
// first), or adds the component when the root has none of the type and no "index" is asked for.
void Builder::overrideComponent(SceneObject& obj, const json& j, const Where& ptr) {
  const TypeInfo* t = componentType(j, ptr);
  if (!t) return;
  // Collects exact matches only: a component of a derived type does not count as one of this type.
  std::vector<Component*> same;
  for (auto& c : obj.components())
    if (reg_.typeOf(*c) == t) same.push_back(c.get());
  auto index = j.find("index");
  // With an "index" and no such component the entry is an error, not an addition, so this branch
  // needs both conditions.
  if (!index && same.empty()) {
    buildComponent(obj, j, ptr);
    return;
  }
  size_t at = 0;
  if (index) {
    if (!index->is_number_integer() || index->get<int64_t>() < 0) {
      fail(Where(ptr, "index"), "expected a component index (an int from 0)");
      return;
    }
    // Counts among components of this type, not among all of them. With two of the type, 1 picks
    // the second and 2 is refused.
    if (index->get<uint64_t>() >= same.size()) {
      fail(Where(ptr, "index"),
           "the nested root '" + obj.name() + "' has " +
               (same.empty() ? "no " + t->name : std::to_string(same.size()) + " " + t->name + " (index from 0)") +
               " to override");
      return;
    }
    at = static_cast<size_t>(index->get<uint64_t>());
  }
  // The flag makes applyFields pass over "index"; on any other entry that key is looked up as an
  // ordinary field.
  pending_.push_back({same[at], t, &j, ptr.str(), true});
}

// Second pass, to be run once the whole tree stands and the roots are set. A field that fails is
// reported and skipped, and the remaining ones are still tried, so the tree is usable only if the
// error count stays at zero.
void Builder::applyFields() {
  for (auto& pc : pending_) {
    // convertCall takes this as the starting point for calls whose target is looked up when the
    // event is raised.
    owner_ = pc.component->objectPtr();
    const Where at(&pc.ptr);
    for (auto& [key, v] : pc.desc->items()) {
      if (key == "type" || (pc.isOverride && key == "index")) continue;
      const Where p(at, key);
      // Handled on the component itself before the registry is asked, so it works for each type
      // without being registered.
      if (key == "enabled") {
        if (v.is_boolean())
          pc.component->setEnabled(v.get<bool>());
        else
          fail(p, "expected bool, got " + jsonKind(v));
        continue;
      }
      const TypeInfo* owner = nullptr;
      // Also yields the type that supplies the field, which may differ from the component's own
      // type; its self() gives the pointer the setter is called with.
      const FieldInfo* f = reg_.findField(*pc.type, key, &owner);
      if (!f) {
        fail(p, "unknown field '" + std::string(key) + "' of " + pc.type->name);
        continue;
      }
      Value value;
      // The reason has been reported by the converter, with the pointer of the exact value at
      // fault.
      if (!convert(v, f->type, p, value)) continue;
      std::string err;
      // A value of the right kind can still be turned down by the setter, whose reason is reported
      // at the field.
      if (!f->set(owner->self(pc.component), value, &err)) fail(p, err);
    }
  }
}

// Entry point for a value of any kind: events and lists are unfolded here, the rest goes to
// convertScalar, which calls back for the fields of a record. A result counts only when true is
// returned; `out` may hold a partial list otherwise.
bool Builder::convert(const json& j, const TypeDesc& d, const Where& ptr, Value& out) {
  if (d.kind == FieldKind::Event || d.kind == FieldKind::EventFloat)
    return convertCalls(j, d.kind == FieldKind::EventFloat, ptr, out);
  if (d.kind != FieldKind::List) return convertScalar(j, d.kind, d.target, ptr, out);
  if (!j.is_array()) {
    fail(ptr, "expected " + reg_.describe(d) + ", got " + jsonKind(j));
    return false;
  }
  ValueList list;
  list.reserve(j.size());
  // Kept as a flag instead of returning early, so that each bad item in the list gets its own
  // message.
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    Value item;
    const Where ip(ptr, i);
    if (d.element == FieldKind::Sprite && j[i].is_object()) {
      // A held frame, {"sprite": "art/...", "hold": 6}: the sprite shown for that many frames.
      int hold = 0;
      if (!readHeldFrame(j[i], ip, item, hold)) {
        ok = false;
        continue;
      }
      // Starts at 1 because the last copy is moved in after the loop: a hold of 6 pushes five
      // copies here and the sixth below.
      for (int k = 1; k < hold; ++k) list.push_back(item);
      list.push_back(std::move(item));
      continue;
    }
    // The conversion stands left of the && so that it still runs, and reports, after an earlier
    // item has failed.
    if (d.element == FieldKind::Event || d.element == FieldKind::EventFloat)
      ok = convertCalls(j[i], d.element == FieldKind::EventFloat, ip, item) && ok;
    else
      ok = convertScalar(j[i], d.element, d.target, ip, item) && ok;
    list.push_back(std::move(item));
  }
  out = Value(std::move(list));
  return ok;
}

// Unknown keys are reported but do not end the check, so a misspelt key and a bad hold show up
// together.
bool Builder::readHeldFrame(const json& j, const Where& ptr, Value& out, int& hold) {
  bool ok = true;
  for (auto& [key, v] : j.items())
    if (key != "sprite" && key != "hold") {
      fail(Where(ptr, key), "unknown key '" + std::string(key) + "' of a held frame (sprite, hold)");
      ok = false;
    }
  auto h = j.find("hold");
  // At least 1, because an entry held for no frames would still put one into the list.
  if (!h || !h->is_number_integer() || h->get<long long>() < 1 || h->get<long long>() > kMaxHeldFrames) {
    fail(Where(ptr, "hold"),
         "a held frame needs \"hold\": a whole number of frames from 1 to " + std::to_string(kMaxHeldFrames));
    return false;
  }
  hold = h->get<int>();
  if (!j.contains("sprite")) {
    fail(Where(ptr, "sprite"), "a held frame needs \"sprite\"");
    return false;
  }
  // No type is needed for a sprite, so the target is a filler that the resource cases do not read.
  // Conversion comes before `ok` so that the path is checked even when a key was wrong.
  return convertScalar(j["sprite"], FieldKind::Sprite, typeid(void), Where(ptr, "sprite"), out) && ok;
}

// Null and "" both mean "no resource" and succeed with an empty path, without asking checkPath.
// Anything else must be well formed first and then pass the source's own check, if it has one.
bool Builder::checkResourcePath(FieldKind kind, const json& j, const Where& ptr, std::string& out) {
  if (j.is_null()) {
    out.clear();
    return true;
  }
  if (!j.is_string()) {
    fail(ptr, std::string("expected ") + toString(kind) + " (a resource path), got " + jsonKind(j));
    return false;
  }
  out = j.get<std::string>();
  if (out.empty()) return true;
  if (!isSafeResourcePath(out)) {
    fail(ptr, "bad resource path '" + out + "' (relative, '/'-separated, no '..')");
    return false;
  }
  if (src_.checkPath) {
    // The answer is a message, with an empty one meaning the path is fine.
    std::string err = src_.checkPath(kind, out);
    if (!err.empty()) {
      fail(ptr, err);
      return false;
    }
  }
  return true;
}

// Turns a path into an object of the tree being built, or reports it and returns null. It works on
// finished trees, which is why fields wait for the second pass: a reference may point to an object
// further down the file.
SceneObject* Builder::resolve(const json& j, const Where& ptr) {
  if (!j.is_string()) {
    fail(ptr, "expected an object path (string), got " + jsonKind(j));
    return nullptr;
  }
  const std::string_view path = j.str();
  SceneObject* found = nullptr;
  if (sceneMode_) {
    std::string_view rest = path;
    size_t slash = rest.find('/');
    std::string_view rootName = rest.substr(0, slash);
    // Roots may share a name, so the search goes on until one of them holds the rest of the path.
    // "Canvas/Panel/Button" looks for "Panel/Button" under each root called Canvas.
    for (SceneObject* r : roots_)
      if (r->name() == rootName) {
        found = slash == std::string_view::npos ? r : r->findChild(rest.substr(slash + 1));
        if (found) break;
      }
  } else if (!roots_.empty()) {
    // In a template "" and "." name the root itself; other paths start at its children and leave
    // out the root's name.
    found = (path.empty() || path == ".") ? roots_.front() : roots_.front()->findChild(path);
    // Refuses a slash at either end, whatever the lookup made of it, so each object has one
    // spelling.
    if (path.starts_with("/") || path.ends_with("/")) found = nullptr;
  }
  if (!found) fail(ptr, "dangling reference: no object at path '" + std::string(path) + "'");
  return found;
}

// Converts one value to the exact kind the field asks for, with next to no coercion: 1 is not a
// bool and 1.0 is not an int, though an int may serve as a float. Lists and events are unfolded in
// convert and do not belong here.
bool Builder::convertScalar(const json& j, FieldKind kind, std::type_index target, const Where& ptr, Value& out) {
  // Returns false so that a case can report and leave in one statement.
  auto mismatch = [&](const std::string& expected) {
    fail(ptr, "expected " + expected + ", got " + jsonKind(j));
    return false;
  };
  switch (kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) return mismatch("bool");
      out = j.get<bool>();
      return true;
    case FieldKind::Int: {
      if (!j.is_number_integer()) return mismatch("int");
      // Unsigned values are compared as unsigned, since a huge one would turn negative as int64_t
      // and could slip past the upper bound. 2147483647 is accepted and 2147483648 is not.
      if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                 : (j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                    j.get<int64_t>() > std::numeric_limits<int>::max())) {
        fail(ptr, "int out of range");
        return false;
      }
      out = static_cast<int>(j.get<int64_t>());
      return true;
    }
    case FieldKind::Float:
      if (!j.is_number()) return mismatch("float");
      out = j.get<float>();
      return true;
    case FieldKind::String:
      if (!j.is_string()) return mismatch("string");
      out = j.get<std::string>();
      return true;
    case FieldKind::Enum: {
      // Looked up by the field's C++ type, because the JSON holds just a name.
      const EnumInfo* e = reg_.findEnum(target);
      if (!e) {
        fail(ptr, "field's enum type is not registered");
        return false;
      }
      if (!j.is_string()) return mismatch(e->name + " name (string)");
      auto v = e->valueOf(j.get<std::string>());
      if (!v) {
        // Lists the valid names in the message, so that a typo can be put right without looking up
        // the enum.
        std::string known;
        for (auto& [n, x] : e->values) known += (known.empty() ? "" : ", ") + n;
        fail(ptr, "unknown " + e->name + " name '" + j.get<std::string>() + "' (known: " + known + ")");
        return false;
      }
      out = *v;
      return true;
    }
    case FieldKind::Vec2: {
      float f[2];
      if (!readVec(j, ptr, 2, f, "Vec2 [x, y]")) return false;
      out = Vec2{f[0], f[1]};
      return true;
    }
    case FieldKind::Vec3: {
      float f[3];
      if (!readVec(j, ptr, 3, f, "Vec3 [x, y, z]")) return false;
      out = Vec3{f[0], f[1], f[2]};
      return true;
    }
    case FieldKind::Color: {
      if (j.is_string()) {
        std::string_view s = j.str();
        unsigned v = 0;
        // Lengths include the '#': 7 for six digits, 9 for eight.
        bool hex = s.size() == 7 || s.size() == 9;
        if (hex && s[0] == '#') {
          auto r = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
          // The parse must reach the end of the string, otherwise "#12g456" would pass as the
          // digits before the g.
          hex = r.ec == std::errc() && r.ptr == s.data() + s.size();
        } else {
          hex = false;
        }
        if (!hex) {
          fail(ptr, "expected Color \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], got '" + std::string(s) + "'");
          return false;
        }
        // Six digits carry no alpha, so full alpha is appended: "#ff8000" reads as 0xff8000 and
        // becomes 0xff8000ff, that is red 1, green 128/255, blue 0, alpha 1.
        if (s.size() == 7) v = (v << 8) | 0xff;
        out = Color{((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                    (v & 0xff) / 255.0f};
        return true;
      }
      // The preset fourth value is the alpha of a three-number color.
      float f[4] = {1, 1, 1, 1};
      if (j.is_array() && j.size() == 3) {
        if (!readVec(j, ptr, 3, f, "Color [r, g, b(, a)]")) return false;
      } else if (!readVec(j, ptr, 4, f, "Color [r, g, b(, a)] or \"#rrggbb\"")) {
        return false;
      }
      out = Color{f[0], f[1], f[2], f[3]};
      return true;
    }
    case FieldKind::Object: {
      // Null is a valid way to leave a reference unset and must not reach resolve, which accepts
      // strings only.
      if (j.is_null()) {
        out = Ref<SceneObject>();
        return true;
      }
      SceneObject* o = resolve(j, ptr);
      if (!o) return false;
      out = o;
      return true;
    }
    case FieldKind::Component: {
      if (j.is_null()) {
        out = Ref<Component>();
        return true;
      }
      // A field declared as plain Component takes any type and has no name to search by, so `want`
      // stays null and the JSON must give a "type".
      const TypeInfo* want = target == typeid(Component) ? nullptr : reg_.find(target);
      if (!want && target != typeid(Component)) {
        fail(ptr, "field's component type is not registered");
        return false;
      }
      std::string typeName = want ? want->name : "";
      const json* pathJson = &j;
      // Declared out here because pathPtr may point at it long after the branch below has ended.
      const Where objectAt(ptr, "object");
      const Where* pathPtr = &ptr;
      // The long form {"object", "type"} can narrow the search to a derived type. The short form
      // is a bare path and searches for the field's own type.
      if (j.is_object()) {
        for (auto& [key, v] : j.items())
          if (key != "object" && key != "type") fail(Where(ptr, key), "unknown key '" + std::string(key) + "'");
        auto o = j.find("object");
        auto t = j.find("type");
        if (!o) {
          fail(ptr, "component reference needs 'object' (a path)");
          return false;
        }
        pathJson = o;
        pathPtr = &objectAt;
        if (t) {
          if (!t->is_string()) {
            fail(Where(ptr, "type"), "expected string, got " + jsonKind(*t));
            return false;
          }
          const TypeInfo* given = reg_.find(t->str());
          if (!given || given->isRecord) {
            fail(Where(ptr, "type"), "unknown component type '" + t->get<std::string>() + "'");
            return false;
          }
          // The given type has to be the field's type or derived from it, or the field would hold
          // a component it cannot use.
          if (want && !reg_.isA(*given, want->name)) {
            fail(Where(ptr, "type"), "'" + given->name + "' is not a " + want->name);
            return false;
          }
          typeName = given->name;
        }
      } else if (!j.is_string()) {
        return mismatch("component reference (a path or {\"object\", \"type\"})");
      }
      // Reached when the field accepts any component and the reference names no type, as a bare
      // path does.
      if (typeName.empty()) {
        fail(ptr, "component reference needs a 'type'");
        return false;
      }
      // In the long form the pointer leads to "object", so a bad path is reported at the path and
      // not at the whole reference.
      SceneObject* o = resolve(*pathJson, *pathPtr);
      if (!o) return false;
      Component* c = reg_.findComponent(*o, typeName);
      if (!c) {
        fail(ptr, "dangling reference: no " + typeName + " on '" + pathJson->get<std::string>() + "'");
        return false;
      }
      out = c;
      return true;
    }
    case FieldKind::Template:
    case FieldKind::Sprite:
    case FieldKind::Clip: {
      std::string path;
      // The kind is passed along so that the source can judge a path by what it is meant to be;
      // after that the three cases differ only in the wrapper.
      if (!checkResourcePath(kind, j, ptr, path)) return false;
      if (kind == FieldKind::Template) out = TemplateRef{std::move(path)};
      if (kind == FieldKind::Sprite) out = SpriteRef{std::move(path)};
      if (kind == FieldKind::Clip) out = ClipRef{std::move(path)};
      return true;
    }
    case FieldKind::Record: {
      const TypeInfo* r = reg_.find(target);
      if (!r || !r->isRecord) {
        fail(ptr, "field's record type is not registered");
        return false;
      }
      if (!j.is_object()) return mismatch("record " + r->name);
      // Holds the fields the JSON names and no others, as two parallel lists in document order.
      RecordValue rec;
      bool ok = true;
      for (auto& [key, v] : j.items()) {
        const Where p(ptr, key);
        const FieldInfo* f = reg_.findField(*r, key);
        if (!f) {
          fail(p, "unknown field '" + std::string(key) + "' of " + r->name);
          ok = false;
          continue;
        }
        Value fv;
        // Back through convert, not convertScalar, so a record's field may itself be a list, an
        // event or another record.
        if (!convert(v, f->type, p, fv)) {
          ok = false;
          continue;
        }
        rec.names.emplace_back(key);
        rec.values.push_back(std::move(fv));
      }
      out = Value(std::move(rec));
      return ok;
    }
    case FieldKind::Event:
    case FieldKind::EventFloat:
    case FieldKind::List: break;  // handled by convert()
  }
  // Only kinds that a scalar cannot have get here, such as a list used as the element of a list.
  fail(ptr, "unsupported field kind");
  return false;
}

// [bound call...]; see the format in TemplateLoader.h.
bool Builder::convertCalls(const json& j, bool floatEvent, const Where& ptr, Value& out) {
  if (!j.is_array()) {
    fail(ptr, std::string("expected ") + (floatEvent ? "float event" : "event") + " (a list of bound calls), got " +
                  jsonKind(j));
    return false;
  }
  std::vector<BoundCall> calls;
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    BoundCall call;
    // A bad call is left out and the rest are still checked. The shortened list is of no use to
    // the caller, as false is returned with it.
    if (convertCall(j[i], floatEvent, Where(ptr, i), call))
      calls.push_back(std::move(call));
    else
      ok = false;
  }
  out = Value(std::move(calls));
  return ok;
}

// Works in two stages. The shape of the entry is checked in full, with all its problems reported;
// the lookups after that build on one another and stop at the first failure.
bool Builder::convertCall(const json& c, bool floatEvent, const Where& p, BoundCall& call) {
  if (!c.is_object()) {
    fail(p, "expected a bound call {target, type, method, arg}, got " + jsonKind(c));
    return false;
  }
  bool good = true;
  static constexpr const char* kKeys[] = {"target", "find", "targetTag", "type", "index", "method", "arg"};
  for (auto& [key, v] : c.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
      fail(Where(p, key), "unknown bound call key '" + std::string(key) + "'");
      good = false;
    }
  const char* targetKey = nullptr;  // which of the three ways to name the target
  // Exactly one of the three keys may be present; a second one is reported together with the
  // first.
  for (const char* key : {"target", "find", "targetTag"})
    if (c.contains(key)) {
      if (targetKey) {
        fail(p, std::string("a bound call names its target once: '") + targetKey + "' or '" + std::string(key) + "'");
        good = false;
      }
      targetKey = key;
    }
  if (!targetKey) {
    fail(p, "bound call needs 'target' (a path), 'find' (a component type) or 'targetTag'");
    good = false;
  }
  const bool typeOptional = targetKey && std::string_view(targetKey) == "find";  // defaults to the found type
  // Covers missing and wrongly typed keys in one go. An absent target key is not reported here,
  // since the check above has done so.
  for (const char* key : {"target", "find", "targetTag", "type", "method"})
    if (!c.contains(key)) {
      if (std::string_view(key) == "type" && !typeOptional) {
        fail(p, "bound call needs 'type'");
        good = false;
      } else if (std::string_view(key) == "method") {
        fail(p, "bound call needs 'method'");
        good = false;
      }
    } else if (!c[key].is_string()) {
      fail(Where(p, key), "expected string, got " + jsonKind(c[key]));
      good = false;
    }
  // From here on targetKey is set, "method" is present, and the five keys checked above are
  // strings wherever they occur.
  if (!good) return false;

  const std::string where = c[targetKey].get<std::string>();
  // Only with "find" may the type be left out, and then the component that is found is also the
  // one that is called. Giving both lets the call go to another type than the one searched for.
  call.type = c.contains("type") ? c["type"].get<std::string>() : where;
  call.method = c["method"].get<std::string>();
  // Besides component types this accepts the object type itself, for calls on the object and not
  // on one of its components.
  const TypeInfo* t = reg_.findCallTarget(call.type);
  if (!t) {
    // Points at the key the name came from, which is "find" when no type was given.
    fail(Where(p, c.contains("type") ? "type" : "find"), "unknown component type '" + call.type + "'");
    return false;
  }
  const MethodInfo* m = reg_.findMethod(*t, call.method);
  if (!m) {
    fail(Where(p, "method"), "unknown method '" + call.method + "' of " + call.type);
    return false;
  }
  const bool onObject = t == &reg_.objectType();
  if (auto index = c.find("index"); index) {
    // An object has no numbered instances to choose from, so an index would mean nothing.
    if (onObject) {
      fail(Where(p, "index"), std::string("calls on ") + kObjectTypeName + " take no 'index'");
      return false;
    }
    if (!index->is_number_integer() || index->get<int64_t>() < 0 || index->get<int64_t>() > 1000) {
      fail(Where(p, "index"), "expected a component index 0..1000, got " + jsonKind(*index) +
                                  (index->is_number_integer() ? " " + std::to_string(index->get<int64_t>()) : ""));
      return false;
    }
    // Fits an int because the range was checked just above.
    call.index = static_cast<int>(index->get<int64_t>());
  }

  if (std::string_view(targetKey) == "target") {
    SceneObject* target = resolve(c["target"], Where(p, "target"));
    if (!target) return false;
    // Checks now that the component, down to its index, is there, so a broken binding stops the
    // load and not the first raise of the event.
    if (!onObject && !reg_.findComponent(*target, call.type, call.index)) {
      fail(Where(p, "target"), "dangling reference: no " + call.type +
                                   (call.index ? " #" + std::to_string(call.index) : std::string()) + " on '" + where +
                                   "'");
      return false;
    }
    call.target = target;
  } else {
    // Found when raised, in the world of the object whose event this is.
    call.by = std::string_view(targetKey) == "find" ? CallTarget::Type : CallTarget::Tag;
    call.lookup = where;
    call.target = owner_;
    if (call.by == CallTarget::Type) {
      const TypeInfo* found = reg_.findCallTarget(where);
      // The search runs over components, so the object type, though callable, cannot be what is
      // searched for.
      if (!found || found == &reg_.objectType()) {
        fail(Where(p, "find"), "unknown component type '" + where + "'");
        return false;
      }
    } else if (where.empty()) {
      fail(Where(p, "targetTag"), "expected a tag, got an empty string");
      return false;
    }
  }

  auto arg = c.find("arg");
  const Where ap(p, "arg");
  if (!arg) {
    // On a float event, a method that takes a float may leave out "arg" and is not an error. Any
    // other method with a parameter needs a fixed value here.
    bool dynamic = floatEvent && m->arg == ArgKind::Float;
    if (m->arg != ArgKind::None && !dynamic) {
      fail(p, call.type + "." + call.method + " takes " + toString(m->arg) + ": give 'arg'");
      return false;
    }
    return true;
  }
  // An argument that would be ignored is refused, as it points to a mistake in the method's name
  // or in the data.
  if (m->arg == ArgKind::None) {
    fail(ap, call.type + "." + call.method + " takes no argument");
    return false;
  }
  // Enum methods take the value's name; the ints older data gives them still pass when valid.
  FieldKind kind = m->arg == ArgKind::Enum && arg->is_number_integer() ? FieldKind::Int : fieldKindOf(m->arg);
  Value v;
  if (!convertScalar(*arg, kind, m->argType, ap, v)) return false;
  std::string err;
  // The registry has the last word on the converted argument; what it hands back is stored, not
  // the value from the file.
  std::optional<CallArg> accepted = reg_.acceptArg(*m, callArgFromValue(m->arg, v), &err);
  if (!accepted) {
    fail(ap, call.type + "." + call.method + " " + err);
    return false;
  }
  call.arg = std::move(*accepted);
  return true;
}

// Deeper nesting is no authored template, and the builder recurses with the nesting.
constexpr int kMaxDepth = 128;

// True when brackets outside strings nest deeper than kMaxDepth. A plain count before the parse:
// the parser's own per-event callback would rescan each closing container's parent, which makes
// wide files quadratic. Unbalanced text is left to the parser to report.
bool nestsTooDeep(std::string_view text) {
  // The opening bracket that takes the count to 129 ends the scan; 128 levels pass. Brackets
  // inside strings are skipped, so "[[[" as a value counts for nothing.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\')
        ++i;  // the escaped character cannot end the string
      else if (ch == '"')
        inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > kMaxDepth) return true;
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      // Guarded by depth > 0, so stray closing brackets cannot push the count below zero and hide
      // real nesting that follows.
      --depth;
    }
  }
  return false;
}

// The quick reader answers for well-formed documents; the rest are parsed again by nlohmann,
// which gives the messages. `checkFloats` tells whether a float may be beyond float range.
bool parseDocument(std::string_view text, const LoadSource& src, std::vector<std::string>& errors, JsonDocument& doc,
                   bool& checkFloats) {
  const auto tooDeep = [&] {
    errors.push_back(src.file + ": malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return false;
  };
  const JsonDocument::Result quick = doc.parse(text, kMaxDepth);
  if (quick.status == JsonDocument::Status::Done) {
    // The quick reader has noted whether a number went beyond float range, which spares most
    // documents a second walk.
    checkFloats = quick.beyondFloat;
    return true;
  }
  if (quick.status == JsonDocument::Status::TooDeep) return tooDeep();
  // After the fallback nothing is known about the numbers, so the range check has to run.
  checkFloats = true;
  if (nestsTooDeep(text)) return tooDeep();
  try {
    // Brought into the same JsonDocument, so the builder sees one kind of tree whichever parser
    // read the text.
    doc.assign(nlohmann::json::parse(text.begin(), text.end()));
  } catch (const nlohmann::json::exception& e) {  // parse errors and number overflows alike
    std::string what = e.what();
    // Cuts the library's tag off the front: "[json.exception.parse_error.101] parse error at ..."
    // keeps what follows "] ". A message of another form is passed on whole.
    if (auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
      what = what.substr(close + 2);
    errors.push_back(src.file + ": malformed JSON: " + what);
    return false;
  }
  return true;
}

// Every number a field reads is a float at most; one beyond float range would become infinity.
bool beyondFloat(const json& j) {
  // Integers need no check: the largest 64-bit one is about 1.8e19, far below the float limit of
  // about 3.4e38.
  if (!j.is_number_float()) return false;
  double d = j.get<double>();
  // Compared as a double, before any narrowing: 1e39 is an ordinary double but would turn into
  // infinity as a float.
  return !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max();
}

// Just a yes or no, stopping at the first hit, so a document with no such number costs one walk
// and no strings.
bool anyBeyondFloat(const json& j) {
  for (auto& v : j.elements())
    if (anyBeyondFloat(v)) return true;
  for (auto& m : j.items())
    if (anyBeyondFloat(m.value)) return true;
  return beyondFloat(j);
}

// Visits the whole document instead of stopping, so each number out of range is reported with its
// own pointer.
void findFloatOverflows(const json& j, const Where& ptr, const LoadSource& src, std::vector<std::string>& errors) {
  if (beyondFloat(j)) {
    const std::string at = ptr.str();
    errors.push_back(src.file + ": " + (at.empty() ? "/" : at) + ": number " + j.dumpNumber() +
                     " is beyond float range");
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) findFloatOverflows(j[i], Where(ptr, i), src, errors);
  } else if (j.is_object()) {
    for (auto& [key, v] : j.items()) findFloatOverflows(v, Where(ptr, key), src, errors);
  }
}

// The pointers are spelled out only when there is something to report.
bool inFloatRange(const json& doc, const LoadSource& src, std::vector<std::string>& errors) {
  if (!anyBeyondFloat(doc)) return true;
  const size_t before = errors.size();
  findFloatOverflows(doc, Where(), src, errors);
  return errors.size() == before;
}

// A document to build from: well-formed, and no float in it beyond float range.
bool readDocument(std::string_view text, const LoadSource& src, std::vector<std::string>& errors, JsonDocument& doc) {
  bool checkFloats = true;
  // The order of the operands matters: parseDocument fills in doc and checkFloats, and the rest
  // reads them only if it succeeded.
  return parseDocument(text, src, errors, doc, checkFloats) && (!checkFloats || inFloatRange(doc.root(), src, errors));
}

}  // namespace

// Null on any problem, with the reasons added to `errors`; a tree that is returned has all its
// fields set and its references resolved.
std::unique_ptr<SceneObject> TemplateLoader::loadTemplate(std::string_view text, const LoadSource& src,
                                                          std::string_view rootName, std::vector<std::string>& errors) {
  // Must outlive the builder's work, because the pending components point into it until
  // applyFields is done.
  JsonDocument parsed;
  if (!readDocument(text, src, errors, parsed)) return nullptr;
  const json& doc = parsed.root();
  Builder b(src, errors, false);
  auto root = b.buildObject(doc, Where());
  if (root && root->name() != rootName)
    b.fail("/name", "the root object is named '" + root->name() + "'; a template's root bears the file's base name '" +
                        std::string(rootName) + "'");
  // Stops before the second pass, since references into a tree with missing parts would add
  // misleading "dangling" messages.
  if (b.errorCount() > 0 || !root) return nullptr;
  b.setRoots({root.get()});
  b.applyFields();
  if (b.errorCount() > 0) return nullptr;
  return root;
}

// An empty result may be a failure or a scene without roots; `errors` tells which. Paths are added
// to `templates` as they are checked, even if a later step fails, so the caller must look at the
// errors before using them.
std::vector<std::unique_ptr<SceneObject>> TemplateLoader::loadScene(std::string_view text, const LoadSource& src,
                                                                    std::vector<std::string>& errors,
                                                                    std::vector<std::string>* templates) {
  std::vector<std::unique_ptr<SceneObject>> roots;
  JsonDocument parsed;
  if (!readDocument(text, src, errors, parsed)) return roots;
  const json& doc = parsed.root();
  Builder b(src, errors, true);
  if (!doc.is_object()) {
    b.fail("", "expected a scene object {\"roots\": [...]}, got " + jsonKind(doc));
    return roots;
  }
  for (auto& [key, v] : doc.items())
    if (key != "roots" && key != "templates")
      b.fail("/" + jsonPointerToken(key), "unknown scene key '" + std::string(key) + "'");
  // Optional, unlike "roots". The templates are checked here but not loaded: the caller does that,
  // so their objects are no part of this tree and paths in the scene cannot name them.
  if (auto t = doc.find("templates"); t) {
    if (!t->is_array())
      b.fail("/templates", "expected a list of template paths, got " + jsonKind(*t));
    else
      for (size_t i = 0; i < t->size(); ++i) {
        const std::string where = "/templates/" + std::to_string(i);
        if (!(*t)[i].is_string()) {
          b.fail(where, "expected a template path, got " + jsonKind((*t)[i]));
          continue;
        }
        const std::string path = (*t)[i].get<std::string>();
        std::string problem = isSafeResourcePath(path) ? "" : "unsafe resource path '" + path + "'";
        // Asked only when the path is well formed, so at most one message is given per entry.
        if (problem.empty() && src.checkPath) problem = src.checkPath(FieldKind::Template, path);
        if (!problem.empty())
          b.fail(where, problem);
        else if (templates)
          templates->push_back(path);
      }
  }
  auto list = doc.find("roots");
  if (!list || !list->is_array()) {
    b.fail("/roots", !list ? "missing 'roots'" : "expected a list, got " + jsonKind(*list));
    return roots;
  }
  // The chain of temporaries lives until buildObject returns, which is long enough, as pending
  // components keep their pointers as strings.
  for (size_t i = 0; i < list->size(); ++i)
    if (auto r = b.buildObject((*list)[i], Where(Where(Where(), "roots"), i))) roots.push_back(std::move(r));
  // Returning an empty list destroys the roots built so far, so no half-built scene gets out.
  if (b.errorCount() > 0) return {};
  // Plain pointers are enough: the vector goes on owning the objects, and they stay at the same
  // address even when their unique_ptrs are moved.
  std::vector<SceneObject*> raw;
  for (auto& r : roots) raw.push_back(r.get());
  b.setRoots(std::move(raw));
  b.applyFields();
  if (b.errorCount() > 0) return {};
  return roots;
}

}  // namespace engine
