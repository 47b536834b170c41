// The canonical file form and its shorthands change nothing a level builds: every shipped
// template and scene, loaded in its long form (shorthands written out) and in its short form
// (shorthands used), gives the same object tree field by field. And the shorthands read as written.
#include <filesystem>
#include <sstream>

#include "GameFixture.h"
#include "engine/data/JsonFormat.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;
using engine::OrderedJson;

// Names an object by its path rather than its address, so references in two separately built trees
// compare equal when they point to the same place. A null reference prints "(none)".
std::string pathOf(const engine::SceneObject* o) { return o ? o->path() : "(none)"; }

std::string text(const engine::Value& v);

// Flattens one bound call into text, with the target given by path. The number after "arg#" is the
// index of the alternative the argument's variant holds, not the argument's value.
std::string callText(const engine::BoundCall& c) {
  std::ostringstream s;
  s << pathOf(c.target.get()) << " " << c.type << "." << c.method << " arg#" << c.arg.index() << " i" << c.index
    << " by" << static_cast<int>(c.by) << " " << c.lookup;
  return s.str();
}

// Turns a field value of any kind into comparable text, choosing the branch at compile time from
// the variant's alternative. Lists and records call back into this function for their elements, so
// nesting of any depth is written out.
std::string text(const engine::Value& v) {
  std::ostringstream s;
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::monostate>)
          s << "-";
        else if constexpr (std::is_same_v<X, bool> || std::is_same_v<X, int> || std::is_same_v<X, float> ||
                           std::is_same_v<X, std::string>)
          s << x;
        else if constexpr (std::is_same_v<X, engine::Vec2>)
          s << x.x << "," << x.y;
        else if constexpr (std::is_same_v<X, engine::Vec3>)
          s << x.x << "," << x.y << "," << x.z;
        else if constexpr (std::is_same_v<X, engine::Color>)
          s << x.r << "," << x.g << "," << x.b << "," << x.a;
        else if constexpr (std::is_same_v<X, engine::Ref<engine::SceneObject>>)
          s << pathOf(x.get());
        else if constexpr (std::is_same_v<X, engine::Ref<engine::Component>>)
          s << (x ? pathOf(&x->object()) : "(none)");
        else if constexpr (std::is_same_v<X, engine::TemplateRef> || std::is_same_v<X, engine::SpriteRef> ||
                           std::is_same_v<X, engine::ClipRef>)
          s << x.path;
        else if constexpr (std::is_same_v<X, engine::ValueList>) {
          s << "[";
          // Each element ends with a semicolon, the last one too, so a list of two sprites reads
          // "[art/a;art/b;]". The shorthand test below searches for such a run.
          for (auto& e : x) s << text(e) << ";";
          s << "]";
        } else if constexpr (std::is_same_v<X, engine::RecordValue>) {
          s << "{";
          // Names and values are parallel arrays, written in stored order, so two records with the
          // same fields in a different order give different text.
          for (size_t i = 0; i < x.names.size(); ++i) s << x.names[i] << "=" << text(x.values[i]) << ";";
          s << "}";
        } else {
          // What remains is a sequence of bound calls. An alternative added to the variant without
          // a branch above lands here and fails to compile unless its elements convert to a bound
          // call.
          for (auto& c : x) s << callText(c) << ";";
        }
      },
      v.v);
  return s.str();
}

// Everything the loader set on a tree, one line an object and one a field.
void dump(const engine::SceneObject& o, std::ostream& out) {
  const engine::Transform& t = o.transform();
  // Only the z of the position and of the rotation and the x of the scale are written, beside the
  // full rect values.
  out << o.path() << " tag=" << o.tag() << " active=" << o.activeSelf() << " rect=" << t.isRect << " " << t.anchorMin.x
      << "," << t.anchorMin.y << " " << t.anchorMax.x << "," << t.anchorMax.y << " " << t.pivot.x << "," << t.pivot.y
      << " " << t.anchoredPosition.x << "," << t.anchoredPosition.y << " " << t.sizeDelta.x << "," << t.sizeDelta.y
      << " " << t.position.z << " " << t.eulerAngles.z << " " << t.scale.x << "\n";
  auto& reg = engine::types();
  for (auto& c : o.components()) {
    const engine::TypeInfo* type = reg.typeOf(*c);
    out << "  " << (type ? type->name : "?") << "\n";
    // Fields are looked up through the type, so a component the registry doesn't know is written
    // as "?" without any.
    if (!type) continue;
    reg.forEachField(*type, [&](const engine::FieldInfo& f, const engine::TypeInfo&) {
      // A field for which the registry returns no value is left out instead of being written
      // empty.
      if (auto v = reg.getField(*c, f.name)) out << "    " << f.name << "=" << text(*v) << "\n";
    });
  }
  // Goes depth first in child order, so a change in the order of siblings also shows as a
  // difference.
  for (auto& child : o.children()) dump(*child, out);
}

// Gives the tests a template build that runs from JSON to dumped text, so comparing two forms of a
// file comes down to comparing two strings.
class LevelFormat : public GameTest {
 protected:
  // The tree a template's text builds, dumped; "" with the errors reported when it fails.
  std::string build(const std::string& path, const OrderedJson& j, const std::string& root) {
    // Finding the source and loading the template add to the same list, so errors from both steps
    // are reported below.
    std::vector<std::string> errors;
    engine::LoadSource src = h().resources().loadSource(path, errors);
    auto obj = engine::TemplateLoader::loadTemplate(j.dump(), src, root, errors);
    // Records a failure without leaving the function, so errors count against the test even when
    // an object was built.
    for (auto& e : errors) ADD_FAILURE() << e;
    if (!obj) return "";
    std::ostringstream s;
    dump(*obj, s);
    return s.str();
  }
};

TEST_F(LevelFormat, EveryShippedTemplateBuildsTheSameTreeInItsLongAndShortForm) {
  fs::path root = h().resources().root();
  int compared = 0;
  for (auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::string rel = fs::relative(e.path(), root).generic_string();
    // The kind is judged from the path relative to the resource root. Files of other kinds are
    // skipped and not counted.
    if (engine::resourceFileKind(rel) != engine::ResourceFileKind::Template) continue;
    // The reader takes name and extension apart, so the five characters of ".json" are cut:
    // "Levels/Level1.json" is read as "Levels/Level1".
    auto text = h().resources().readText(rel.substr(0, rel.size() - 5), ".json", nullptr);
    ASSERT_TRUE(text) << rel;
    // Both forms start from one parse of the shipped text, and each is then rewritten in place, so
    // it doesn't matter which form the file itself uses.
    OrderedJson longForm = OrderedJson::parse(*text), shortForm = longForm;
    engine::expandShorthands(longForm, engine::ResourceFileKind::Template);
    engine::useShorthands(shortForm, engine::ResourceFileKind::Template);
    // The canonical text reads back as the same JSON.
    EXPECT_EQ(OrderedJson::parse(engine::canonicalJson(shortForm)), shortForm) << rel;
    std::string name = e.path().stem().string();
    std::string a = build(rel, longForm, name), b = build(rel, shortForm, name);
    // A failed build gives "", and two failed builds would compare equal, so the dump must first
    // be shown to hold something.
    EXPECT_FALSE(a.empty()) << rel;
    EXPECT_EQ(a, b) << rel;
    ++compared;
  }
  // Keeps the test from passing on an empty walk: at least 12 templates must have been compared.
  EXPECT_GT(compared, 11);  // every level at least
}

TEST_F(LevelFormat, ShorthandsReadAsWrittenAndBadOnesNameTheirPath) {
  auto load = [&](const char* json, std::vector<std::string>& errors) {
    // The texts here are inline, so the source carries just a file name and no resource is looked
    // up for it.
    engine::LoadSource src;
    src.file = "T.json";
    return engine::TemplateLoader::loadTemplate(json, src, "T", errors);
  };
  std::vector<std::string> errors;
  auto t = load(R"({"name": "T", "rect": "stretch", "components": [{"type": "SpriteAnimation", "sequences": [
      {"name": "a", "frames": ["art/a", {"sprite": "art/b", "hold": 3}, "art/c"]}]}]})",
                errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(t->transform().anchorMax.x, 1.0f);
  EXPECT_EQ(t->transform().sizeDelta.x, 0.0f);
  auto frames = engine::types().getField(*t->components().front(), "sequences");
  ASSERT_TRUE(frames);
  // The frame held 3 times is written out as three entries, so a, b with hold 3, c becomes five:
  // a, b, b, b, c.
  EXPECT_NE(text(*frames).find("art/a;art/b;art/b;art/b;art/c;"), std::string::npos) << text(*frames);

  // Each row pairs a template that must be refused with the end of the JSON path its error must
  // name: an unknown rect word, a hold of 0, and an unknown key in a frame.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"name": "T", "rect": "fill"})", "/rect"},
      {R"({"name": "T", "components": [{"type": "SpriteAnimation", "sequences": [
          {"name": "a", "frames": [{"sprite": "art/b", "hold": 0}]}]}]})",
       "/frames/0/hold"},
      {R"({"name": "T", "components": [{"type": "SpriteAnimation", "sequences": [
          {"name": "a", "frames": [{"sprite": "art/b", "hold": 2, "speed": 1}]}]}]})",
       "/frames/0/speed"},
  };
  for (auto& [json, where] : bad) {
    // The list is shared by all rows, and the first entry is the one checked, so an error left
    // from the row before would be read instead.
    errors.clear();
    EXPECT_FALSE(load(json, errors)) << json;
    ASSERT_FALSE(errors.empty()) << json;
    EXPECT_NE(errors[0].find(where), std::string::npos) << errors[0];
  }
}

}  // namespace
