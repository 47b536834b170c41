// engine/data/TemplateLoader.h — builds detached object trees from template and scene JSON,
// validating everything first-to-last: the JSON itself, object keys, component types, field names
// and value types, references by path, bound methods and enum names. Every problem is reported as
// "<file>: <JSON pointer>: <reason>"; a tree comes back only when there was none, so nothing is ever
// half-built. The format is described in docs/templates.md.
// Dependencies: TypeRegistry, nlohmann-json (in the .cpp only).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Value.h"

namespace engine {

// Checks a resource path a field names (a template, sprite or clip); returns an error or "".
using ResourcePathCheck = std::function<std::string(FieldKind kind, const std::string& path)>;

struct LoadSource {
  std::string file;                 // shown in messages ("resources/Levels/X.json")
  ResourcePathCheck checkPath;      // optional: existence of referenced resources
};

class TemplateLoader {
 public:
  // A template: one root object that must be named `rootName` (the file's base name). Paths in
  // references are relative to that root ("" or "." is the root itself).
  static std::unique_ptr<SceneObject> loadTemplate(std::string_view text, const LoadSource& src,
                                                   std::string_view rootName, std::vector<std::string>& errors);
  // A scene: {"roots": [objects]}. Paths in references start with a root's name.
  static std::vector<std::unique_ptr<SceneObject>> loadScene(std::string_view text, const LoadSource& src,
                                                             std::vector<std::string>& errors);
};

// True for a relative path of plain segments: no "..", ".", empty segment, backslash, colon or
// leading "/" (paths come from data files and must stay under the resources folder).
bool isSafeResourcePath(std::string_view path);

}  // namespace engine
