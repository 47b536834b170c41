// engine/data/TemplateLoader.h — builds detached object trees from template and scene JSON,
// validating everything first-to-last: the JSON itself, object keys, component types, field names
// and value types, references by path, bound methods and enum names. Every problem is reported as
// "<file>: <JSON pointer>: <reason>"; a tree comes back only when there was none, so nothing is ever
// half-built.
//
// Format. An object is {"name", "tag", "active", "rect" | "transform", "components", "children"};
// only "name" is required (a copy of a nested template, below, has "template" instead).
// "rect": anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta ([x, y]), z, rotation (degrees
// or [x, y, z]), scale. "transform": position, rotation, scale.
// A component is {"type": "Timer", "enabled": bool, <field>: value...}. Values by field kind:
//   bool, int, float, string       JSON literals (an int is accepted for a float)
//   enum                           its registered name: "MAINMENU"
//   Vec2, Vec3                     [x, y], [x, y, z]
//   Color                          "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] (0..1)
//   object reference               a path: "Panel/Button" from the template root ("." the root);
//                                  in a scene from a root, its name first; null for none
//   component reference            a path (the field's type is looked up there) or
//                                  {"object": path, "type": "Derived"}
//   template, sprite, clip         a resource path: "MenusNew/Loading", "Sprites/Heart"
//   record                         {field: value...}
//   event, float event             [bound call...], raised in order (see below)
//   list                           [value...]
// A bound call: {<target>, "type": T, "index": n, "method": M, "arg": value}
//   target   one of: "target": path (in this tree; checked at load)
//                    "find": a registered component type: the object holding the first live one
//                            in the loaded scenes when raised (a manager outside the template)
//                    "targetTag": a tag: the object bearing it when raised
//            runtime targets prefer active objects over hidden ones (a call may show what it
//            finds); none found logs a warning and the call is skipped
//   type     the component type the method belongs to ("Image", "HitCounter"); with
//            "find" it defaults to the found type. "SceneObject" calls the object itself
//            (SetActive bool, Destroy). Every type has "setEnabled" (bool).
//   index    which component of that type on the object, from 0 (default), for two of a kind
//   method   a registered method of the type (checked at load)
//   arg      as the method takes, in the form of the field of that kind: int, float, bool,
//            string, object path, sprite / clip / template path, enum value name (or its int,
//            checked against the enum's values). A float event passes its own value to a float
//            method bound without "arg"; any other method with an argument needs "arg".
// e.g. {"find": "Scoreboard", "method": "addPoint"},
//      {"targetTag": "tray", "type": "SceneObject", "method": "SetActive", "arg": true},
//      {"target": "Pads", "type": "Image", "index": 1, "method": "setSprite", "arg": "Sprites/Pad"}
// A scene file is {"roots": [object...], "templates": [resource path...]}: the optional
// "templates" are copied in as further roots, each named like its template's root.
//
// Nested templates. Any object of a template or scene may be a copy of another template:
//   {"template": "Levels/Shared/SideTray", "name", "tag", "active", "rect" | "transform",
//    "components": [...], "children": [...]}
// The copy is a cloneTree of the nested template's validated prototype, which LoadSource's
// `nestedTemplate` hands over (Resources parses each template once and refuses cycles). Its root
// keeps the nested root's name (no "(Clone)") unless "name" is given; "tag" and "active" replace
// the root's; the "rect" (or "transform") keys given replace only those keys, and the nested root
// must have that kind of transform. A component entry whose type the nested root has (exactly that
// type, not a derived one) sets fields on it: the first of that type, or the one "index" (0-based)
// picks; an "index" the root lacks is an error. An entry of a type the root lacks adds a component
// (a second one of a type it has belongs on a child).
// "children" are appended after the nested template's own children. The nested template's own
// references were resolved inside its prototype, so in every copy they stay inside that copy; paths
// written in the outer file (overridden fields, added components, bindings) start at the outer root
// and may reach into the copy: "Tray/Buttons/Cotton".
// Dependencies: TypeRegistry, Instantiate (cloneTree), nlohmann-json (in the .cpp only).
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

// The prototype of a nested template, kept alive while held; null with `error` set when it cannot
// be had (a cycle, too deep a nesting, a template that failed to load).
using NestedTemplateSource =
    std::function<std::shared_ptr<const SceneObject>(const std::string& path, std::string& error)>;

struct LoadSource {
  std::string file;                     // shown in messages ("resources/Levels/X.json")
  ResourcePathCheck checkPath;          // optional: existence of referenced resources
  NestedTemplateSource nestedTemplate;  // optional: without it a "template" object is an error
};

class TemplateLoader {
 public:
  // A template: one root object that must be named `rootName` (the file's base name). Paths in
  // references are relative to that root ("" or "." is the root itself).
  static std::unique_ptr<SceneObject> loadTemplate(std::string_view text, const LoadSource& src,
                                                   std::string_view rootName, std::vector<std::string>& errors);
  // A scene: {"roots": [objects]}. Paths in references start with a root's name.
  // The paths listed under "templates" go to `templates` when given (the caller copies them in).
  static std::vector<std::unique_ptr<SceneObject>> loadScene(std::string_view text, const LoadSource& src,
                                                             std::vector<std::string>& errors,
                                                             std::vector<std::string>* templates = nullptr);
};

// True for a relative path of plain segments: no "..", ".", empty segment, backslash, colon or
// leading "/" (paths come from data files and must stay under the resources folder).
bool isSafeResourcePath(std::string_view path);

// A key as one token of a JSON pointer ("~" and "/" escaped), as load errors name their place.
std::string jsonPointerToken(std::string_view key);

}  // namespace engine
