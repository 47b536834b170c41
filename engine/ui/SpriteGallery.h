// engine/ui/SpriteGallery.h — a review sheet for artists: every sprite (.svg, .png) directly in one
// resources folder, drawn on a labelled grid that fills its own rect, with the folder's name as a
// title. Put it under a canvas in a scene, point it at a folder, screenshot it:
//
//   {"type": "SpriteGallery", "folder": "art/instruments"}
//   call **/Gallery SpriteGallery.showFolder art/ui      (an automation script)
//
// Sprites keep their aspect inside their cell. Folders outside the resources root are refused.
// Dependencies: engine/core, engine/data (the resources root), Image, Text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteGallery : public Component {
 public:
  std::string folder = "art";
  Color labelColor{0.118f, 0.227f, 0.298f, 1};

  void start() override { build(); }
  void showFolder(const std::string& resourceFolder);
  // The sprites shown now, as resource paths without extension.
  const std::vector<std::string>& sprites() const { return sprites_; }

 private:
  void build();
  std::vector<std::string> sprites_;
};

}  // namespace engine
