#include "core/TapWordings.h"

#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace tapwordings {
namespace {

std::optional<Table> gRead;
std::filesystem::path gReadFrom;  // the resources folder gRead came from

// A missing or broken table is logged and words nothing: every text shows as written.
Table readTable() {
  engine::Resources& res = GameWorld::resources();
  std::string error;
  auto text = res.readText(kFile, ".json", &error);
  if (!text) {
    engine::Log::warn("Tap to place wordings not read: " + error);
    return {};
  }
  std::vector<std::string> errors;
  Table table = parse(*text, res.displayName(kFile), errors);
  for (auto& e : errors) engine::Log::error(e);
  return table;
}

const Table& table() {
  const std::filesystem::path& from = GameWorld::resources().root();
  if (!gRead || gReadFrom != from) {
    gRead = readTable();
    gReadFrom = from;
  }
  return *gRead;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The words of a text, lower case, letters and apostrophes only.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : lower(text)) {
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
    if (c == '.' || c == ',' || c == ':' || c == ';' || c == '!' || c == '?') words.push_back(".");
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Verbs of a finger held down and moved, or held still: the gestures only Drag and Steady hand
// ask for. Placing words that a tap does as well ("set", "lay", "cover", "wrap") are not here.
constexpr std::string_view kDragVerbs[] = {"drag",    "drags",    "dragging", "wipe",  "wipes",  "wiping",  "sweep",
                                           "sweeps",  "sweeping", "swept",    "slide", "slides", "sliding", "draw",
                                           "draws",   "drawing",  "run",      "runs",  "bring",  "brings",  "carry",
                                           "carries", "pull",     "pulls",    "push",  "pushes", "hold",    "holds",
                                           "holding", "lift",     "lifts",    "drop",  "drops",  "follow",  "sew",
                                           "ease",    "stroke",   "strokes",  "move",  "moves",  "rub",     "glide",
                                           "steer",   "trace"};

// Phrases where such a verb names no gesture: a screw holds the spine, a player follows the steps.
constexpr std::string_view kNotGestures[] = {"to hold it", "follow the steps"};

}  // namespace

Table parse(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
  auto root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("wordings") || !root["wordings"].is_object()) {
    errors.push_back(file + ": expected an object with a \"wordings\" object (Drag wording: Tap to place wording)");
    return {};
  }
  Table out;
  for (const auto& [drag, tap] : root["wordings"].items()) {
    const std::string at = file + ": /wordings/" + drag;
    if (!tap.is_string() || tap.get<std::string>().empty()) {
      errors.push_back(at + ": expected the Tap to place wording, a text");
      continue;
    }
    if (const std::string still = dragGesture(tap.get<std::string>()); !still.empty())
      errors.push_back(at + ": the Tap to place wording still says \"" + still + "\"");
    out.emplace(drag, tap.get<std::string>());
  }
  return out;
}

std::string dragGesture(std::string_view text) {
  std::string plain = lower(text);
  for (std::string_view phrase : kNotGestures)
    for (size_t at; (at = plain.find(phrase)) != std::string::npos;) plain.replace(at, phrase.size(), ".");
  const std::vector<std::string> words = wordsOf(plain);
  for (size_t i = 0; i < words.size(); ++i) {
    for (std::string_view verb : kDragVerbs)
      if (words[i] == verb) return words[i];
    // "take the syringe to the spot": a carry; "take the needle and stitch" is a pick from the tray.
    if (words[i] == "take")
      for (size_t j = i + 1; j < words.size() && j <= i + 6 && words[j] != "." && words[j] != "and"; ++j)
        if (words[j] == "to") return "take ... to";
  }
  return "";
}

const std::string* lookup(std::string_view dragWording) {
  const Table& t = table();
  auto it = t.find(dragWording);
  return it == t.end() ? nullptr : &it->second;
}

std::string forScheme(const std::string& text) {
  if (controlscheme::effective() != ControlScheme::TapToPlace) return text;
  const std::string* tap = lookup(text);
  return tap ? *tap : text;
}

}  // namespace tapwordings
