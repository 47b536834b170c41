// engine/render/SpriteChecks.h — the load-time checks of sprites for a Resources: a sprite named in
// a template must have its file (a generated frame "….frames#i": its declaration, drawing and a
// frame index inside the sequence), and the frame-sequence declarations under "art/"
// (<sprite>.frames.json: {"effect": "reveal"|"fade"|"offset", "frames": 1..60, "from", "start",
// "end", "dx", "dy", "reverse", "source"}) must be well formed; `--validate` also decodes every
// SVG. For the loader and `--validate`.
// Dependencies: engine/data, SpriteFiles, FrameSequences, nlohmann-json.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Resources;

void installSpriteChecks(Resources& resources);

// Every .svg under the resources that cannot be decoded (an SVG the renderer could never draw).
std::vector<std::string> checkSvgFiles(const Resources& resources);

// The problems of one frame-sequence declaration (empty when it is fine), from its text or its
// parsed document (a broken text parses to a discarded value).
std::vector<std::string> checkFrameSequence(const std::string& file, const std::string& text);
std::vector<std::string> checkFrameSequence(const std::string& file, const nlohmann::json& declaration);

}  // namespace engine
