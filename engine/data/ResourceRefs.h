// engine/data/ResourceRefs.h — references to resources by path ("Sprites/Heart", "Levels/Level1"),
// as fields hold them. The data layer only stores and validates the path's form; render resolves
// sprites, audio resolves clips, and Resources resolves templates.
// Dependencies: none.
#pragma once

#include <string>

namespace engine {

struct SpriteRef {
  std::string path;  // empty: no sprite
  bool empty() const { return path.empty(); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

struct ClipRef {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const ClipRef&, const ClipRef&) = default;
};

// Another template, by its resource path without ".json".
struct TemplateRef {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

}  // namespace engine
