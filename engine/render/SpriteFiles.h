// engine/render/SpriteFiles.h — where a sprite's file is and what size to rasterise it at. Pure
// functions, shared by every backend and testable without a video device.
//
// A sprite is named by its resource path without extension ("art/ui/button_primary"); the file
// is <resources>/<path>.svg, else <resources>/<path>.png. SVG art is rasterised at the size it is
// drawn, to the device pixel, with sizes rounded up to a step so a growing window or a tween
// reuses a handful of rasters instead of making one per frame.
// Dependencies: engine/core (Math), engine/data (isSafeResourcePath).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct SpriteFile {
  std::string file;  // full path
  bool svg = false;
};

// Whether a file under the resources folder ("art/ui/button.svg") exists; empty for a look at the
// disk (a loader passes one that answers from its listing of the folders).
using ResourceFileExists = std::function<bool(const std::string& file)>;

// The file of a sprite under `resourcesRoot`, or nothing (with the reason) when the path is unsafe
// or neither file exists.
std::optional<SpriteFile> findSpriteFile(const std::string& resourcesRoot, std::string_view spritePath,
                                         std::string* error, const ResourceFileExists& exists = {});

// The declared size of an SVG document: width/height attributes of the root element (plain
// numbers or px), else its viewBox. Nothing when neither is usable.
std::optional<Vec2> parseSvgSize(std::string_view svgText);

// `px` rounded up to a multiple of `step`, kept within [step, kMaxRasterSide].
constexpr int kMaxRasterSide = 4096;
int roundRasterSide(float px, int step);

// The raster size for drawing a sprite of natural size `natural` over a quad of `drawW`×`drawH`
// pixels: the sprite's own aspect ratio, large enough to cover the quad on both axes (a stretched
// sprite stays sharp along its longer stretch), each side rounded up to `step`. With an unknown
// natural size the rounded quad size itself.
struct RasterSize {
  int w = 0, h = 0;
  friend bool operator==(RasterSize, RasterSize) = default;
};
RasterSize rasterSizeFor(std::optional<Vec2> natural, float drawW, float drawH, int step);

}  // namespace engine
