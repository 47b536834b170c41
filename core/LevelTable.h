// core/LevelTable.h — the operations, in the order the player meets them: one entry per level in
// resources/levels.json, read on first use. Every count of levels comes from here: the episode's
// level count, the unlock bound (one past the last level: every level done), the last level of
// the result screens and the skip, the time budgets and star bands, and the tiles of the level
// selection. Level n (1-based, UserPrefs::currentLevel) is entry n - 1.
//
// A file that is missing or broken is logged and leaves the table empty: no level is offered, and
// saved progress is not clamped by it (see UserPrefs::maxUnlock).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelManager.h"

namespace engine {
class Resources;
}

struct LevelEntry {
  std::string path;  // the level template's resource path, exactly as written
  LevelManager::Name name = LevelManager::Name::LegCutWound;
  std::string title;               // the short title on the selection
  std::string caseText;            // typed on the selection and by the level intro
  std::string patient;             // the patient's name on the case
  std::string portrait;            // the intro's portrait sprite
  std::array<float, 2> seconds{};  // time budget in episode 1 and episode 2
  std::array<float, 3> stars{};    // seconds left needed for three, two and one star
  std::string sequencer;           // "treatment", "cutAndWound", "incision" or "panels"
};

class LevelTable {
 public:
  LevelTable() = delete;

  static const std::vector<LevelEntry>& levels();
  static int count();
  // Level n's entry; null (not logged) outside 1..count().
  static const LevelEntry* at(int level);

  // The entries of a levels file and every problem in it ("levels.json: /levels/3/stars: ...").
  static std::vector<LevelEntry> parse(std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors);
  // The table in `res` (its levels.json), with the problems of the file and of the templates and
  // portraits it names appended to `problems`; the entries are those parse gives.
  static std::vector<LevelEntry> check(engine::Resources& res, std::vector<std::string>& problems);

  // Reads another file instead of the resources' levels.json (a fixture); empty for the shipped one.
  static void useFile(std::filesystem::path file);
  // Forgets what was read (a changed resources folder).
  static void reload();
};
