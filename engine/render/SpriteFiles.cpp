/*
 * Turns a sprite's resource path into an SVG or PNG file and works out the pixel size to rasterise
 * it at. The functions share no state. The optional size from parseSvgSize can go straight into
 * rasterSizeFor, which falls back to the rounded quad size when it is empty.
 */
#include "engine/render/SpriteFiles.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/data/TemplateLoader.h"

namespace engine {

std::optional<SpriteFile> findSpriteFile(const std::string& resourcesRoot, std::string_view spritePath,
                                         std::string* error, const ResourceFileExists& exists) {
  if (!isSafeResourcePath(spritePath)) {
    if (error) *error = "sprite path \"" + std::string(spritePath) + "\" is not a plain path under resources/";
    return std::nullopt;
  }
  // As std::filesystem::path's operator/ joins them, without making path objects.
  std::string base = resourcesRoot;
  if (!base.empty() && base.back() != '/') base += '/';
  base += spritePath;
  std::string rel;  // the file under the resources, as `exists` is asked
  if (exists) rel.assign(spritePath).append(".svg");
  std::error_code ec;
  // The order gives the SVG priority when both files exist.
  for (const char* ext : {".svg", ".png"}) {
    // Both extensions are four characters long, so the tail can be overwritten in place.
    if (exists) rel.replace(rel.size() - 4, 4, ext);
    const bool found = exists ? exists(rel) : std::filesystem::is_regular_file(base + ext, ec);
    if (found) return SpriteFile{base + ext, ext[1] == 's'};
  }
  if (error) *error = "sprite \"" + std::string(spritePath) + "\" not found (no " + base + ".svg or .png)";
  return std::nullopt;
}

namespace {

// The value of attribute `name` inside the tag text, or "".
std::string_view attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // The name must start the tag text or follow whitespace, so a search for "width" passes over
    // "stroke-width".
    bool boundary = pos == 0 || std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (boundary && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        size_t end = tag.find(tag[p], p + 1);
        if (end != std::string_view::npos) return tag.substr(p + 1, end - p - 1);
      }
      return {};
    }
    pos = p;
  }
  return {};
}

// A plain length ("64", "64px", "64.5"); nothing for percentages or other units.
std::optional<float> plainLength(std::string_view s) {
  std::string text(s);
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
  if (end == text.c_str() || !(v > 0) || !std::isfinite(v)) return std::nullopt;
  std::string_view rest(end);
  // "64px" leaves "px" and passes; "50%" leaves "%" and gives nothing.
  if (!rest.empty() && rest != "px") return std::nullopt;
  return v;
}

}  // namespace

std::optional<Vec2> parseSvgSize(std::string_view svgText) {
  size_t start = svgText.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = svgText.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view tag = svgText.substr(start + 4, end - start - 4);
  auto w = plainLength(attribute(tag, "width"));
  auto h = plainLength(attribute(tag, "height"));
  // One usable side is not enough: the viewBox then supplies both.
  if (w && h) return Vec2{*w, *h};
  std::string box(attribute(tag, "viewBox"));
  // The sscanf format skips only whitespace between numbers, so "0,0,64,32" has to become "0 0 64
  // 32" to be read as 64 by 32.
  for (char& c : box)
    if (c == ',') c = ' ';
  float x = 0, y = 0, bw = 0, bh = 0;
  if (std::sscanf(box.c_str(), "%f %f %f %f", &x, &y, &bw, &bh) == 4 && bw > 0 && bh > 0) return Vec2{bw, bh};
  return std::nullopt;
}

int roundRasterSide(float px, int step) {
  step = std::max(step, 1);
  if (!(px > 0) || !std::isfinite(px)) return step;
  float limited = std::min(px, static_cast<float>(kMaxRasterSide));
  int side = static_cast<int>(std::ceil(limited / static_cast<float>(step))) * step;
  // The limit wins over the step: 4096 at step 100 rounds up to 4100 and comes back to 4096.
  return std::clamp(side, step, kMaxRasterSide);
}

RasterSize rasterSizeFor(std::optional<Vec2> natural, float drawW, float drawH, int step) {
  if (!natural || !(natural->x > 0) || !(natural->y > 0))
    return {roundRasterSide(drawW, step), roundRasterSide(drawH, step)};
  float w = std::max(drawW, 1.0f), h = std::max(drawH, 1.0f);
  // The larger ratio covers both axes: a 100x50 sprite over a 200x200 quad takes max(2, 4) = 4 and
  // becomes 400x200 before rounding.
  float scale = std::max(w / natural->x, h / natural->y);
  // Never past the largest side, keeping the aspect ratio.
  float longest = std::max(natural->x, natural->y) * scale;
  if (longest > kMaxRasterSide) scale *= kMaxRasterSide / longest;
  return {roundRasterSide(natural->x * scale, step), roundRasterSide(natural->y * scale, step)};
}

}  // namespace engine
