// core/TapWordings.h — what the game says under Tap to place. Task messages, nurse lines and the
// code's own messages are written for Drag ("Wipe the cotton along the cut"); under Tap to place a
// player taps the instrument, then each target, and is told so. resources/tap_wordings.json maps
// each Drag wording, word for word, to its Tap to place wording:
//   {"wordings": {"Wipe the cotton along the cut, spot by spot.": "Tap each spot along the cut."}}
// The table is read once per resources folder. Under Drag and Steady hand, and for a text the
// table does not hold, a text is shown as written. `--validate` (game/TapWordingChecks) keeps the
// table complete: a shown text naming a drag-only gesture needs an entry, and an entry whose Drag
// wording is shown nowhere is stale.
// Dependencies: core/ControlScheme, core/GameWorld (the resources).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tapwordings {

using Table = std::map<std::string, std::string, std::less<>>;

// `text` as the scheme in play words it: its Tap to place wording under Tap to place, if any.
std::string forScheme(const std::string& text);
// The Tap to place wording of a Drag wording; null when the table has none.
const std::string* lookup(std::string_view dragWording);

// The table in a wordings file, each problem appended as "file: /wordings/...: reason".
Table parse(std::string_view text, const std::string& file, std::vector<std::string>& errors);
// The drag-only gesture a text names ("wipe", "take ... to"), or "" when it names none. A tap, a
// press and a dab are asked alike by every scheme and are not drag-only.
std::string dragGesture(std::string_view text);

// The resource path of the table ("tap_wordings", a .json at the resources' root).
inline constexpr std::string_view kFile = "tap_wordings";

}  // namespace tapwordings
