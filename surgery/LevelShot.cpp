#include "surgery/LevelShot.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/LevelTable.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/platform/ObjectPath.h"
#include "surgery/ApendixManager.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/SceneManager1.h"

namespace levelshot {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIntroStart = "**/Intro/Case/Start";
// The way into a level when it has no walkthrough: its progress offers it on the selection.
constexpr const char* kToTheLevel =
    "wait 4.5\ntap **/MainMenu(Clone)/Play\nwait 1\ntap **/Case/Play\nwait 4\ntap **/Intro/Case/Start\n";
constexpr const char* kSettle = "wait 1\n";

std::optional<int> wholeNumber(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// Tasks ended; a sequencer that plays its list in order has also passed those before its current
// one (the treatment's bandage ends the rest of the list at once).
template <class Sequencer>
bool addTasks(const Sequencer* s, TaskCount& count) {
  if (!s) return false;
  const int total = static_cast<int>(s->tasks.size());
  int ended = 0;
  for (const auto& t : s->tasks) ended += t.taskEnd ? 1 : 0;
  if constexpr (!std::is_same_v<Sequencer, CutAndWoundManager>) ended = std::max(ended, std::min(s->taskNumber, total));
  count.total += total;
  count.done += ended;
  return true;
}

// The tasks of the sequencer on `o`; false when it holds none.
bool addTasksOf(const engine::SceneObject& o, TaskCount& count) {
  return addTasks(o.getComponent<SceneManager1>(), count) | addTasks(o.getComponent<CutAndWoundManager>(), count) |
         addTasks(o.getComponent<CuttingPanelManager>(), count);
}

// The walkthrough's lines that play the level; its screenshots, prints and screen sizes are left out.
std::string playingLines(const fs::path& script) {
  std::ifstream file(script);
  std::string lines, line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "shot" || first == "print" || first == "size") continue;
    lines += line + "\n";
  }
  return lines;
}

// The walkthrough's saved progress (the game's own save file) into the store, else a fresh one
// with the level open; then read into UserPrefs as a start would.
void startProgress(engine::Preferences& store, const fs::path& saved, int level) {
  store.deleteAll();
  std::ifstream file(saved);
  nlohmann::json progress = file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
  if (progress.is_object()) {
    const nlohmann::json bools = progress.value("bools", nlohmann::json::object());
    const nlohmann::json ints = progress.value("ints", nlohmann::json::object());
    const nlohmann::json strings = progress.value("strings", nlohmann::json::object());
    for (auto& [key, v] : bools.items())
      if (v.is_boolean()) store.setBool(key, v.get<bool>());
    for (auto& [key, v] : ints.items())
      if (v.is_number_integer()) store.setInt(key, v.get<int>());
    for (auto& [key, v] : strings.items())
      if (v.is_string()) store.setString(key, v.get<std::string>());
  } else {
    store.setInt("unlockLevelsArrays0", level);
  }
  store.setBool("dataSaved", true);
  UserPrefs::Load();
}

bool shown(const engine::World& world, const char* path) {
  std::string why;
  auto p = engine::ObjectPath::parse(path, &why);
  engine::SceneObject* o = p ? p->find(world) : nullptr;
  return o && o->activeInHierarchy();
}

}  // namespace

std::vector<engine::CommandLine::GameOption> options() {
  return {{"--level", "N", "with --shot: the operation N of the level selection (1 to its count)", true},
          {"--task", "K", "with --level: that operation with its first K tasks done (0, the default)", true}};
}

TaskCount countTasks(const engine::World& world) {
  TaskCount count;
  const ApendixManager* phases = world.findObjectOfType<ApendixManager>(true);
  if (!phases) {
    world.forEachObject(
        [&](engine::SceneObject& o) {
          addTasksOf(o, count);
          return true;
        },
        true);
    return count;
  }
  // Phase by phase: a panel's sequencer tasks, or the panel itself as one task.
  for (size_t i = 0; i < phases->panels.size(); ++i) {
    const engine::SceneObject* panel = phases->panels[i].get();
    if (panel && addTasksOf(*panel, count)) continue;
    count.total += 1;
    count.done += phases->currentPanel > static_cast<int>(i) ? 1 : 0;
  }
  return count;
}

int prepare(engine::AppContext& app, engine::ScriptRunner& runner, std::ostream& err) {
  std::ostringstream quiet;  // the walkthrough's own output is not the shot's
  const auto& given = app.options.gameOptions;
  auto levelText = given.find("--level");
  if (levelText == given.end()) {
    if (given.count("--task")) {
      err << "error: --task needs --level N\n";
      return 2;
    }
    std::istringstream settle(kSettle);
    return runner.run(settle, quiet, err);
  }
  const int count = LevelTable::count();
  const auto level = wholeNumber(levelText->second);
  if (!level || *level < 1 || *level > count) {
    err << "error: --level takes an operation's number on the level selection, 1 to " << count << ", not '"
        << levelText->second << "'\n";
    return 2;
  }
  auto taskText = given.find("--task");
  const auto tasks = taskText == given.end() ? std::optional<int>(0) : wholeNumber(taskText->second);
  if (!tasks || *tasks < 0) {
    err << "error: --task takes a count of tasks done, 0 or more, not '" << taskText->second << "'\n";
    return 2;
  }

  const LevelEntry& entry = *LevelTable::at(*level);
  const std::string base = fs::path(entry.path).filename().string();
  const fs::path walkthrough = app.resources.root().parent_path() / "tools" / "walkthroughs" / (base + ".script");
  const bool played = fs::is_regular_file(walkthrough);
  if (!played && *tasks > 0) {
    err << "error: level " << *level << " has no walkthrough (" << walkthrough.string()
        << ") to play its tasks; only --task 0 can be shown\n";
    return 2;
  }
  startProgress(app.prefs, fs::path(walkthrough).replace_extension(".prefs.json"), *level);

  // Past the intro (seen, then gone) with K tasks done; a K past the level's tasks stops at once.
  bool introSeen = false;
  TaskCount at;
  runner.stopWhen([&] {
    const GameManager* gm = GameManager::_instance.get();
    if (!gm || gm->currentGameState != GameState::GAMEPLAY) return false;
    if (shown(app.world, kIntroStart)) {
      introSeen = true;
      return countTasks(app.world).total < *tasks;
    }
    at = countTasks(app.world);
    return introSeen && at.done >= *tasks;
  });
  std::istringstream script(played ? playingLines(walkthrough) : std::string(kToTheLevel));
  const int status = runner.run(script, quiet, err);
  runner.stopWhen({});
  if (status != 0) {
    err << "error: the walkthrough " << walkthrough.string() << " failed on the way\n";
    return 1;
  }
  at = countTasks(app.world);
  if (introSeen && at.total < *tasks) {
    err << "error: level " << *level << " has " << at.total << " tasks; --task takes 0 to " << at.total << "\n";
    return 2;
  }
  if (!runner.stopped()) {
    err << "error: " << (played ? "the walkthrough " + walkthrough.string() : std::string("the way into the level"))
        << " ended before level " << *level << " stood past its intro with " << *tasks << " tasks done (" << at.done
        << " were)\n";
    return 1;
  }
  std::istringstream settle(kSettle);
  return runner.run(settle, quiet, err);
}

}  // namespace levelshot
