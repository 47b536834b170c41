// Templates copied into templates and scenes: overrides on the copy's root, paths from the outer
// file into the copy, independent copies, nesting inside nesting, and the loads that must fail
// whole (cycles, missing templates, bad overrides, runaway copying).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/data/TemplateLoader.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "tests/data/Probe.h"

using namespace engine;
using probe::Probe;
namespace et = engine::testing;

namespace {

std::filesystem::path nestedRoot() { return std::filesystem::path(SCRUBIN_SOURCE_DIR) / "tests/data/fixtures/nested"; }

Probe* probeAt(SceneObject& obj, size_t i) {
  return i < obj.components().size() ? dynamic_cast<Probe*>(obj.components()[i].get()) : nullptr;
}

class NestedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe::registerProbe();
    registerUiTypes();
  }
  std::string file(const std::string& path) { return h.resources().displayName(path); }
  et::Harness h{et::HarnessOptions{.resources = nestedRoot()}};
};

TEST_F(NestedTest, CopiesTakeTheirOverridesAndOuterBindingsReachIntoThemWhenClicked) {
  et::UiDriver ui(h);
  SceneObject* level = h.instantiate("Levels/Level");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(h.resources().isCached("Shared/Tray"));  // copied from the cached prototype
  SceneObject& left = *level->findChild("LeftTray");
  SceneObject& right = *level->findChild("RightTray");
  SceneObject& leftCotton = *left.findChild("Buttons/Cotton");
  SceneObject& rightCotton = *right.findChild("Buttons/Cotton");

  // Overrides: tag, one rect key (the others kept), fields of the first and of the "index"-th
  // Probe, an added component, children after the copy's own.
  EXPECT_EQ(left.tag(), "Tray");
  EXPECT_FLOAT_EQ(left.transform().anchoredPosition.x, -400);
  EXPECT_FLOAT_EQ(left.transform().sizeDelta.y, 300);
  ASSERT_EQ(left.components().size(), 3u);
  EXPECT_EQ(probeAt(left, 0)->count, 5);
  EXPECT_EQ(probeAt(left, 0)->label, "tray");
  EXPECT_EQ(probeAt(left, 1)->label, "left second");
  EXPECT_EQ(probeAt(left, 1)->points.at(0).get(), &right);
  ASSERT_NE(dynamic_cast<probe::LoudProbe*>(probeAt(left, 2)), nullptr);
  EXPECT_EQ(dynamic_cast<probe::LoudProbe*>(probeAt(left, 2))->volume, 3);
  ASSERT_EQ(left.childCount(), 2u);
  EXPECT_EQ(left.children()[1]->name(), "Extra");
  // The other copy keeps the template's values; each copy's own references stay inside it.
  EXPECT_EQ(probeAt(right, 0)->count, 0);
  EXPECT_EQ(probeAt(right, 1)->label, "second");
  EXPECT_EQ(probeAt(left, 0)->target.get(), &leftCotton);
  EXPECT_EQ(probeAt(right, 0)->target.get(), &rightCotton);
  EXPECT_EQ(probeAt(right, 0)->peer.get(), rightCotton.getComponent<Probe>());
  // The outer template's references reach into the copies by path from its root.
  EXPECT_EQ(probeAt(*level, 1)->target.get(), &leftCotton);
  EXPECT_EQ(probeAt(*level, 1)->peer.get(), rightCotton.getComponent<Probe>());
  // "active" overrides; unnamed copies keep the nested root's name, with no "(Clone)".
  EXPECT_FALSE(level->findChild("HiddenTray")->activeSelf());
  EXPECT_TRUE(h.resources().loadTemplate("Shared/Tray")->root->activeSelf());
  SceneObject& dock = *level->findChild("Dock");
  // Nested inside nested: the inner copy's overrides and the middle template's references hold.
  EXPECT_FALSE(dock.findChild("DockTray")->activeSelf());
  EXPECT_EQ(dock.getComponent<Probe>()->target.get(), dock.findChild("DockTray/Buttons/Cotton"));

  // The copy's own button calls into its own copy; the outer button's binding reaches one copy.
  ui.tap("Level(Clone)/LeftTray/Buttons/Cotton");
  EXPECT_EQ(leftCotton.getComponent<Probe>()->hits, 1);
  EXPECT_EQ(rightCotton.getComponent<Probe>()->hits, 0);
  ui.tap("Level(Clone)/Go");
  EXPECT_EQ(rightCotton.getComponent<Probe>()->count, 2);
  EXPECT_EQ(leftCotton.getComponent<Probe>()->count, 0);
  EXPECT_EQ(h.resources().loadTemplate("Shared/Tray")->root->findChild("Buttons/Cotton")->getComponent<Probe>()->hits,
            0);
}

TEST_F(NestedTest, ScenesNestTemplatesAndReachIntoThem) {
  et::Harness sh{et::HarnessOptions{.resources = nestedRoot(), .createScene = false}};
  ASSERT_TRUE(sh.scenes().loadStartScene());
  SceneObject& stage = sh.require("Stage");
  EXPECT_NE(stage.findChild("LeftTray/Buttons/Cotton"), nullptr);
  EXPECT_EQ(sh.require("Desk").getComponent<Probe>()->target.get(), stage.findChild("Dock/DockTray/Buttons/Cotton"));
}

TEST_F(NestedTest, CyclesAndMissingTemplatesFailTheWholeLoad) {
  struct Case {
    const char* path;
    std::vector<std::string> errors;  // file, then "JSON pointer: reason"
  };
  const Case cases[] = {
      {"Bad/SelfLoop", {"Bad/SelfLoop", "/children/0/template: template cycle: Bad/SelfLoop -> Bad/SelfLoop"}},
      {"Bad/LoopA",
       {"Bad/LoopB", "/children/0/template: template cycle: Bad/LoopA -> Bad/LoopB -> Bad/LoopA", "Bad/LoopA",
        "/children/0/children/0/template: nested template 'Bad/LoopB' is invalid (see " + file("Bad/LoopB") + ")"}},
      {"Bad/Missing",
       {"Bad/Missing",
        "/children/0/template: dangling reference: no template 'Shared/Nope' (" + file("Shared/Nope") + ")"}},
  };
  auto& parent = h.world().createObject("Parent");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> want;
    for (size_t i = 0; i + 1 < c.errors.size(); i += 2) want.push_back(file(c.errors[i]) + ": " + c.errors[i + 1]);
    std::vector<std::string> errors;
    EXPECT_EQ(h.resources().loadTemplate(c.path, &errors), nullptr);
    EXPECT_EQ(errors, want);
    EXPECT_EQ(h.instantiate(c.path, &parent), nullptr);
    EXPECT_EQ(parent.childCount(), 0u);
  }
  EXPECT_FALSE(h.resources().isCached("Bad/LoopA"));
  EXPECT_FALSE(h.resources().isCached("Bad/LoopB"));
}

TEST_F(NestedTest, ValidateAllReportsANestedTemplatesProblemsOnceInItsOwnFile) {
  auto problems = h.resources().validateAll();
  const std::string missing = "nested template 'Bad/Missing' is invalid (see " + file("Bad/Missing") + ")";
  const std::vector<std::string> want = {
      file("Bad/LoopB") + ": /children/0/template: template cycle: Bad/LoopA -> Bad/LoopB -> Bad/LoopA",
      file("Bad/LoopA") + ": /children/0/children/0/template: nested template 'Bad/LoopB' is invalid (see " +
          file("Bad/LoopB") + ")",
      file("Bad/Missing") + ": /children/0/template: dangling reference: no template 'Shared/Nope' (" +
          file("Shared/Nope") + ")",
      file("Bad/SelfLoop") + ": /children/0/template: template cycle: Bad/SelfLoop -> Bad/SelfLoop",
      file("Bad/UsesBroken") + ": /children/0/template: " + missing,
      file("Bad/UsesBroken") + ": /children/1/template: " + missing,
  };
  EXPECT_EQ(problems, want);
  EXPECT_FALSE(h.resources().isCached("Shared/Tray"));  // the check leaves the cache as it was
}

TEST_F(NestedTest, BadOverridesAreErrorsAtTheirJsonPath) {
  auto tray = h.resources().loadTemplate("Shared/Tray");
  ASSERT_NE(tray, nullptr);
  LoadSource src{"fx/Root.json",
                 {},
                 [&](const std::string& path, std::string& error) -> std::shared_ptr<const SceneObject> {
                   if (path == "Shared/Tray") return {tray, tray->root.get()};
                   error = "no '" + path + "' here";
                   return nullptr;
                 }};
  struct Case {
    std::string child;    // the one child of the root
    const char* message;  // how the first error begins, after "fx/Root.json: /children/0"
  };
  const Case cases[] = {
      {R"({"template": "Shared/Tray", "components": [{"type": "Probe", "cuont": 1}]})",
       "/components/0/cuont: unknown field 'cuont' of Probe"},
      {R"({"template": "Shared/Tray", "components": [{"type": "Probe", "index": 2}]})",
       "/components/0/index: the nested root 'Tray' has 2 Probe (index from 0) to override"},
      {R"({"template": "Shared/Tray", "components": [{"type": "LoudProbe", "index": 0}]})",
       "/components/0/index: the nested root 'Tray' has no LoudProbe to override"},
      {R"({"template": "Shared/Tray", "components": [{"type": "Probe", "index": -1}]})",
       "/components/0/index: expected a component index (an int from 0)"},
      {R"({"template": "Shared/Tray", "transform": {"position": [1, 2]}})",
       "/transform: the nested root 'Tray' has a rect, so 'transform' cannot override it"},
      {R"({"template": "Shared/Tray", "rect": {"size": [1, 2]}})", "/rect/size: unknown rect key 'size'"},
      {R"({"template": "Shared/Tray", "childs": []})", "/childs: unknown object key 'childs'"},
      {R"({"template": "Shared/Tray", "name": 3})", "/name: expected string, got int"},
      {R"({"template": 3})", "/template: expected a template path (string), got int"},
      {R"({"template": "../Shared/Tray"})", "/template: bad resource path '../Shared/Tray'"},
      {R"({"template": "Shared/Other"})", "/template: no 'Shared/Other' here"},
      {R"({"template": "Shared/Tray", "components": [{"type": "Probe", "target": "Buttons/Nope"}]})",
       "/components/0/target: dangling reference: no object at path 'Buttons/Nope'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.child);
    std::vector<std::string> errors;
    EXPECT_EQ(TemplateLoader::loadTemplate(R"({"name": "Root", "children": [)" + c.child + "]}", src, "Root", errors),
              nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind(std::string("fx/Root.json: /children/0") + c.message, 0), 0u) << errors[0];
  }
  // Without a way to load nested templates (text loaded on its own) a nested object is an error.
  std::vector<std::string> errors;
  EXPECT_EQ(TemplateLoader::loadTemplate(R"({"name": "Root", "children": [{"template": "Shared/Tray"}]})",
                                         LoadSource{"fx/Root.json", {}}, "Root", errors),
            nullptr);
  EXPECT_EQ(errors,
            std::vector<std::string>{"fx/Root.json: /children/0/template: nested templates cannot be loaded here"});
}

TEST_F(NestedTest, NestingTooDeepAndCopiesMultiplyingPastTheObjectLimitAreRefused) {
  auto dir = std::filesystem::temp_directory_path() / ("scrubin_nested_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "T");
  auto write = [&](const std::string& name, int copies, const std::string& inner) {
    std::ofstream out(dir / ("T/" + name + ".json"));
    out << R"({"name": ")" << name << R"(", "children": [)";
    for (int i = 0; i < copies; ++i) out << (i ? ", " : "") << R"({"template": "T/)" << inner << R"("})";
    out << "]}";
  };
  // D0 nests D1, which nests D2, ... down to D17: eighteen templates inside one another.
  for (int k = 0; k <= 17; ++k) write("D" + std::to_string(k), k < 17 ? 1 : 0, "D" + std::to_string(k + 1));
  // E<k> holds ten copies of E<k-1>: E5 would hold 111,111 objects.
  for (int k = 0; k <= 5; ++k) write("E" + std::to_string(k), k > 0 ? 10 : 0, "E" + std::to_string(k - 1));
  Resources res(dir);

  std::vector<std::string> errors;
  EXPECT_EQ(res.loadTemplate("T/D0", &errors), nullptr);
  ASSERT_EQ(errors.size(), 16u);  // the deepest refusal, then each enclosing template in turn
  std::string chain;
  for (int k = 0; k <= 16; ++k) chain += (k ? " -> T/D" : "T/D") + std::to_string(k);
  EXPECT_EQ(errors[0], res.displayName("T/D15") +
                           ": /children/0/template: more than 16 templates nested inside one another: " + chain);
  EXPECT_NE(res.loadTemplate("T/D2"), nullptr);  // sixteen, D2 to D17, are fine

  errors.clear();
  EXPECT_NE(res.loadTemplate("T/E4"), nullptr);
  EXPECT_EQ(res.loadTemplate("T/E5", &errors), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{res.displayName("T/E5") +
                                             ": /children/9/template: more than 100000 objects in one file (with "
                                             "nested copies)"});
  std::filesystem::remove_all(dir);
}

}  // namespace
