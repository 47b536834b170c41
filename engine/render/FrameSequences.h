// engine/render/FrameSequences.h — frames of declared frame sequences as sprites. A drawing with a
// "<name>.frames.json" beside it (see docs/art.md) is a sequence "art/…/name.frames"; its frame i
// is the sprite "art/…/name.frames#i", made from the drawing by the declared effect when drawn.
// Pure lookups, shared by the sprite check and every backend.
// Dependencies: SpriteFiles, SpriteChecks (the declaration's checks), nlohmann-json (in the .cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/SpriteFiles.h"

namespace engine {

struct GeneratedFrame {
  std::string declaration;  // the .frames.json text, already checked
  SpriteFile drawing;       // the drawing the frames are made from
  int index = 0, count = 1;
  float t = 1;  // where the frame sits in the effect, 0..1 (reversed when declared so)
};

// True for a name of the form "<sequence>.frames#<index>".
bool isGeneratedFrameName(std::string_view sprite);

// The frame a generated-frame name stands for, or nothing with `error` set: an unsafe path, no
// declaration, a broken one, an index outside the sequence, or no drawing.
// `exists` answers for the drawing's file (see findSpriteFile).
std::optional<GeneratedFrame> findGeneratedFrame(const std::string& resourcesRoot, std::string_view sprite,
                                                 std::string* error, const ResourceFileExists& exists = {});

}  // namespace engine
