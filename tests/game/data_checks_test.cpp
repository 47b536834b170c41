// `--validate` beyond well-formed files: a copy of the shipped resources with one thing broken
// that would only fail while playing must fail the check, naming the file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/GameDataChecks.h"
#include "engine/audio/sdl/ClipLoader.h"
#include "engine/data/Resources.h"
#include "engine/platform/AppSettings.h"
#include "engine/render/SpriteChecks.h"
#include "tests/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every problem --validate prints for the tree at `root`.
std::vector<std::string> validate(const fs::path& root) {
  // Each call gets its own Resources, because the cases change files on disk and nothing loaded
  // from another tree may stand in for them. The sprite, clip and settings checks are installed
  // before validateAll goes over the tree.
  engine::Resources res(root);
  engine::installSpriteChecks(res);
  engine::installClipChecks(res);
  engine::installSettingsCheck(res);
  auto problems = checkGameData(res);
  auto all = res.validateAll();
  auto svgs = engine::checkSvgFiles(res);
  // The game's own problems come first, then the general ones, then the SVG ones. Callers search
  // the whole list, so the order matters only for the failure text that prints the first problem.
  problems.insert(problems.end(), all.begin(), all.end());
  problems.insert(problems.end(), svgs.begin(), svgs.end());
  return problems;
}

// A file that is missing or malformed makes the parse throw, so a case whose target has moved
// fails instead of passing unnoticed.
json readJson(const fs::path& file) { return json::parse(std::ifstream(file)); }
// The temporary stream closes at the end of the statement, so the file is complete on disk before
// validate reads it.
void writeJson(const fs::path& file, const json& j) { std::ofstream(file) << j.dump(1); }

// The first component of `type` in a scene's or template's tree.
json* findComponent(json& obj, const std::string& type) {
  // An object's own components are looked at before its children, so "first" means the one nearest
  // the top along the first branch that has it. The pointer leads into `obj`: writing through it
  // changes the document that is then saved.
  if (obj.contains("components"))
    for (auto& c : obj["components"])
      if (c.value("type", "") == type) return &c;
  // Objects nest under "children" and a scene file starts with "roots"; trying both keys lets one
  // walk serve templates and scenes.
  for (auto& key : {"children", "roots"})
    if (obj.contains(key))
      for (auto& child : obj[key])
        if (json* found = findComponent(child, type)) return found;
  return nullptr;
}

// One way to damage a resource tree. `breakIt` gets the root of a throwaway copy and may delete or
// rewrite anything in it; `what` labels the case in a failure.
struct Breakage {
  const char* what;
  std::function<void(const fs::path& root)> breakIt;
  const char* expected;  // part of one problem
};

class DataChecksTest : public GameTest {
 protected:
  // The shipped tree is never edited in place. The copy must be recursive, since a plain fs::copy
  // of a folder takes only the files directly in it and would leave out the menus, levels and
  // scenes. The counter gives each copy a new folder name, resources1, resources2 and so on, so no
  // copy meets files left by an earlier one.
  fs::path copyOfShipped() {
    fs::path root = tmp_.path() / ("resources" + std::to_string(++copies_));
    fs::copy(engine::testing::defaultResourceRoot(), root, fs::copy_options::recursive);
    return root;
  }
  // Also clears away a copy whose case threw before it reached its own remove_all.
  TempDir tmp_;
  int copies_ = 0;
};

TEST_F(DataChecksTest, TheShippedResourcesPass) {
  // This is the baseline for the cases below: the untouched tree reports nothing, so a problem
  // found in a copy comes from the change made to it.
  EXPECT_EQ(validate(engine::testing::defaultResourceRoot()), std::vector<std::string>{});
}

TEST_F(DataChecksTest, DataThatWouldFailWhilePlayingFailsTheCheck) {
  const Breakage cases[] = {
      {"a router menu missing", [](const fs::path& r) { fs::remove(r / "MenusNew/EpisodeMenu.json"); },
       "MenusNew/EpisodeMenu.json: missing; the game needs it (a menu of the router)"},
      {"a loading screen missing", [](const fs::path& r) { fs::remove(r / "MenusNew1/Loading.json"); },
       "MenusNew1/Loading.json: missing"},
      {"a loading screen without its loader",
       [](const fs::path& r) {
         // The file stays well formed and keeps its right name; it only has no components, so the
         // loading screen has nothing to do its work.
         writeJson(r / "MenusNew/Loading.json", json{{"name", "Loading"}, {"rect", json::object()}});
       },
       "MenusNew/Loading.json: a loading screen without a LoadingMenuEventListner"},
      {"a level missing", [](const fs::path& r) { fs::remove(r / "Levels/Level2.json"); },
       "Levels/Level2.json: missing; the game needs it (a level)"},
      {"a needed scene not listed",
       [](const fs::path& r) {
         // The scene's own file stays where it is. Only its entry in the list is gone, and that
         // alone must be reported.
         writeJson(r / "scenes/scenes.json", json{"Splash", "Plugins", "MenusScene", "Gallery"});
       },
       "the scene 'GamePlayScene' is not listed"},
      {"an empty needed scene",
       [](const fs::path& r) {
         // An empty root list is a valid scene as far as the format goes; it is a problem only
         // because the game needs this scene to hold something.
         writeJson(r / "scenes/MenusScene.json", json{{"roots", json::array()}});
       },
       "scenes/MenusScene.json: the scene is empty"},
      {"an empty MenusArray",
       [](const fs::path& r) {
         // The array is emptied, not removed, so the component still loads and only the check on
         // its contents can object.
         json scene = readJson(r / "scenes/Plugins.json");
         (*findComponent(scene, "MenuManager"))["MenusArray"] = json::array();
         writeJson(r / "scenes/Plugins.json", scene);
       },
       "scenes/Plugins.json: MenuManager on 'Managers' has an empty MenusArray"},
      {"a menu whose copy makes itself",
       [](const fs::path& r) {
         json menu = readJson(r / "MenusNew/MainMenu.json");
         // The menu now lists itself among the menus to create, so each copy would make another
         // copy without end. The check has to find this cycle from the data, without instantiating
         // the menu.
         menu["components"].push_back({{"type", "MenuManager"}, {"MenusArray", {"MenusNew/MainMenu"}}});
         writeJson(r / "MenusNew/MainMenu.json", menu);
       },
       "MenusNew/MainMenu.json: MenuManager.MenusArray of 'MainMenu' names 'MenusNew/MainMenu', so a copy can make "
       "copies of itself (MenusNew/MainMenu -> MenusNew/MainMenu)"},
      {"an SVG that cannot be decoded",
       [](const fs::path& r) { std::ofstream(r / "art/ui/garbled.svg") << "not a picture"; },
       "art/ui/garbled.svg: cannot be decoded"},
      {"a number beyond float range",
       [](const fs::path& r) {
         json menu = readJson(r / "MenusNew/MainMenu.json");
         // 1e39 is an ordinary double, so the JSON parser accepts it, but the largest float is
         // about 3.4e38. The reported path ends in /0 because only the first of the two numbers is
         // too large.
         menu["rect"]["sizeDelta"] = {1e39, 10};
         writeJson(r / "MenusNew/MainMenu.json", menu);
       },
       "MenusNew/MainMenu.json: /rect/sizeDelta/0: number 1e+39 is beyond float range"},
  };
  // Every case starts from a new copy, so breakages do not pile up and a problem cannot come from
  // the case before.
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path root = copyOfShipped();
    c.breakIt(root);
    auto problems = validate(root);
    bool found = false;
    // One breakage may lead to several problems, so it is enough that one of them contains the
    // expected text.
    for (auto& p : problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << (problems.empty() ? "no problem reported" : problems[0]);
    // Removing the copy here keeps the disk from holding one whole resource tree per case.
    fs::remove_all(root);
  }
}

// Every component of `type` in a tree (or a scene's roots).
template <typename Fn>
void forEachComponent(json& obj, const std::string& type, Fn fn) {
  // Unlike findComponent this goes on after a match, and `fn` gets a reference, so its edits stay
  // in the document. It sees only what this JSON holds: a component that comes from a nested
  // template is reached by editing that template's own file, as the held instrument case below
  // does.
  if (obj.contains("components"))
    for (auto& c : obj["components"])
      if (c.value("type", "") == type) fn(c);
  for (auto key : {"children", "roots"})
    if (obj.contains(key))
      for (auto& child : obj[key]) forEachComponent(child, type, fn);
}

// One file of the copy changed in place.
std::function<void(const fs::path&)> editing(const char* file, std::function<void(json&)> edit) {
  // Both arguments are captured by value because the returned function runs later, after this call
  // has ended. The whole file is read, edited and written back.
  return [file, edit](const fs::path& r) {
    json j = readJson(r / file);
    edit(j);
    writeJson(r / file, j);
  };
}

// What would leave a level unfinishable or a menu with no way on: each is named with its file and
// the JSON path of the part at fault.
TEST_F(DataChecksTest, DataThatWouldStrandThePlayerIsNamedWithItsFileAndPath) {
  // Gives `fn` each SceneManager1 of a level, the component that holds its task list. The table's
  // lambda captures this helper by reference, which holds because both live until the end of the
  // test.
  auto tasksOf = [](json& level, auto fn) { forEachComponent(level, "SceneManager1", fn); };
  const Breakage cases[] = {
      {"a level template in the menu router",
       editing("scenes/Plugins.json",
               [](json& j) {
                 // The level template exists, so this is no missing file: the entry is refused
                 // because what it names is not a menu. Replacing entry 1 is what makes the
                 // reported path end in MenusArray/1.
                 forEachComponent(j, "MenuManager", [](json& c) { c["MenusArray"][1] = "Levels/Level1"; });
               }),
       "scenes/Plugins.json: /roots/1/components/3/MenusArray/1: 'Levels/Level1' is not a menu"},
      {"an empty page list on the level selection",
       editing("MenusNew/LevelSelectionMenu.json",
               [](json& j) {
                 // The component stays and its list is empty, so the problem is reported at the
                 // list's path and not as a missing part.
                 forEachComponent(j, "LevelSelectionMenuManager", [](json& c) { c["panels"] = json::array(); });
               }),
       "MenusNew/LevelSelectionMenu.json: /children/6/components/0/panels: no pages of level buttons"},
      {"a tray slot's Button removed",
       editing("Levels/Level1.json",
               [](json& j) { j["children"][2]["children"][1]["children"][1]["components"] = json::array(); }),
       "Levels/Level1.json: /children/2/children/1/children/1 (Button of the copy of Levels/Shared/TraySlot): task 1's "
       "tray button does nothing when tapped"},
      {"HUDManager removed",
       editing("Levels/Level1.json",
               [](json& j) {
                 // The component is looked for on the level's root object, which is why the
                 // reported path is just "/".
                 auto& c = j["components"];
                 c.erase(std::remove_if(c.begin(), c.end(), [](json& e) { return e["type"] == "HUDManager"; }),
                         c.end());
               }),
       "Levels/Level1.json: /: no HUDManager"},
      {"an empty task list",
       editing("Levels/Level1.json", [&](json& j) { tasksOf(j, [](json& c) { c["tasks"] = json::array(); }); }),
       "Levels/Level1.json: /children/2/components/0/tasks: an empty task list"},
      {"an inverted slider range",
       editing("Levels/RealScoliosis.json",
               [](json& j) {
                 // Both ends are set so that the range is inverted whatever the file held before;
                 // the problem is reported at minValue.
                 forEachComponent(j, "Slider", [](json& c) {
                   c["minValue"] = 1;
                   c["maxValue"] = 0;
                 });
               }),
       "Levels/RealScoliosis.json: /children/2/children/0/children/1/components/1/minValue: slider range 1 to 0 is "
       "inverted"},
      {"a position of 1e30",
       editing("Levels/Level1.json",
               [](json& j) {
                 // 1e30 fits in a float, so the float range check that catches 1e39 lets it
                 // through. The limit of 4096 reference pixels is what stops an object placed far
                 // out of reach.
                 j["children"][0]["rect"]["anchoredPosition"] = {1e30, 0};
               }),
       "Levels/Level1.json: /children/0: a position or size beyond 4096 reference pixels"},
      {"an inactive root", editing("Levels/Level1.json", [](json& j) { j["active"] = false; }),
       "Levels/Level1.json: /: the level's root is inactive"},
      {"no shards to count",
       editing("Levels/Level2.json",
               [](json& j) { forEachComponent(j, "GlassToBePlaced", [](json& c) { c["NoOfGlasses"] = 0; }); }),
       "Levels/Level2.json: /children/2/children/0/children/1/children/0/components/2/NoOfGlasses: NoOfGlasses 0 but "
       "the area holds 4 shards"},
      {"a billion shards",
       editing("Levels/Level2.json",
               [](json& j) { forEachComponent(j, "GlassToBePlaced", [](json& c) { c["NoOfGlasses"] = 1000000000; }); }),
       "NoOfGlasses 1000000000 but the area holds 4 shards"},
      {"a zero timer",
       editing("Levels/Level1.json", [](json& j) { forEachComponent(j, "Timer", [](json& c) { c["timeLeft"] = 0; }); }),
       "Levels/Level1.json: /children/3/components/0/timeLeft: a timer of 0 s"},
      {"a negative timer",
       editing("Levels/Level1.json",
               [](json& j) { forEachComponent(j, "Timer", [](json& c) { c["timeLeft"] = -30; }); }),
       "Levels/Level1.json: /children/3/components/0/timeLeft: a timer of -30 s"},
      {"DraggHandler removed from the shared held instrument",
       editing("Levels/Shared/HeldInstrument.json",
               [](json& j) {
                 // The edit is made in the shared template, yet the problem must be named in
                 // Level1.json, at the place where the level uses the copy. This shows that the
                 // check looks at levels with their nested templates filled in.
                 auto& c = j["components"];
                 c.erase(std::remove_if(c.begin(), c.end(), [](json& e) { return e["type"] == "DraggHandler"; }),
                         c.end());
               }),
       "Levels/Level1.json: /children/7/children/0: the instrument 'Tourniquet' (SceneManager1.medicEquipments 0) has "
       "no "
       "DraggHandler"},
  };
  // As in the loop above, each case has its own copy, but a failure here prints the complete list:
  // these messages carry exact JSON paths, and the nearest miss is often what explains a mismatch.
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path root = copyOfShipped();
    c.breakIt(root);
    auto problems = validate(root);
    bool found = false;
    std::string all;
    for (auto& p : problems) {
      found = found || p.find(c.expected) != std::string::npos;
      all += p + "\n";
    }
    EXPECT_TRUE(found) << (problems.empty() ? "no problem reported" : all);
    fs::remove_all(root);
  }
}

// The popup router shows nothing for a popup that is not there yet: that is no problem.
TEST_F(DataChecksTest, AMissingPopupIsAllowed) {
  fs::path root = copyOfShipped();
  fs::remove(root / "MenusNew/SubMenusNew/EpisodeLocked.json");
  // The whole list must be empty, which is stricter than finding no line about this popup. A
  // router menu removed in the same way is a problem, as the first table shows.
  EXPECT_EQ(validate(root), std::vector<std::string>{});
}

}  // namespace
