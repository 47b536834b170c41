// Bound calls from data: every argument kind, the object's own methods, the component index, and
// targets found when raised (by component type and by tag), with load errors naming file and path.
#include <gtest/gtest.h>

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

// Checks calls written in JSON from load to invocation. A template text is loaded into an object
// tree, its Probe's onClick is raised by hand, and the fields of the called objects show which
// calls arrived. Broken bindings have to fail at load with a located message, while targets looked
// up at raise time may be missing and are then only logged. Most of the work is done on a bare
// prototype; the last test adds a harness world so that lookups have something to find.
class BindingTest : public ::testing::Test {
 protected:
  // Runs before each test, so the registrations may repeat within one process and must tolerate
  // that.
  void SetUp() override { probe::registerProbe(); }
};

// The file name is only a label here, since the text is passed in directly; it is what the
// expected messages start with. A failed load returns null and leaves its reasons in errors.
std::unique_ptr<SceneObject> load(const std::string& text, std::vector<std::string>& errors) {
  LoadSource src{"fx/Root.json", {}};
  return TemplateLoader::loadTemplate(text, src, "Root", errors);
}

// "Root" with a Probe whose onClick holds the given calls, and a child "Body" with none.
std::string withCalls(const std::string& calls) {
  // The calls are spliced in as raw text, so several need commas between them. Their position in
  // the string becomes the last number of the error path: the first call is
  // /components/0/onClick/0.
  return R"({"name": "Root", "components": [{"type": "Probe", "onClick": [)" + calls +
         R"(]}], "children": [{"name": "Body"}]})";
}

// Each case breaks one call in a template that is otherwise valid, so the first error must point
// at that call.
TEST_F(BindingTest, BadBindingsNameFilePathAndReason) {
  struct Case {
    const char* what;
    std::string call;
    const char* message;  // after "fx/Root.json: /components/0/onClick/0"
  };
  // A message starting with a slash blames one key of the call, such as /index; one starting with
  // a colon blames the call object as a whole, for example when it has no target at all.
  const std::vector<Case> cases = {
      {"runtime target of an unregistered type", R"({"find": "Nope", "method": "Hit"})",
       "/find: unknown component type 'Nope'"},
      {"runtime target of a record type", R"({"find": "Task", "type": "Probe", "method": "Hit"})",
       "/find: unknown component type 'Task'"},
      {"unknown method of a found type", R"({"find": "Probe", "method": "Fly"})",
       "/method: unknown method 'Fly' of Probe"},
      {"no target", R"({"type": "Probe", "method": "Hit"})",
       ": bound call needs 'target' (a path), 'find' (a component type) or 'targetTag'"},
      {"two targets", R"({"target": ".", "targetTag": "tray", "type": "Probe", "method": "Hit"})",
       ": a bound call names its target once: 'target' or 'targetTag'"},
      {"empty tag", R"({"targetTag": "", "type": "Probe", "method": "Hit"})", "/targetTag: expected a tag"},
      {"index past the components", R"({"target": ".", "type": "Probe", "index": 1, "method": "Hit"})",
       "/target: dangling reference: no Probe #1 on '.'"},
      {"negative index", R"({"target": ".", "type": "Probe", "index": -1, "method": "Hit"})",
       "/index: expected a component index 0..1000, got int -1"},
      {"index on the object", R"({"target": "Body", "type": "SceneObject", "index": 0, "method": "Destroy"})",
       "/index: calls on SceneObject take no 'index'"},
      {"unknown object method", R"({"target": "Body", "type": "SceneObject", "method": "Fly"})",
       "/method: unknown method 'Fly' of SceneObject"},
      {"setEnabled of a missing component",
       R"({"target": "Body", "type": "Probe", "method": "setEnabled", "arg": true})",
       "/target: dangling reference: no Probe on 'Body'"},
      {"wrong argument kind", R"({"target": "Body", "type": "SceneObject", "method": "SetActive", "arg": "no"})",
       "/arg: expected bool, got string"},
      {"unknown enum name", R"({"target": ".", "type": "Probe", "method": "SetMood", "arg": "Sad"})",
       "/arg: unknown Mood name 'Sad' (known: Calm, Angry)"},
      {"int that is no enum value", R"({"target": ".", "type": "Probe", "method": "SetMood", "arg": 5})",
       "/arg: Probe.SetMood takes Mood, and 5 is none of its values"},
      {"unsafe clip path", R"({"target": ".", "type": "Probe", "method": "SetSound", "arg": "../x"})",
       "/arg: bad resource path '../x'"},
      {"dangling object argument", R"({"target": ".", "type": "Probe", "method": "SetTarget", "arg": "Ghost"})",
       "/arg: dangling reference: no object at path 'Ghost'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    // One bad binding rejects the whole template, not just the call.
    EXPECT_EQ(load(withCalls(c.call), errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test: the
    // path and reason must lead, and further text may follow.
    EXPECT_EQ(errors[0].rfind(std::string("fx/Root.json: /components/0/onClick/0") + c.message, 0), 0u) << errors[0];
  }
}

// All the calls sit in one event, so a single invoke has to deliver every argument. SetSpeed gets
// the JSON integer 2 for its float parameter, which covers that conversion too.
TEST_F(BindingTest, EveryArgumentKindReachesItsMethod) {
  std::vector<std::string> errors;
  auto root = load(withCalls(R"(
      {"target": ".", "type": "Probe", "method": "Add", "arg": 3},
      {"target": ".", "type": "Probe", "method": "SetSpeed", "arg": 2},
      {"target": ".", "type": "Probe", "method": "SetOn", "arg": true},
      {"target": ".", "type": "Probe", "method": "SetLabel", "arg": "hi"},
      {"target": ".", "type": "Probe", "method": "SetTarget", "arg": "Body"},
      {"target": ".", "type": "Probe", "method": "SetIcon", "arg": "Sprites/Heart"},
      {"target": ".", "type": "Probe", "method": "SetSound", "arg": "audio/cut"},
      {"target": ".", "type": "Probe", "method": "SetNext", "arg": "Panels/Small"},
      {"target": ".", "type": "Probe", "method": "SetMood", "arg": "Angry"},
      {"target": ".", "type": "Probe", "method": "setEnabled", "arg": false})"),
                   errors);
  // The streamed errors[0] is evaluated only when the assertion fails, so an empty list does no
  // harm on success.
  ASSERT_NE(root, nullptr) << errors[0];
  auto* p = root->getComponent<Probe>();
  // No World exists in this test: calls whose target is a path inside the template work on the
  // bare prototype.
  p->onClick.invoke();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.0f);
  EXPECT_TRUE(p->on);
  EXPECT_EQ(p->label, "hi");
  // Compares addresses: the path "Body" must have become the very child of this tree.
  EXPECT_EQ(p->target.get(), root->findChild("Body"));
  EXPECT_EQ(p->icon.path, "Sprites/Heart");
  EXPECT_EQ(p->sound.path, "audio/cut");
  EXPECT_EQ(p->next.path, "Panels/Small");
  EXPECT_EQ(p->mood, probe::Mood::Angry);
  EXPECT_FALSE(p->enabled());  // every component type has setEnabled

  // Data that gives an enum method the value's number keeps working.
  auto again = load(withCalls(R"({"target": ".", "type": "Probe", "method": "SetMood", "arg": 1})"), errors);
  ASSERT_NE(again, nullptr) << errors[0];
  again->getComponent<Probe>()->onClick.invoke();
  EXPECT_EQ(again->getComponent<Probe>()->mood, probe::Mood::Angry);
}

TEST_F(BindingTest, IndexPicksOneOfTwoComponentsOfAType) {
  std::vector<std::string> errors;
  // The first call names index 1 and reaches the second Probe; the second gives no index and
  // reaches the first. Were the index ignored, the first Probe would end at 6 and the second at 0.
  auto root = load(R"({"name": "Root", "components": [{"type": "Probe", "onClick": [
      {"target": ".", "type": "Probe", "index": 1, "method": "Add", "arg": 5},
      {"target": ".", "type": "Probe", "method": "Add", "arg": 1}]}, {"type": "Probe"}]})",
                   errors);
  ASSERT_NE(root, nullptr) << errors[0];
  auto probes = root->getComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  probes[0]->onClick.invoke();
  EXPECT_EQ(probes[0]->count, 1);
  EXPECT_EQ(probes[1]->count, 5);
}

TEST_F(BindingTest, RuntimeTargetsAreFoundWhenRaisedAndAMissingOneIsSkipped) {
  et::Harness h(et::HarnessOptions{.resources = probe::fixtureRoot()});
  // Outside the template: a manager found by type, a tray and a hidden hint found by tag.
  auto& manager = h.world().createObject("Manager");
  // The only LoudProbe in the test, so a search for that type has one possible match. Add is
  // declared on Probe, so the call also relies on the methods LoudProbe inherits in the registry.
  auto& boss = manager.addComponent<probe::LoudProbe>();
  auto& tray = h.world().createObject("Tray");
  tray.setTag("tray");
  auto& trayProbe = tray.addComponent<Probe>();
  auto& hint = h.world().createObject("Hint");
  hint.setTag("hint");
  // Hidden before the event is raised, so the tag lookup has to find inactive objects as well.
  hint.setActive(false);

  std::vector<std::string> errors;
  // Destroy comes first on purpose of order: whatever happens to that call, the three after it
  // must still run.
  auto proto = load(withCalls(R"(
      {"target": "Body", "type": "SceneObject", "method": "Destroy"},
      {"find": "LoudProbe", "method": "Add", "arg": 2},
      {"targetTag": "tray", "type": "Probe", "method": "Hit"},
      {"targetTag": "hint", "type": "SceneObject", "method": "SetActive", "arg": true})"),
                    errors);
  ASSERT_NE(proto, nullptr) << errors[0];
  // The copy lives in the harness world while proto stays outside it; the same event is raised on
  // both below.
  SceneObject& copy = instantiate(h.world(), *proto);
  copy.getComponent<Probe>()->onClick.invoke();
  EXPECT_EQ(boss.count, 2);
  EXPECT_EQ(trayProbe.hits, 1);
  EXPECT_TRUE(hint.activeSelf());  // a call may show the hidden object it finds
  // The prototype lies in no world: nothing to find or destroy there, and nothing breaks.
  proto->getComponent<Probe>()->onClick.invoke();
  // Still 2 from the copy's call; a lookup from the prototype that reached the world would have
  // made it 4.
  EXPECT_EQ(boss.count, 2);
  EXPECT_TRUE(h.logged("bound call Probe.Hit: no object tagged 'tray' in the loaded scenes"));
  EXPECT_TRUE(h.logged("Exception in Root/Body/SceneObject.Destroy: 'Body' is in no scene"));
  // The failed Destroy left the prototype's child in place, so it can still be copied.
  EXPECT_NE(proto->findChild("Body"), nullptr);
  // The child's removal is checked only after a frame has run, not straight after the call.
  h.frame();
  EXPECT_EQ(copy.findChild("Body"), nullptr);  // the copy's call destroyed the copy's child

  // boss belongs to manager, so neither may be used from here on.
  h.world().destroy(&manager);
  h.frame();
  // On this second raise Body is already gone and no LoudProbe is left, yet the tray's count goes
  // from 1 to 2.
  copy.getComponent<Probe>()->onClick.invoke();
  EXPECT_TRUE(h.logged("bound call LoudProbe.Add: no object with a LoudProbe in the loaded scenes"));
  EXPECT_EQ(trayProbe.hits, 2);  // the next call still runs
}

}  // namespace
