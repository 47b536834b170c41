/*
 * Checks the templates and scenes that the game's code refers to by name and returns the problems
 * as text lines. checkGameData first adds two object checks to the Resources, for use when it
 * validates its files, then tests the named menus, loading screens, levels and scenes itself,
 * collecting into one list. The helpers add no line for a file that exists but cannot be read or
 * loaded, since that is reported elsewhere.
 */
#include "game/GameDataChecks.h"

#include <functional>
#include <string_view>

#include "core/Constants.h"
#include "game/DataRules.h"
#include "game/TapWordingChecks.h"
#include "core/LevelTable.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TemplateLoader.h"
#include "menus/LoadingMenuEventListner.h"
#include "menus/MenuManager.h"

namespace {

void forEachObject(const engine::SceneObject& obj, const std::function<void(const engine::SceneObject&)>& fn) {
  fn(obj);
  for (auto& child : obj.children()) forEachObject(*child, fn);
}

// A missing template is a problem here; an invalid one is reported with its own file.
void requireTemplate(engine::Resources& res, std::string_view path, const char* who, std::vector<std::string>& out) {
  if (!res.exists(path)) out.push_back(res.displayName(path) + ": missing; the game needs it (" + who + ")");
}

void requireScene(engine::Resources& res, const engine::SceneList& list, std::string_view name,
                  std::vector<std::string>& out) {
  const std::string path = "scenes/" + std::string(name);
  if (list.indexOf(name) < 0) {
    out.push_back(res.displayName("scenes/scenes") + ": the scene '" + std::string(name) +
                  "' is not listed; the game needs it");
    return;
  }
  std::string error;
  auto text = res.readText(path, ".json", &error);
  if (!text) return;  // the list reports a listed scene without its file
  std::vector<std::string> problems;
  std::vector<std::string> templates;
  auto roots = engine::TemplateLoader::loadScene(*text, res.loadSource(path, problems), problems, &templates);
  // A scene that yields no roots but does list templates is not empty, so both are tested. Load
  // problems suppress this message, because missing roots may then be just their result.
  if (problems.empty() && roots.empty() && templates.empty())
    out.push_back(res.displayName(path) + ": the scene is empty; the game needs its objects");
}

std::vector<std::string> menuManagerRules(const std::string& file, const engine::SceneObject& root) {
  std::vector<std::string> out;
  forEachObject(root, [&](const engine::SceneObject& obj) {
    for (auto* m : obj.getComponents<MenuManager>())
      if (m->MenusArray.empty())
        out.push_back(file + ": MenuManager on '" + obj.path() + "' has an empty MenusArray; it could show no menu");
  });
  return out;
}

// What a level needs to be finishable; a level that does not load at all is reported with its file.
void requireFinishableLevel(engine::Resources& res, std::string_view path, std::vector<std::string>& out) {
  // requireTemplate has already reported a missing path, so this avoids a second message.
  if (!res.exists(path)) return;
  std::vector<std::string> loadErrors;
  auto t = res.loadTemplate(path, &loadErrors);
  if (!t) return;
  auto found = DescribeFindings(res.displayName(path), *t->root, LevelFindings(*t->root));
  out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

std::vector<std::string> checkGameData(engine::Resources& res) {
  res.addObjectCheck(menuManagerRules);
  const std::string scenes = res.displayName("scenes/", "");
  // This check runs after the function has returned: scenes is captured by value for that reason,
  // while res is captured by reference and has to outlive the check's use.
  res.addObjectCheck([&res, scenes](const std::string& file, const engine::SceneObject& root) {
    // Files under the scenes prefix are described as scenes, so their JSON paths begin at /roots.
    return DescribeFindings(file, root, MenuFindings(res, root), file.starts_with(scenes));
  });
  std::vector<std::string> out;
  for (auto path : MenuManager::TemplatePaths()) requireTemplate(res, path, "a menu of the router", out);
  for (auto path : MenuManager::LoadingScreenPaths()) {
    // Loading screens are optional, so a missing one is skipped. One that exists needs the
    // listener on the root itself.
    if (!res.exists(path)) continue;
    std::vector<std::string> problems;
    auto t = res.loadTemplate(path, &problems);
    if (t && !t->root->getComponent<LoadingMenuEventListner>())
      out.push_back(res.displayName(path) + ": a loading screen without a LoadingMenuEventListner on its root");
  }
  // LevelTable::check adds its own problems to out before the loop starts, so they stand ahead of
  // those found for the levels it returns.
  for (auto& level : LevelTable::check(res, out)) {
    requireTemplate(res, level.path, "a level", out);
    requireFinishableLevel(res, level.path, out);
  }
  engine::SceneList list = engine::SceneList::load(res);
  for (std::string_view name : {std::string_view("Plugins"), Constants::SCENE_MENU, Constants::SCENE_EPISODE1})
    requireScene(res, list, name, out);
  for (std::string& p : checkTapWordings(res)) out.push_back(std::move(p));
  return out;
}
