// Template loading and validation, instantiation as deep copies, resources parsed once and
// released, bound events inside the error boundary.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Instantiate.h"
#include "engine/data/TemplateLoader.h"
#include "engine/testing/Harness.h"
#include "tests/data/Probe.h"

using namespace engine;
using probe::Probe;
namespace et = engine::testing;

namespace {

// Runs JSON text and fixture files through the template loader and checks both the errors and the
// objects that come out. TemplateTest feeds text straight to the loader through load(), with
// withProbe() wrapping the fields under test in a small valid tree. ResourcesTest, further down,
// adds a harness over the fixture folder and covers copying, caching and validation. The Probe
// component carries a field of each kind tried here, so it has to be registered before a template
// naming it is parsed; SetUp does that for both fixtures.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { probe::registerProbe(); }
};

// Parses text as if it came from fx/Root.json; the text is passed in directly, and the path serves
// as the prefix of the messages. "Root" is the base name the root object must bear, so a case
// whose JSON names its root otherwise fails on that alone. The result is null on failure, with the
// reasons in errors.
std::unique_ptr<SceneObject> load(const std::string& text, std::vector<std::string>& errors) {
  LoadSource src{"fx/Root.json", {}};
  return TemplateLoader::loadTemplate(text, src, "Root", errors);
}

// One object "Root" with child "Body", whose first component is the given Probe body.
std::string withProbe(const std::string& fields) {
  // The fields land directly behind "type": "Probe", so a non-empty argument must begin with a
  // comma: `, "count": 4` gives {"type": "Probe", "count": 4}. The probe is component 0 of the
  // root, which is why the expected paths begin with /components/0. "Body" has no Probe, so it
  // serves as a valid object target and as a failing component target.
  return R"({"name": "Root", "components": [{"type": "Probe")" + fields + R"(}], "children": [{"name": "Body"}]})";
}

struct BadCase {
  const char* what;
  std::string json;
  const char* message;  // the first error, after "fx/Root.json: "
};

TEST_F(TemplateTest, EachKindOfErrorNamesFilePathAndReason) {
  // Paths are JSON pointers, in which '~' is written ~0 and '/' is written ~1, so the key a/b~c
  // appears as a~1b~0c. The numbers sit just past their limits: 1e400 overflows a double, 1e39
  // fits a double but not a float (about 3.4e38), and 18446744073709551616 is 2^64, one above the
  // largest unsigned 64-bit value. The first text is 16 characters long, so its error falls on
  // column 17. Depth 128 gets through the nesting check and fails later, for not being an object,
  // while 129 fails the check itself.
  const std::vector<BadCase> cases = {
      {"malformed JSON", R"({"name": "Root",)", "malformed JSON: parse error at line 1, column 17"},
      {"number overflow", withProbe(R"(, "speed": 1e400)"), "malformed JSON: number overflow"},
      {"number beyond float range", withProbe(R"(, "speed": 1e39)"),
       "/components/0/speed: number 1e+39 is beyond float range"},
      {"vector element beyond float range", R"({"name": "Root", "rect": {"sizeDelta": [1, -3.5e38]}})",
       "/rect/sizeDelta/1: number -3.5e+38 is beyond float range"},
      {"nesting too deep", std::string(20000, '[') + std::string(20000, ']'),
       "malformed JSON: nested deeper than 128 levels"},
      {"one level too deep", std::string(129, '[') + std::string(129, ']'),
       "malformed JSON: nested deeper than 128 levels"},
      {"deepest allowed nesting", std::string(128, '[') + std::string(128, ']'), "/: expected an object, got list"},
      {"broken, then too deep", "[x" + std::string(200, '['), "malformed JSON: nested deeper than 128 levels"},
      {"an integer beyond 64 bits, a float as nlohmann reads it", withProbe(R"(, "count": 18446744073709551616)"),
       "/components/0/count: expected int, got float"},
      {"a key with '/' and '~' in its place", withProbe(R"(, "a/b~c": 1)"),
       "/components/0/a~1b~0c: unknown field 'a/b~c' of Probe"},
      // Brackets in strings (an escaped quote does not end one) are no nesting.
      {"brackets inside a string", withProbe(R"(, "label": "\"{)" + std::string(200, '[') + R"(", "count": "x")"),
       "/components/0/count: expected int, got string"},
      {"unknown component type", R"({"name": "Root", "components": [{"type": "Nope"}]})",
       "/components/0/type: unknown component type 'Nope'"},
      {"unknown field", withProbe(R"(, "cuont": 1)"), "/components/0/cuont: unknown field 'cuont' of Probe"},
      {"wrong value type", withProbe(R"(, "count": "three")"), "/components/0/count: expected int, got string"},
      {"float for int", withProbe(R"(, "count": 1.5)"), "/components/0/count: expected int, got float"},
      {"int out of range", withProbe(R"(, "count": 3000000000)"), "/components/0/count: int out of range"},
      {"wrong type in a list", withProbe(R"(, "points": [".", 4])"),
       "/components/0/points/1: expected an object path (string), got int"},
      {"wrong vector size", withProbe(R"(, "at": [1])"), "/components/0/at: expected Vec2 [x, y], got list of 1"},
      {"bad colour", withProbe(R"(, "tint": "#12345")"), "/components/0/tint: expected Color"},
      {"unknown enum name", withProbe(R"(, "mood": "Sad")"), "/components/0/mood: unknown Mood name 'Sad'"},
      {"unknown record field", withProbe(R"(, "tasks": [{"cnt": 1}])"),
       "/components/0/tasks/0/cnt: unknown field 'cnt' of Task"},
      {"dangling object reference", withProbe(R"(, "target": "Body/Nope")"),
       "/components/0/target: dangling reference: no object at path 'Body/Nope'"},
      {"dangling reference in a record", withProbe(R"(, "tasks": [{"point": "Ghost"}])"),
       "/components/0/tasks/0/point: dangling reference: no object at path 'Ghost'"},
      {"dangling component reference", withProbe(R"(, "peer": "Body")"),
       "/components/0/peer: dangling reference: no Probe on 'Body'"},
      {"unknown method", withProbe(R"(, "onClick": [{"target": ".", "type": "Probe", "method": "Fly"}])"),
       "/components/0/onClick/0/method: unknown method 'Fly' of Probe"},
      {"bound call on a missing component",
       withProbe(R"(, "onClick": [{"target": "Body", "type": "Probe", "method": "Hit"}])"),
       "/components/0/onClick/0/target: dangling reference: no Probe on 'Body'"},
      {"wrong argument type",
       withProbe(R"(, "onClick": [{"target": ".", "type": "Probe", "method": "Add", "arg": "x"}])"),
       "/components/0/onClick/0/arg: expected int, got string"},
      {"missing argument", withProbe(R"(, "onClick": [{"target": ".", "type": "Probe", "method": "Add"}])"),
       "/components/0/onClick/0: Probe.Add takes int: give 'arg'"},
      {"unsafe resource path", withProbe(R"(, "next": "../secret")"),
       "/components/0/next: bad resource path '../secret'"},
      {"unknown object key", R"({"name": "Root", "childs": []})", "/childs: unknown object key 'childs'"},
      {"child without a name", R"({"name": "Root", "children": [{"tag": "x"}]})",
       "/children/0/name: missing object name"},
      {"root not named after the file", R"({"name": "Other"})",
       "/name: the root object is named 'Other'; a template's root bears the file's base name 'Root'"},
  };
  for (const auto& c : cases) {
    // Puts the case's label into each failure message, since all cases share the same assertions.
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    EXPECT_EQ(load(c.json, errors), nullptr);
    // Stops here on an empty list, because the next check reads errors[0].
    ASSERT_FALSE(errors.empty());
    // rfind with start 0 can match only at the beginning, so this is a prefix test: the file name
    // and path must be exact, while a message may go on past the expected text, as with parser
    // details.
    EXPECT_EQ(errors[0].rfind(std::string("fx/Root.json: ") + c.message, 0), 0u) << errors[0];
  }
}

// Text the quick reader leaves to nlohmann (a byte order mark, a float that underflows) loads as
// nlohmann reads it.
TEST_F(TemplateTest, TextLeftToNlohmannLoadsAsItReadsIt) {
  std::vector<std::string> errors;
  auto root = load("\xEF\xBB\xBF" + withProbe(R"(, "count": 4, "speed": 1e-400, "label": "\u00e9")"), errors);
  ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);
  auto* p = root->getComponent<Probe>();
  EXPECT_EQ(p->count, 4);
  EXPECT_EQ(p->speed, 0.0f);
  EXPECT_EQ(p->label, "\xC3\xA9");
  EXPECT_NE(root->findChild("Body"), nullptr);
}

// Three unrelated faults in one component (a string for an int, a bool for a float, an unknown
// key) must give three errors, so loading may not stop at the first one.
TEST_F(TemplateTest, EveryProblemOfAFileIsReported) {
  std::vector<std::string> errors;
  EXPECT_EQ(load(withProbe(R"(, "count": "x", "speed": true, "nope": 1)"), errors), nullptr);
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(TemplateTest, ValidTemplateSetsEveryKindOfField) {
  std::vector<std::string> errors;
  // "speed" is given as an integer on purpose: a float field takes 2, whereas an int field refuses
  // 1.5 in the error cases above. References to "Body" resolve although the child comes after the
  // components in the text.
  auto root = load(withProbe(R"(, "count": 4, "speed": 2, "on": true, "label": "hi", "mood": "Angry",
      "at": [1, 2], "tint": "#ff000080", "target": "Body", "peer": ".", "icon": "Sprites/Heart",
      "points": ["Body", "."], "tasks": [{"count": 2, "point": "Body"}],
      "onValue": [{"target": ".", "type": "Probe", "method": "SetSpeed"}])"),
                   errors);
  ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);
  auto* p = root->getComponent<Probe>();
  SceneObject* body = root->findChild("Body");
  EXPECT_EQ(p->count, 4);
  EXPECT_FLOAT_EQ(p->speed, 2.0f);
  EXPECT_TRUE(p->on);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->mood, probe::Mood::Angry);
  EXPECT_FLOAT_EQ(p->at.y, 2.0f);
  // Eight hex digits carry alpha in the last pair: 80 is 128, so alpha is 128/255, about 0.5.
  EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(p->target.get(), body);
  // "." is the object holding the component, so a component reference to it finds the Probe on the
  // root, which is p itself.
  EXPECT_EQ(p->peer.get(), p);
  EXPECT_EQ(p->icon.path, "Sprites/Heart");
  EXPECT_EQ(p->points.size(), 2u);
  ASSERT_EQ(p->tasks.size(), 1u);
  EXPECT_EQ(p->tasks[0].point.get(), body);
  // A float event hands its value to a float method bound without a static argument.
  p->onValue.invoke(7.5f);
  EXPECT_FLOAT_EQ(p->speed, 7.5f);
}

TEST_F(TemplateTest, BoundCallsRunInOrderAndAFaultAbortsOnlyItsCall) {
  et::Harness h(et::HarnessOptions{.resources = probe::fixtureRoot()});
  auto& obj = h.world().createObject("Panel");
  auto& p = obj.addComponent<Probe>();
  BoundEvent ev;
  // The throwing call is placed between two good ones: count 2 shows the call before it ran, hits
  // 1 that the one after it still did, and heard 1 that code listeners are reached as well.
  ev.addCall(&obj, "Probe", "Add", 2);
  ev.addCall(&obj, "Probe", "Fail");
  ev.addCall(&obj, "Probe", "Hit");
  int heard = 0;
  ev.addListener([&] { ++heard; });
  ev.invoke();
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(p.hits, 1);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(h.logged("Exception in Panel/Probe.Fail: probe failed"));
  // A destroyed target counts as missing.
  h.world().destroy(&obj);
  h.frame();
  ev.invoke();
  EXPECT_EQ(heard, 2);
}

class ResourcesTest : public TemplateTest {
 protected:
  // Built with the fixture object, thus before SetUp registers Probe; a template using Probe can
  // be loaded from the test body on, not while the harness is constructed. Each test has its own
  // harness, so objects and log lines do not carry over.
  et::Harness h{et::HarnessOptions{.resources = probe::fixtureRoot()}};
};

TEST_F(ResourcesTest, CopyIsDeepAndItsReferencesPointIntoTheCopy) {
  SceneObject* a = h.instantiate("Panels/Popup");
  SceneObject* b = h.instantiate("Panels/Popup");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name(), "Popup(Clone)");
  // Both copies bear the same name, and the lookup by name gives the first one made.
  EXPECT_EQ(h.find("Popup(Clone)"), a);
  SceneObject* button = a->findChild("Body/Button");
  auto* p = a->getComponent<Probe>();
  EXPECT_EQ(p->target.get(), button);
  EXPECT_EQ(p->peer.get(), button->getComponent<Probe>());
  EXPECT_EQ(p->points[0].get(), a);
  EXPECT_EQ(p->tasks[0].point.get(), a->findChild("Body"));
  EXPECT_EQ(p->next.path, "Panels/Small");
  EXPECT_EQ(button->getComponent<Probe>()->mood, probe::Mood::Angry);
  EXPECT_FALSE(a->findChild("Body/Hidden")->activeSelf());
  EXPECT_FLOAT_EQ(a->size().x, 400.0f);
  // The bound call reaches this copy's button, not the prototype's or the other copy's.
  p->onClick.invoke();
  EXPECT_EQ(button->getComponent<Probe>()->count, 3);
  EXPECT_EQ(b->findChild("Body/Button")->getComponent<Probe>()->count, 0);
  // Inherited fields, methods and bound calls by the base type work on a derived component.
  auto* loud = dynamic_cast<probe::LoudProbe*>(a->findChild("Body/Speaker")->getComponent<Probe>());
  ASSERT_NE(loud, nullptr);
  EXPECT_EQ(loud->label, "speaker");
  EXPECT_EQ(loud->volume, 7);
  loud->onClick.invoke();
  EXPECT_EQ(loud->hits, 1);
  // Copies are independent of each other and of the cached prototype.
  p->label = "changed";
  EXPECT_EQ(b->getComponent<Probe>()->label, "root");
  // Goes through the cache to the prototype itself: had the copy shared its data, the label would
  // now read "changed".
  EXPECT_EQ(h.resources().loadTemplate("Panels/Popup")->root->getComponent<Probe>()->label, "root");
}

TEST_F(ResourcesTest, CopiesStartTheirLifecycleWithFieldsSet) {
  std::vector<std::string> awoke;
  // The suffix is added only if the reference already resolves when the component wakes, so
  // "root+target" proves that references as well as plain values are set by then.
  Probe::onAwake = [&](Probe& p) { awoke.push_back(p.label + (p.target ? "+target" : "")); };
  h.instantiate("Panels/Popup");
  // onAwake is static and the lambda holds a reference to the local awoke, so it must be cleared
  // before this test ends, or a Probe waking in a later test would write to a dead vector.
  Probe::onAwake = nullptr;
  // The prototype never wakes; the copy's components do, their fields already set.
  EXPECT_EQ(awoke, (std::vector<std::string>{"root+target", "button", "speaker"}));
}

TEST_F(ResourcesTest, TemplateIsParsedOnceUntilReleased) {
  // The process id keeps test processes running side by side out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("scrubin_res_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Panels");
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next load.
  auto write = [&](const char* label) {
    std::ofstream(dir / "Panels/Tmp.json")
        << R"({"name": "Tmp", "components": [{"type": "Probe", "label": ")" << label << R"("}]})";
  };
  write("first");
  Resources res(dir);
  auto t1 = res.loadTemplate("Panels/Tmp");
  ASSERT_NE(t1, nullptr);
  write("second");
  EXPECT_EQ(res.loadTemplate("Panels/Tmp"), t1);  // cached: the file is not read again
  // Held by someone: stays. Unused: freed, and the next use parses the file anew.
  EXPECT_EQ(res.releaseUnused(), 0u);
  // Drops the test's own hold on the template, the one thing that kept the release above at 0.
  t1.reset();
  // The counter doubles as the freed count: the first call returns 1, so the total is 1 template +
  // 1 = 2, and a second call would push it higher.
  int otherCacheCalls = 0;
  res.addCache([&] { return static_cast<size_t>(++otherCacheCalls); });
  EXPECT_EQ(res.releaseUnused(), 2u);  // our template plus what the other cache freed
  EXPECT_FALSE(res.isCached("Panels/Tmp"));
  EXPECT_EQ(res.loadTemplate("Panels/Tmp")->root->getComponent<Probe>()->label, "second");
  std::filesystem::remove_all(dir);
}

TEST_F(ResourcesTest, FailedTemplateAddsNothingToTheScene) {
  auto& parent = h.world().createObject("Parent");
  struct Case {
    const char* path;
    const char* message;
  };
  // Three ways to fail: a file that exists but refers to a missing template, a file that does not
  // exist, and a path refused before it names a file, whose message therefore has no file prefix.
  const Case cases[] = {
      {"Panels/Broken", "Panels/Broken.json: /components/0/next: dangling reference: no template 'Panels/Missing'"},
      {"Panels/Missing", "Panels/Missing.json: no such resource"},
      {"../Panels/Small", "bad resource path '../Panels/Small'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Without this a line logged for an earlier case could satisfy the check of a later one.
    h.clearLog();
    EXPECT_EQ(h.instantiate(c.path, &parent), nullptr);
    EXPECT_EQ(parent.childCount(), 0u);
    // A failure must not be remembered as a loaded template.
    EXPECT_FALSE(h.resources().isCached(c.path));
    EXPECT_TRUE(h.logged(c.message)) << (h.logLines().empty() ? "" : h.logLines()[0]);
  }
}

TEST_F(ResourcesTest, ValidateAllReportsEveryBrokenFile) {
  auto problems = h.resources().validateAll();
  // The fixture holds one broken template and one broken scene (three problems: two listed
  // templates it cannot copy in and an unknown component type).
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("scenes/Bad.json: /templates/0: dangling reference"), std::string::npos);
  EXPECT_NE(problems[2].find("scenes/Bad.json: /roots/0/components/0/type: unknown component type 'Nope'"),
            std::string::npos);
  EXPECT_NE(problems[3].find("Panels/Broken.json: /components/0/next"), std::string::npos);
}

}  // namespace
