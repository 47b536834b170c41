/*
 * Reads the level list from JSON, validates it and keeps it for later calls. levels() is the
 * cached route: it goes through readTable and parse when nothing is kept or the source path has
 * changed, and count and at build on it. check is a separate route over the resources it is given;
 * it adds tests of templates and portraits and leaves the cache alone. parse returns either the
 * whole list or nothing, and reports its problems through the caller's list.
 */
#include "core/LevelTable.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {

std::filesystem::path gFile;  // a fixture's file; empty for the shipped table
// No value means not read yet. An empty list means the read failed, and that result is kept too,
// so a broken file is not read and logged again on each call.
std::optional<std::vector<LevelEntry>> gRead;
std::filesystem::path gReadFrom;  // the resources folder gRead came from

// The error text in parse spells out the same four words; keep the two in step.
constexpr std::array<std::string_view, 4> kSequencers = {"treatment", "cutAndWound", "incision", "panels"};

std::optional<LevelManager::Name> nameFrom(const std::string& s) {
  // Relies on the enum running from 0 without gaps and ending at ForeArmInjury. An operation added
  // after it is not found until this bound moves.
  for (int i = 0; i <= static_cast<int>(LevelManager::Name::ForeArmInjury); ++i)
    if (toString(static_cast<LevelManager::Name>(i)) == s) return static_cast<LevelManager::Name>(i);
  return std::nullopt;
}

// Reads N numbers, each in [lo, hi]; false (with the problem) otherwise.
template <size_t N>
bool numbers(const nlohmann::json& j, std::array<float, N>& out, float lo, float hi, const std::string& at,
             std::vector<std::string>& errors) {
  // A missing key arrives as a JSON null, which is not an array, so it gets this message too.
  if (!j.is_array() || j.size() != N) {
    errors.push_back(at + ": expected " + std::to_string(N) + " numbers");
    return false;
  }
  for (size_t i = 0; i < N; ++i) {
    // The type test must come first, since get<double> throws on a value that is not a number.
    if (!j[i].is_number() || j[i].get<double>() < lo || j[i].get<double>() > hi) {
      errors.push_back(at + "/" + std::to_string(i) + ": expected a number from " + std::to_string(int(lo)) + " to " +
                       std::to_string(int(hi)));
      return false;
    }
    // Numbers before a bad one are already stored when the function fails; parse then drops the
    // whole table, so they are not used.
    out[i] = j[i].get<float>();
  }
  return true;
}

std::vector<LevelEntry> readTable() {
  std::string text, file;
  if (!gFile.empty()) {
    std::ifstream in(gFile);
    if (!in) {
      engine::Log::error("Level table not read: cannot open " + gFile.string());
      return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    file = gFile.string();
  } else {
    engine::Resources& res = GameWorld::resources();
    std::string error;
    auto read = res.readText("levels", ".json", &error);
    if (!read) {
      engine::Log::error("Level table not read: " + error);
      return {};
    }
    text = std::move(*read);
    file = res.displayName("levels");
  }
  std::vector<std::string> errors;
  auto levels = LevelTable::parse(text, file, errors);
  for (auto& e : errors) engine::Log::error(e);
  return levels;
}

}  // namespace

std::vector<LevelEntry> LevelTable::parse(std::string_view text, const std::string& file,
                                          std::vector<std::string>& errors) {
  // The caller's list may already hold problems, so only growth past this size counts against this
  // file.
  const auto before = errors.size();
  // The false turns exceptions off: malformed text gives a discarded value, which the next test
  // catches.
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("levels") || !root["levels"].is_array()) {
    errors.push_back(file + ": expected an object with a \"levels\" list");
    return {};
  }
  std::vector<LevelEntry> out;
  const auto& list = root["levels"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = file + ": /levels/" + std::to_string(i);
    const auto& j = list[i];
    if (!j.is_object()) {
      errors.push_back(at + ": expected an object");
      continue;
    }
    LevelEntry e;
    // A missing, non-text or empty value leaves the field empty and reports it once. The name and
    // sequencer checks below therefore pass over empty text, to avoid a second message for the
    // same fault.
    auto readText = [&](const char* key, std::string& into) {
      if (j.contains(key) && j[key].is_string() && !j[key].get<std::string>().empty())
        into = j[key].get<std::string>();
      else
        errors.push_back(at + "/" + key + ": expected a text");
    };
    readText("template", e.path);
    readText("title", e.title);
    readText("case", e.caseText);
    readText("patient", e.patient);
    readText("portrait", e.portrait);
    readText("sequencer", e.sequencer);
    std::string name;
    readText("name", name);
    if (auto n = nameFrom(name))
      e.name = *n;
    else if (!name.empty())
      errors.push_back(at + "/name: '" + name + "' names no operation");
    if (!e.sequencer.empty() && std::find(kSequencers.begin(), kSequencers.end(), e.sequencer) == kSequencers.end())
      errors.push_back(at + "/sequencer: '" + e.sequencer + "' is none of treatment, cutAndWound, incision, panels");
    numbers(j.value("seconds", nlohmann::json()), e.seconds, 1, 3600, at + "/seconds", errors);
    // The order is tested only once all three numbers have been read. Bands of 60, 30, 10 pass,
    // equal neighbours pass too, and 30, 60, 10 is reported.
    if (numbers(j.value("stars", nlohmann::json()), e.stars, 0, 3600, at + "/stars", errors) &&
        !(e.stars[0] >= e.stars[1] && e.stars[1] >= e.stars[2]))
      errors.push_back(at + "/stars: the bands must not rise (three stars need the most time left)");
    out.push_back(std::move(e));
  }
  if (out.empty()) errors.push_back(file + ": no levels");
  // A table with a broken entry is not used at all: a half table would renumber the levels.
  if (errors.size() != before) return {};
  return out;
}

std::vector<LevelEntry> LevelTable::check(engine::Resources& res, std::vector<std::string>& errors) {
  std::string error;
  auto text = res.readText("levels", ".json", &error);
  if (!text) {
    errors.push_back("level table: " + error);
    return {};
  }
  auto levels = parse(*text, res.displayName("levels"), errors);
  // If parse found a problem the list is empty, so missing templates and portraits are reported
  // only after the file itself parses without errors.
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string at = res.displayName("levels") + ": /levels/" + std::to_string(i);
    if (!res.exists(levels[i].path)) errors.push_back(at + "/template: no template '" + levels[i].path + "'");
    std::string bad = res.checkPath(engine::FieldKind::Sprite, levels[i].portrait);
    if (!bad.empty()) errors.push_back(at + "/portrait: " + bad);
  }
  return levels;
}

const std::vector<LevelEntry>& LevelTable::levels() {
  // The source path is the cache key. Another fixture or resources folder causes a fresh read, but
  // edited contents under the same path go unnoticed until reload or useFile.
  const std::filesystem::path from = gFile.empty() ? GameWorld::resources().root() : gFile;
  if (!gRead || gReadFrom != from) {
    gRead = readTable();
    gReadFrom = from;
  }
  return *gRead;
}

int LevelTable::count() { return static_cast<int>(levels().size()); }

const LevelEntry* LevelTable::at(int level) {
  const auto& all = levels();
  // With 11 entries, level 1 gives index 0 and level 11 index 10, while 0 and 12 give null. The
  // pointer is good only until the table is read again or forgotten.
  return level >= 1 && level <= static_cast<int>(all.size()) ? &all[static_cast<size_t>(level - 1)] : nullptr;
}

void LevelTable::useFile(std::filesystem::path file) {
  gFile = std::move(file);
  // Needed even when the path stays the same, so that a rewritten fixture is read afresh.
  gRead.reset();
}

void LevelTable::reload() { gRead.reset(); }
