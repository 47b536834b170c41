/*
 * Walks a loaded object tree for conditions that would leave a player stuck and reports them with
 * their place in the JSON source. LevelFindings and MenuFindings gather DataFinding records;
 * DescribeFindings parses the file again and locates them; StrandingProblems loads one template
 * and runs both steps. Findings hold raw pointers into the tree, so it has to stay alive and
 * unchanged until they are described.
 */
#include "game/DataRules.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GameState.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "hud/HUDManager.h"
#include "hud/Timer.h"
#include "input/DraggHandler.h"
#include "menus/LevelSelectionMenuManager.h"
#include "menus/MenuManager.h"
#include "surgery/ApendixManager.h"
#include "surgery/CheckInteraction.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/DragHandlerCardicArrest.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/Forceps.h"
#include "surgery/GlassToBePlaced.h"
#include "surgery/SceneManager1.h"

namespace {

using engine::SceneObject;

// Positions and sizes further than this from the layout's centre (1280×720 reference pixels)
// put a target where no finger can reach it.
constexpr float kReach = 4096;

// Visits obj itself, then its descendants depth first. Active flags are not looked at, so objects
// that start switched off are covered too.
void forEach(const SceneObject& obj, const std::function<void(const SceneObject&)>& fn) {
  fn(obj);
  for (auto& child : obj.children()) forEach(*child, fn);
}

template <typename T>
int countUnder(const SceneObject& obj) {
  int n = 0;
  forEach(obj, [&](const SceneObject& o) { n += static_cast<int>(o.getComponents<T>().size()); });
  return n;
}

// An instrument is used by moving it with the finger, or by sliding its lever.
bool followsTheFinger(const SceneObject& obj) {
  // The drag component may sit anywhere in the instrument's subtree, so a plain parent with a
  // draggable child passes.
  bool found = false;
  forEach(obj, [&](const SceneObject& o) {
    found = found || o.getComponent<DraggHandler>() || o.getComponent<DragHandlerStitching>() ||
            o.getComponent<Forceps>() || o.getComponent<DragHandlerCardicArrest>() || o.getComponent<engine::Slider>();
  });
  return found;
}

// The limit itself passes: 4096 is reachable, 4097 and -4097 are not, nor is NaN or infinity.
bool reachable(engine::Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) <= kReach && std::abs(v.y) <= kReach;
}

std::string num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The rules every sequencer's task list shares: tasks, each with a tray button that acts.
template <typename TaskList>
void checkTasks(const SceneObject& obj, const char* type, const TaskList& tasks, std::vector<DataFinding>& out) {
  if (tasks.empty()) {
    out.push_back({&obj, type, "tasks", "an empty task list; the operation could never end"});
    return;
  }
  for (size_t i = 0; i < tasks.size(); ++i) {
    // A missing button is reported on the sequencer, as there is no button object to point to; one
    // without onClick calls is reported on its own object, so the path leads to the button.
    const engine::Button* button = tasks[i].taskbuton.get();
    const std::string which = "task " + std::to_string(i);
    if (!button)
      out.push_back({&obj, type, "tasks", which + " has no tray button; it could never be picked"});
    else if (button->onClick.calls.empty())
      out.push_back({&button->object(), "Button", "onClick",
                     which + "'s tray button does nothing when tapped; the task could never start"});
  }
}

// Sequencer must have tasks and medicEquipments lists; a new type also needs its call in
// LevelFindings. count rises for a faulty sequencer too, so LevelFindings reports a missing one
// only when there is none.
template <typename Sequencer>
void checkSequencers(const SceneObject& o, const char* type, std::vector<DataFinding>& out, int& count) {
  for (auto* s : o.getComponents<Sequencer>()) {
    ++count;
    checkTasks(o, type, s->tasks, out);
    for (size_t i = 0; i < s->medicEquipments.size(); ++i) {
      const SceneObject* tool = s->medicEquipments[i].get();
      if (tool && !followsTheFinger(*tool))
        out.push_back({tool, "", "",
                       std::string("the instrument '") + tool->name() + "' (" + type + ".medicEquipments " +
                           std::to_string(i) +
                           ") has no DraggHandler (nor another drag component or slider); it cannot be used"});
    }
  }
}

// ---- where a finding sits in its JSON file ----

using nlohmann::json;

// The child indexes from `root` down to `obj`; false when `obj` is not under `root`.
bool indexesTo(const SceneObject& root, const SceneObject& obj, std::vector<size_t>& out) {
  // Climbs from obj to root, so the indexes come deepest first and are reversed at the end. For
  // the third child of root's first child, rev is {2, 0} and out becomes {0, 2}. For root itself
  // out is empty and the result true.
  std::vector<size_t> rev;
  const SceneObject* at = &obj;
  while (at && at != &root) {
    const SceneObject* parent = at->parent();
    if (!parent) return false;
    auto& kids = parent->children();
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == at; });
    rev.push_back(static_cast<size_t>(it - kids.begin()));
    at = parent;
  }
  if (at != &root) return false;
  out.assign(rev.rbegin(), rev.rend());
  return true;
}

// Follows the indexes through JSON and objects together. Without a JSON node or an object, or with
// an object outside root, the place is base, or "/" if that is empty.
std::string pointerOf(const json* node, const std::string& base, const SceneObject& root, const DataFinding& f) {
  std::vector<size_t> path;
  if (!node || !f.object || !indexesTo(root, *f.object, path)) return base.empty() ? "/" : base;
  std::string ptr = base;
  const SceneObject* obj = &root;
  for (size_t step : path) {
    const json empty = json::array();
    // kids refers into the document and does not copy it, so the node taken from it below stays
    // valid in the next step.
    const json& kids = node->contains("children") && (*node)["children"].is_array() ? (*node)["children"] : empty;
    // A copy of a nested template has that template's own children first.
    const size_t own = obj->children().size() >= kids.size() ? obj->children().size() - kids.size() : 0;
    // With 5 children on the object and 2 in its JSON, own is 3: step 4 becomes /children/1, while
    // step 1 came from the nested template and has no entry here, so the path ends with that
    // template's name.
    if (node->contains("template") && step < own)
      return (ptr.empty() ? "/" : ptr) + " (inside the copy of " + (*node)["template"].get<std::string>() + ")";
    ptr += "/children/" + std::to_string(step - own);
    if (step - own >= kids.size()) return ptr;
    node = &kids[step - own];
    obj = obj->children()[step].get();
  }
  if (f.component.empty()) return ptr.empty() ? "/" : ptr;
  if (node->contains("components") && (*node)["components"].is_array()) {
    auto& comps = (*node)["components"];
    for (size_t i = 0; i < comps.size(); ++i)
      if (comps[i].is_object() && comps[i].value("type", "") == f.component)
        return ptr + "/components/" + std::to_string(i) + (f.field.empty() ? "" : "/" + f.field);
  }
  std::string where = ptr.empty() ? "/" : ptr;
  if (node->contains("template"))
    where += " (" + f.component + " of the copy of " + (*node)["template"].get<std::string>() + ")";
  return where;
}

}  // namespace

std::vector<DataFinding> LevelFindings(const SceneObject& root) {
  std::vector<DataFinding> out;
  if (!root.activeSelf()) out.push_back({&root, "", "", "the level's root is inactive; the level would show nothing"});
  const auto* apendix = root.getComponent<ApendixManager>();
  if (!apendix) {
    out.push_back({&root, "", "", "no ApendixManager on the level's root; nothing would start the operation"});
  } else {
    // A list whose entries are all unset counts as empty; one set panel is enough to pass.
    if (apendix->panels.empty() ||
        std::none_of(apendix->panels.begin(), apendix->panels.end(), [](auto& p) { return p.get(); }))
      out.push_back({&root, "ApendixManager", "panels", "no phase panels; the operation could never start"});
    if (!apendix->gameEndPanel.get())
      out.push_back({&root, "ApendixManager", "gameEndPanel", "no end panel; the operation could never end"});
  }
  if (countUnder<HUDManager>(root) == 0)
    out.push_back({&root, "", "", "no HUDManager; the level would have no timer display and no pause"});
  // These totals are filled during the walk and judged after it, since a level lacks a clock or a
  // sequencer only if no object has one.
  int timers = 0, sequencers = 0;
  forEach(root, [&](const SceneObject& o) {
    for (auto* t : o.getComponents<Timer>()) {
      ++timers;
      // The finite test catches NaN and plus infinity, which would both get through the comparison
      // with 0.
      if (!std::isfinite(t->timeLeft) || t->timeLeft <= 0)
        out.push_back({&o, "Timer", "timeLeft",
                       "a timer of " + num(t->timeLeft) + " s; the level would be over before it began"});
    }
    checkSequencers<SceneManager1>(o, "SceneManager1", out, sequencers);
    checkSequencers<CutAndWoundManager>(o, "CutAndWoundManager", out, sequencers);
    checkSequencers<CuttingPanelManager>(o, "CuttingPanelManager", out, sequencers);
    // The negated less-than catches equal ends and NaN as well as swapped ends: 1 to 1 and 5 to 2
    // are reported, 0 to 1 is not.
    for (auto* s : o.getComponents<engine::Slider>())
      if (!(s->minValue < s->maxValue))
        out.push_back({&o, "Slider", "minValue",
                       "slider range " + num(s->minValue) + " to " + num(s->maxValue) +
                           " is inverted or empty; it cannot be slid to its end"});
    for (auto* g : o.getComponents<GlassToBePlaced>()) {
      // The area is the parent's whole subtree, this shard included. With 4 shards there, a
      // component whose NoOfGlasses is 3 gets a finding.
      const int shards = o.parent() ? countUnder<GlassToBePlaced>(*o.parent()) : 1;
      if (g->NoOfGlasses != shards)
        out.push_back({&o, "GlassToBePlaced", "NoOfGlasses",
                       "NoOfGlasses " + std::to_string(g->NoOfGlasses) + " but the area holds " +
                           std::to_string(shards) + " shards; the task would never end"});
    }
    // isRect decides which fields count: anchored position and size, or plain x and y. The
    // object's own values are tested, without adding the offsets of its parents.
    const engine::Transform& t = o.transform();
    if (t.isRect ? !reachable(t.anchoredPosition) || !reachable(t.sizeDelta) : !reachable({t.position.x, t.position.y}))
      out.push_back(
          {&o, "", "", "a position or size beyond " + num(kReach) + " reference pixels; it would lie out of reach"});
  });
  if (timers == 0) out.push_back({&root, "", "", "no Timer; the level would have no clock"});
  const bool panelLevel = apendix && countUnder<CheckInteraction>(root) > 0;
  if (sequencers == 0 && !panelLevel)
    out.push_back({&root, "", "", "no task sequencer (SceneManager1, CutAndWoundManager or CuttingPanelManager)"});
  return out;
}

bool IsMenuName(const std::string& rootName) { return menuStateFromName(rootName).has_value(); }

std::vector<DataFinding> MenuFindings(engine::Resources& res, const SceneObject& root) {
  std::vector<DataFinding> out;
  forEach(root, [&](const SceneObject& o) {
    for (auto* m : o.getComponents<LevelSelectionMenuManager>()) {
      if (m->panels.empty() || std::none_of(m->panels.begin(), m->panels.end(), [](auto& p) { return p.get(); }))
        out.push_back(
            {&o, "LevelSelectionMenuManager", "panels", "no pages of level buttons; no operation could be chosen"});
      if (m->levelsPerPanel <= 0)
        out.push_back({&o, "LevelSelectionMenuManager", "levelsPerPanel", "levelsPerPanel must be above 0"});
    }
    for (auto* m : o.getComponents<MenuManager>())
      for (size_t i = 0; i < m->MenusArray.size(); ++i) {
        const std::string& path = m->MenusArray[i].path;
        if (path.empty() || !res.exists(path)) continue;  // reported as a missing template
        // A template that fails to load gives no finding here. The index put into the field leads
        // the JSON path to the exact entry.
        auto t = res.loadTemplate(path);
        if (t && !IsMenuName(t->root->name()))
          out.push_back({&o, "MenuManager", "MenusArray/" + std::to_string(i),
                         "'" + path + "' is not a menu (its name '" + t->root->name() +
                             "' is no menu state); the router would show it as a screen with no way on"});
      }
  });
  return out;
}

std::vector<std::string> DescribeFindings(const std::string& file, const SceneObject& root,
                                          const std::vector<DataFinding>& findings, bool scene) {
  std::vector<std::string> out;
  if (findings.empty()) return out;
  json doc;
  try {
    // A file that cannot be opened or parsed must not hide the findings: doc ends up null, and the
    // lines are written with "/" as their place.
    doc = json::parse(std::ifstream(file));
  } catch (const std::exception&) {
    doc = json();
  }
  const json* node = doc.is_object() ? &doc : nullptr;
  std::string base;
  if (scene && node) {
    // In a scene the tree's root is one entry of the roots array, found by name, and the first
    // match wins. A match at index 1 gives the base /roots/1; without one the place is "/".
    node = nullptr;
    if (doc.contains("roots") && doc["roots"].is_array())
      for (size_t i = 0; i < doc["roots"].size(); ++i)
        if (doc["roots"][i].is_object() && doc["roots"][i].value("name", "") == root.name()) {
          node = &doc["roots"][i];
          base = "/roots/" + std::to_string(i);
          break;
        }
  }
  for (auto& f : findings) out.push_back(file + ": " + pointerOf(node, base, root, f) + ": " + f.reason);
  return out;
}

std::vector<std::string> StrandingProblems(engine::Resources& res, std::string_view path, TemplateUse use,
                                           bool* loaded) {
  std::vector<std::string> problems;
  auto t = res.loadTemplate(path, &problems);
  if (loaded) *loaded = t != nullptr;
  // An empty result means the template may be shown, so a failed load must leave at least one
  // line.
  if (!t) {
    if (problems.empty()) problems.push_back(res.displayName(path) + ": cannot be loaded");
    return problems;
  }
  if (use == TemplateUse::Menu && !IsMenuName(t->root->name()))
    problems.push_back(res.displayName(path) + ": its root '" + t->root->name() + "' is not a menu");
  // The findings point into the tree held by t, which stays in scope until they are described.
  auto findings = use == TemplateUse::Level ? LevelFindings(*t->root) : MenuFindings(res, *t->root);
  auto described = DescribeFindings(res.displayName(path), *t->root, findings);
  problems.insert(problems.end(), described.begin(), described.end());
  return problems;
}
