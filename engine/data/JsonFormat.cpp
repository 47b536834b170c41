/*
 * Lays JSON out as text in one fixed style, and swaps two kinds of value between a short and a
 * long form. For the text, a recursive writer asks at each array or object whether it may stay on
 * one line, and otherwise gives each member its own line. For the forms, one walk finds rects and
 * sprite lists and hands each to a callback that replaces it in place, so shortening and expanding
 * reach the same places. The halves are separate: shorthands appear in the text only if the caller
 * applied them to the value first.
 */
#include "engine/data/JsonFormat.h"

#include <functional>

#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

constexpr size_t kLineWidth = 100;
constexpr int kMinRun = 2;  // a run of this many equal frames becomes a held frame

bool isScalar(const OrderedJson& j) { return !j.is_array() && !j.is_object(); }

// True for an empty array too, so an empty array inside an object counts as an array of numbers
// and prints as [].
bool allOf(const OrderedJson& a, bool (*pred)(const OrderedJson&)) {
  for (auto& x : a)
    if (!pred(x)) return false;
  return true;
}

// One-line text of a value, or "" when it may not go on one line.
std::string oneLine(const OrderedJson& j) {
  if (isScalar(j)) return j.dump();
  if (j.empty()) return j.is_array() ? "[]" : "{}";
  std::string s;
  if (j.is_array()) {
    bool numbers = allOf(j, [](const OrderedJson& x) { return x.is_number(); });
    bool strings = allOf(j, [](const OrderedJson& x) { return x.is_string(); });
    // A mixed array, or one holding objects or arrays, is refused here and goes one element a
    // line.
    if (!numbers && !strings) return "";
    s = "[";
    for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + j[i].dump();
    return s + "]";
  }
  // Objects: only flat ones (scalars and arrays of numbers) with a few members.
  if (j.size() > 4) return "";
  s = "{";
  bool first = true;
  for (auto& [k, v] : j.items()) {
    // Whatever passes this test is a scalar, an array of numbers or an empty array, so the
    // recursive call below never returns the "" that means refusal.
    if (v.is_object() || (v.is_array() && !allOf(v, [](const OrderedJson& x) { return x.is_number(); }))) return "";
    s += (first ? "" : ", ") + OrderedJson(k).dump() + ": " + oneLine(v);
    first = false;
  }
  return s + "}";
}

// `indent` is the depth in spaces of the line the value starts on; `prefix` is the width of the
// key already written there. The caller has written both, so they only count towards the line
// width.
void write(const OrderedJson& j, size_t indent, size_t prefix, std::string& out) {
  if (isScalar(j)) {
    out += j.dump();
    return;
  }
  std::string one = oneLine(j);
  bool numbers = j.is_array() && allOf(j, [](const OrderedJson& x) { return x.is_number(); });
  // The extra 1 leaves room for a comma. At indent 4 after "rect": (8 characters with its space),
  // up to 87 characters fit: 4 + 8 + 87 + 1 = 100. Number arrays skip the limit.
  if (!one.empty() && (numbers || indent + prefix + one.size() + 1 <= kLineWidth)) {
    out += one;
    return;
  }
  std::string pad(indent + 2, ' ');
  bool array = j.is_array();
  out += array ? "[\n" : "{\n";
  size_t i = 0;
  for (auto& [k, v] : j.items()) {
    out += pad;
    size_t keyLen = 0;
    if (!array) {
      std::string key = OrderedJson(k).dump() + ": ";
      out += key;
      keyLen = key.size();
    }
    write(v, indent + 2, keyLen, out);
    out += ++i < j.size() ? ",\n" : "\n";
  }
  out += std::string(indent, ' ') + (array ? "]" : "}");
}

const OrderedJson& stretchRect() {
  static const OrderedJson r = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
  return r;
}

// Needs exactly these three members, in any order; one more keeps the rect in full, since the
// shorthand would lose it. Numbers compare by value, so 0.0 matches 0 and expands back as 0.
bool isStretch(const OrderedJson& rect) {
  if (!rect.is_object() || rect.size() != 3) return false;
  for (auto& [k, v] : stretchRect().items())
    if (!rect.contains(k) || rect[k] != v) return false;
  return true;
}

// Visits every sprite-list value of a component (or record) entry, through nested records.
using ListFn = std::function<void(OrderedJson& list)>;

void visitFields(OrderedJson& entry, const TypeInfo& type, const ListFn& fn);

void visitValue(OrderedJson& v, const TypeDesc& d, const ListFn& fn) {
  const TypeRegistry& reg = types();
  if (d.kind == FieldKind::List && d.element == FieldKind::Sprite && v.is_array()) {
    fn(v);
  } else if (d.scalar() == FieldKind::Record) {
    const TypeInfo* rec = reg.find(d.target);
    if (!rec) return;
    if (d.kind == FieldKind::List && v.is_array()) {
      for (auto& item : v)
        if (item.is_object()) visitFields(item, *rec, fn);
    } else if (v.is_object()) {
      visitFields(v, *rec, fn);
    }
  }
}

void visitFields(OrderedJson& entry, const TypeInfo& type, const ListFn& fn) {
  for (auto& [key, v] : entry.items()) {
    // Keys the registry does not know for this type are passed over, leaving their values
    // unchanged.
    const FieldInfo* f = types().findField(type, key);
    if (f) visitValue(v, f->type, fn);
  }
}

void visitObject(OrderedJson& obj, const std::function<void(OrderedJson& rect)>& rectFn, const ListFn& listFn) {
  if (!obj.is_object()) return;
  if (obj.contains("rect")) rectFn(obj["rect"]);
  if (auto c = obj.find("components"); c != obj.end() && c->is_array())
    for (auto& entry : *c) {
      // Without a type name the registry knows, nothing tells which fields are sprite lists, so
      // the entry is left as it is.
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) continue;
      if (const TypeInfo* t = types().find(entry["type"].get<std::string>())) visitFields(entry, *t, listFn);
    }
  if (auto ch = obj.find("children"); ch != obj.end() && ch->is_array())
    for (auto& child : *ch) visitObject(child, rectFn, listFn);
}

void visitFile(OrderedJson& file, ResourceFileKind kind, const std::function<void(OrderedJson&)>& rectFn,
               const ListFn& listFn) {
  if (kind == ResourceFileKind::Template) {
    visitObject(file, rectFn, listFn);
  } else if (kind == ResourceFileKind::Scene) {
    if (auto r = file.find("roots"); r != file.end() && r->is_array())
      for (auto& root : *r) visitObject(root, rectFn, listFn);
  }
}

}  // namespace

std::string canonicalJson(const OrderedJson& j) {
  std::string out;
  write(j, 0, 0, out);
  return out + "\n";
}

ResourceFileKind resourceFileKind(const std::string& path) {
  auto ends = [&](const std::string& s) {
    // The size test comes first because the subtraction would wrap for a path shorter than the
    // suffix.
    return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
  };
  if (!ends(".json") || ends(".frames.json")) return ResourceFileKind::Other;
  if (path.rfind("scenes/", 0) == 0)
    return ends("scenes/scenes.json") ? ResourceFileKind::Other : ResourceFileKind::Scene;
  // Files at the root are the program's settings and tables, each read by its own code.
  if (path.rfind("audio/", 0) == 0 || path.rfind("art/", 0) == 0 || path.find('/') == std::string::npos)
    return ResourceFileKind::Other;
  return ResourceFileKind::Template;
}

void useShorthands(OrderedJson& file, ResourceFileKind kind) {
  visitFile(
      file, kind,
      [](OrderedJson& rect) {
        if (isStretch(rect)) rect = "stretch";
      },
      [](OrderedJson& list) {
        OrderedJson out = OrderedJson::array();
        // Each pass takes one run: "a", "a", "a", "b" gives n = 3 and a held "a", then n = 1 and a
        // plain "b". Only strings start a run, so entries already held are copied unchanged.
        for (size_t i = 0; i < list.size();) {
          size_t n = 1;
          while (list[i].is_string() && i + n < list.size() && list[i + n] == list[i]) ++n;
          if (n >= kMinRun)
            out.push_back({{"sprite", list[i]}, {"hold", n}});
          else
            out.push_back(list[i]);
          i += n;
        }
        list = std::move(out);
      });
}

void expandShorthands(OrderedJson& file, ResourceFileKind kind) {
  visitFile(
      file, kind,
      [](OrderedJson& rect) {
        if (rect == "stretch") rect = stretchRect();
      },
      [](OrderedJson& list) {
        OrderedJson out = OrderedJson::array();
        for (auto& item : list) {
          // Entries without an integer hold are copied as they are. A hold of 3 adds the sprite
          // three times; 0 or less adds nothing.
          if (item.is_object() && item.contains("sprite") && item.contains("hold") && item["hold"].is_number_integer())
            for (int k = 0; k < item["hold"].get<int>(); ++k) out.push_back(item["sprite"]);
          else
            out.push_back(item);
        }
        list = std::move(out);
      });
}

}  // namespace engine
