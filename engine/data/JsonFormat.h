// engine/data/JsonFormat.h — the one way every resource JSON file is written, so that a level
// reads like a list of objects and a diff shows only what changed:
//   - two spaces a level, keys in the order they were written;
//   - an array of numbers on one line, [0, 0]; an array of strings on one line when it fits;
//   - a small flat object (a rect, a short component) on one line when it fits;
//   - everything else one member a line.
// The shorthands the template loader expands are written where they apply: "rect": "stretch" for
// the rect that fills its parent, and {"sprite": ..., "hold": n} for n equal frames in a row of a
// sprite list (a field the type registry knows as a list of sprites). `expandShorthands` writes
// the long form back, for comparing the two.
// Dependencies: TypeRegistry (to know which fields are sprite lists), nlohmann_json.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

// The canonical text of a resource file, ending in a newline.
std::string canonicalJson(const OrderedJson& j);

// What kind of resource file a path under resources/ is, for the shorthands. A file at the root
// (settings, tables) is no template.
enum class ResourceFileKind { Template, Scene, Other };
ResourceFileKind resourceFileKind(const std::string& relativePath);

// Rewrites full-stretch rects and runs of equal frames in sprite lists as their shorthands.
void useShorthands(OrderedJson& file, ResourceFileKind kind);
// The reverse: every shorthand written out in full.
void expandShorthands(OrderedJson& file, ResourceFileKind kind);

}  // namespace engine
