// game/DataRules.h — what a template needs so that a player can never be stranded by it, beyond
// being well formed: a level must be finishable (an active root, its ApendixManager with panels
// and an end panel, a HUDManager, a Timer with time on it, sequencers with tasks whose tray
// buttons do something, instruments that follow the finger, shard counts that match the shards,
// sliders with a range, positions on the layout); the menu router's menus must be menus (their
// names read as menu states); a level selection needs its pages.
//
// `--validate` reports these with the file and JSON path of each problem, and the game refuses a
// template that breaks them before it is shown (StrandingProblems), with a notice and the way back.
//   for (auto& p : StrandingProblems(res, "Levels/Level1", TemplateUse::Level)) Log::error(p);
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

// One broken rule: the object it was found on, the component and field when there are any.
struct DataFinding {
  const engine::SceneObject* object = nullptr;
  std::string component;  // a registered type name, or ""
  std::string field;      // a field of that component, or ""
  std::string reason;
};

enum class TemplateUse { Level, Menu };

// The rules of a level's tree (its root is the level template's root).
std::vector<DataFinding> LevelFindings(const engine::SceneObject& root);
// The rules of menus and the router in any tree: a LevelSelectionMenuManager needs pages, a
// MenuManager's menus must read as menu states (their templates are loaded through `res`).
std::vector<DataFinding> MenuFindings(engine::Resources& res, const engine::SceneObject& root);

// "file: /children/2/components/0/timeLeft: reason" for each finding; the JSON path is read from
// `file` (a template, or a scene when `scene`), and a part that comes from a nested template says
// which one.
std::vector<std::string> DescribeFindings(const std::string& file, const engine::SceneObject& root,
                                          const std::vector<DataFinding>& findings, bool scene = false);

// The template at `path` loaded and checked for its use: every problem, empty when it may be shown.
// A template that cannot be loaded at all gives its load errors, which the loader has already
// logged (`loaded` then reads false); the rules' findings are only returned.
std::vector<std::string> StrandingProblems(engine::Resources& res, std::string_view path, TemplateUse use,
                                           bool* loaded = nullptr);

// Whether a menu template's root name reads as a state the router shows as a menu ("MainMenu";
// core/GameState's menuStateFromName holds the list).
bool IsMenuName(const std::string& rootName);
