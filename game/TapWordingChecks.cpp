/*
 * Compares the texts the game shows with the table of Tap to place wordings, in both directions.
 * TemplateTexts gathers texts from the JSON templates and CodeTexts lists those held in code;
 * checkTapWordings joins them and hands them to TapWordingProblems. Texts are matched exactly, so
 * rewording a drag message in a template yields two problems: the new text lacks a wording and the
 * old entry is stale.
 */
#include "game/TapWordingChecks.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/Resources.h"
#include "engine/data/TemplateLoader.h"
#include "surgery/CardicArrestButtons.h"
#include "surgery/CollisionDetaction.h"
#include "surgery/DragHandlerCardicArrest.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/GlassToBePlaced.h"
#include "surgery/ScalpelSlider.h"
#include "surgery/SliderGesture.h"

namespace {

bool isTextKey(const std::string& key) {
  return key == "Message" || key == "Message_To_Show_OnClick" || key == "dragHint";
}
bool isLinesKey(const std::string& key) { return key == "dialogues" || key == "gentleDialogues"; }

// Walks the JSON depth first, with `at` holding the JSON pointer of `j` (empty at the root). For
// {"tasks": [{"Message": "Drag it"}]} it records "/tasks/0/Message". Strings and numbers end the
// descent.
void collect(const nlohmann::json& j, const std::string& file, const std::string& at, std::vector<ShownText>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      const std::string here = at + "/" + engine::jsonPointerToken(key);
      if (isTextKey(key) && value.is_string() && !value.get<std::string>().empty())
        out.push_back({file + ": " + here, value.get<std::string>()});
      // Empty lines are skipped but still counted, so in ["", "Drag it"] the second line is
      // reported as /1, its real place in the file.
      if (isLinesKey(key) && value.is_array())
        for (size_t i = 0; i < value.size(); ++i)
          if (value[i].is_string() && !value[i].get<std::string>().empty())
            out.push_back({file + ": " + here + "/" + std::to_string(i), value[i].get<std::string>()});
      collect(value, file, here, out);
    }
    // An `arg` is shown text only beside a ShowMessage method, so this looks at the whole object
    // and not at one key.
    if (j.value("method", "") == "ShowMessage" && j.contains("arg") && j["arg"].is_string())
      out.push_back({file + ": " + at + "/arg", j["arg"].get<std::string>()});
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) collect(j[i], file, at + "/" + std::to_string(i), out);
  }
}

}  // namespace

std::vector<ShownText> TemplateTexts(engine::Resources& res) {
  std::vector<std::string> paths;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing; the walk just
  // ends.
  for (auto it = std::filesystem::recursive_directory_iterator(res.root(), ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::string rel = std::filesystem::relative(it->path(), res.root(), ec).generic_string();
    // Cuts the five characters of ".json", which the extension test above guarantees:
    // "Levels/Level1.json" becomes "Levels/Level1". readText takes the extension separately.
    rel.resize(rel.size() - 5);
    if (rel.find('/') != std::string::npos) paths.push_back(rel);  // the root holds tables, not templates
  }
  // Directory order is unspecified; sorting gives the problems the same order on every machine.
  std::sort(paths.begin(), paths.end());
  std::vector<ShownText> out;
  for (const std::string& path : paths) {
    std::string error;
    auto text = res.readText(path, ".json", &error);
    if (!text) continue;  // reported with the file
    // Parses without exceptions; malformed JSON comes back discarded and adds no texts.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_discarded()) collect(j, res.displayName(path), "", out);
  }
  return out;
}

// A message missing from this list goes unchecked, and a table entry written for it is reported as
// stale.
std::vector<ShownText> CodeTexts() {
  return {
      {"surgery/ScalpelSlider (kSteadyMessage)", ScalpelSlider::kSteadyMessage},
      {"surgery/DragHandlerStitching (kBesideMessage)", DragHandlerStitching::kBesideMessage},
      {"surgery/DragHandlerStitching (kShortMessage)", DragHandlerStitching::kShortMessage},
      {"surgery/SliderGesture (kDragMessage)", SliderGesture::kDragMessage},
      {"surgery/CardicArrestButtons (kLeverHint)", CardicArrestButtons::kLeverHint},
      {"surgery/DragHandlerCardicArrest (kWhere)", DragHandlerCardicArrest::kWhere},
      {"surgery/GlassToBePlaced (kWhere)", GlassToBePlaced::kWhere},
      {"surgery/CollisionDetaction (whereFor, retractor)", CollisionDetaction::whereFor("Retractor")},
      {"surgery/CollisionDetaction (whereFor, rod)", CollisionDetaction::whereFor("Rod")},
  };
}

std::vector<std::string> TapWordingProblems(const tapwordings::Table& table, const std::string& tableFile,
                                            const std::vector<ShownText>& shown) {
  std::vector<std::string> out;
  std::set<std::string, std::less<>> said;
  for (const ShownText& s : shown) {
    // Recorded before the gesture test, so that an entry counts as in use even if its text names
    // no drag gesture.
    said.insert(s.text);
    const std::string gesture = tapwordings::dragGesture(s.text);
    if (gesture.empty() || table.contains(s.text)) continue;
    out.push_back(s.where + ": \"" + s.text + "\" says \"" + gesture +
                  "\", a Drag gesture, and has no Tap to place wording in " + tableFile + " (add \"" + s.text +
                  "\": \"<its Tap to place wording>\" under \"wordings\")");
  }
  // Runs after the loop above because `said` must hold every shown text before an entry can be
  // called stale.
  for (const auto& [drag, tap] : table)
    if (!said.contains(drag))
      out.push_back(tableFile + ": /wordings/" + engine::jsonPointerToken(drag) +
                    ": stale, no message or nurse line says \"" + drag + "\" any more (change or remove the entry)");
  return out;
}

std::vector<std::string> checkTapWordings(engine::Resources& res) {
  std::vector<std::string> out;
  const std::string file = res.displayName(tapwordings::kFile);
  std::string error;
  auto text = res.readText(tapwordings::kFile, ".json", &error);
  if (!text) {
    out.push_back(error);
    return out;
  }
  // `parse` gets `out` too, so problems it adds come before the wording problems.
  tapwordings::Table table = tapwordings::parse(*text, file, out);
  std::vector<ShownText> shown = TemplateTexts(res);
  for (ShownText& s : CodeTexts()) shown.push_back(std::move(s));
  for (std::string& p : TapWordingProblems(table, file, shown)) out.push_back(std::move(p));
  return out;
}
