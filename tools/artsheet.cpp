// tools/artsheet.cpp — contact sheets of the game's art, for reviewing it as a player sees it.
//
// Rasterises every SVG under resources/art (or the folders named on the command line) at its
// declared size on the 1280×720 reference layout, lays the pictures out on labelled sheets, one
// sheet per top folder, and writes them as PNGs. Frame sequences declared by a <name>.frames.json
// beside a drawing (see docs/art.md) are shown as a strip of their generated frames.
// It also reports how long rasterising the whole set once takes.
//
//   artsheet [--root DIR] [--out DIR] [--scale S] [--max-width PX] [--plain] [folder...]
//
// Dependencies: SDL2, SDL2_image, SDL2_ttf, nlohmann-json, engine/render (parseSvgSize, makeEffectFrame).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteFiles.h"
#include "engine/render/sdl/FrameEffect.h"

namespace fs = std::filesystem;

namespace {

// Builds PNG contact sheets from folders of drawings, one folder at a time. main turns the command
// line into Options, gathers a folder's drawings and frame descriptions, rasterises them into
// Items and hands the list to writeSheet, which places, paints and saves them. Frame descriptions
// take a detour through frameStrip, which renders several stages of one drawing into a single
// picture, so the sheet code treats strips and still drawings alike. SDL and SDL_ttf must be
// started before fonts are opened, and the fonts closed before SDL_ttf shuts down. A drawing that
// fails is reported and counted while the run goes on, and the count decides the exit code.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPad = 16;
// Room under a picture for two lines of 12-point text, which writeSheet draws 2 and 17 pixels
// below the picture's bottom edge.
constexpr int kLabelH = 34;

// Lets unique_ptr own SDL surfaces, which must go back through SDL_FreeSurface and not delete.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Options {
  fs::path root = "resources/art";
  fs::path out = "build/art";
  float scale = 1.0f;
  int maxWidth = 1800;
  bool plain = false;  // a flat backdrop instead of the checkerboard (smaller PNGs)
  std::vector<std::string> folders;
};

// One cell of a sheet. The picture is owned here and writeSheet reads it without a null check, so
// an item must be added with a picture in place.
struct Item {
  std::string label;  // path under the art root, without extension
  std::string size;   // declared size, for the label
  Surface picture;    // what goes on the sheet (a drawing, or a strip of frames)
};

// A file that cannot be opened gives an empty string, not an error. Callers notice later: the JSON
// parser throws on empty text.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sizes are raised to at least 1x1, so a picture scaled down to nothing still gets a surface.
Surface newSurface(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32));
}

// The drawing rasterised at w×h pixels (its own aspect ratio kept by the rasteriser).
Surface rasterise(const std::string& svg, int w, int h) {
  // SDL reads straight from the string's memory without copying it, so svg has to stay alive until
  // the load below is done. An empty string gives no stream and so ends as a null picture.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!s) return nullptr;
  // Converting to one pixel format gives later blits and fills the same layout whatever the loader
  // returned. The loaded surface is freed whether or not the conversion worked, and a failed one
  // comes back as an empty Surface.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return Surface(rgba);
}

// A strip of the frames a .frames.json declares, side by side (wrapped to the sheet width).
Surface frameStrip(SDL_Surface* drawing, const nlohmann::json& effectDesc, float scale, int maxWidth,
                   std::string* note) {
  // The clamp keeps a description from asking for zero frames or for thousands. A value of the
  // wrong JSON type throws, and main's catch counts it as a failure.
  int count = std::clamp(effectDesc.value("frames", 1), 1, 60);
  bool reverse = effectDesc.value("reverse", false);
  std::vector<Surface> frames;
  for (int i = 0; i < count; ++i) {
    // Time runs from 0 to 1 with both ends included: five frames get 0, 0.25, 0.5, 0.75 and 1. A
    // single frame takes 1, which also avoids dividing by zero; reversed, it takes 0.
    float t = count == 1 ? 1.0f : static_cast<float>(i) / static_cast<float>(count - 1);
    frames.push_back(Surface(engine::makeEffectFrame(drawing, effectDesc, reverse ? 1.0f - t : t, scale)));
  }
  // Show the frames small when there are many, so a strip stays readable on one sheet.
  float shrink = std::min(1.0f, static_cast<float>(maxWidth - 2 * kPad) / (drawing->w * std::min(count, 6) + 8.0f * 6));
  // Worked through for ten frames 400 wide on an 1800 sheet: shrink is 1768 / (400 * 6 + 48),
  // about 0.72, so fw is 288. With the 8-pixel gap a cell takes 296, five fit in a row, and the
  // ten frames fill two rows.
  int fw = std::max(1, static_cast<int>(drawing->w * shrink)), fh = std::max(1, static_cast<int>(drawing->h * shrink));
  int perRow = std::max(1, (maxWidth - 2 * kPad) / (fw + 8));
  perRow = std::min(perRow, count);
  // Integer division rounded up, so a part-filled last row is counted.
  int rows = (count + perRow - 1) / perRow;
  Surface strip = newSurface(perRow * (fw + 8), rows * (fh + 8));
  SDL_FillRect(strip.get(), nullptr, SDL_MapRGBA(strip->format, 0, 0, 0, 0));
  for (int i = 0; i < count; ++i) {
    SDL_Rect d{(i % perRow) * (fw + 8), (i / perRow) * (fh + 8), fw, fh};
    // Without blending, the frame's own alpha is copied into the transparent strip. The strip is
    // blended later, when writeSheet lays it over the backdrop.
    SDL_SetSurfaceBlendMode(frames[i].get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(frames[i].get(), nullptr, strip.get(), &d);
  }
  *note = std::to_string(count) + " frames, " + effectDesc.value("effect", std::string("?"));
  // The percentage is cut, not rounded: a shrink of 0.722 reads as 72%.
  if (shrink < 1.0f) *note += ", shown at " + std::to_string(static_cast<int>(shrink * 100)) + "%";
  return strip;
}

// Checkerboard behind the pictures so white and transparent parts both read.
void paintBackdrop(SDL_Surface* s, const SDL_Rect& r, bool plain) {
  if (plain) {
    SDL_Rect c = r;
    SDL_FillRect(s, &c, SDL_MapRGBA(s->format, 214, 220, 226, 255));
    return;
  }
  for (int y = r.y; y < r.y + r.h; y += 16)
    for (int x = r.x; x < r.x + r.w; x += 16) {
      // Tiles are counted from the rectangle's own corner, so the pattern begins with a light tile
      // wherever the picture sits on the sheet.
      bool dark = ((x - r.x) / 16 + (y - r.y) / 16) % 2;
      // Tiles at the right and bottom edges are cut to fit: a width of 40 is painted as 16, 16 and
      // 8.
      SDL_Rect c{x, y, std::min(16, r.x + r.w - x), std::min(16, r.y + r.h - y)};
      SDL_FillRect(s, &c,
                   dark ? SDL_MapRGBA(s->format, 200, 206, 212, 255) : SDL_MapRGBA(s->format, 222, 227, 232, 255));
    }
}

// Draws with (x, y) as the top left corner of the text. A null font draws nothing, which is how
// sheets come out unlabelled when the font file is absent.
void drawText(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, SDL_Color c) {
  if (!font || text.empty()) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), c);
  if (!t) return;
  SDL_Rect d{x, y, t->w, t->h};
  SDL_BlitSurface(t, nullptr, sheet, &d);
  SDL_FreeSurface(t);
}

// Lays the items out in rows (shelf packing) and writes the sheet.
bool writeSheet(const std::string& title, std::vector<Item>& items, const fs::path& file, int maxWidth, bool plain,
                TTF_Font* font, TTF_Font* small) {
  // A cell on the sheet: w is the wider of picture and label, h is the picture plus its label
  // band. Cells are stored in item order, so places[i] belongs to items[i].
  struct Place {
    int x, y, w, h;
  };
  std::vector<Place> places;
  // The extra 40 pixels at the top hold the sheet title, drawn at y 10.
  int x = kPad, y = kPad + 40, rowH = 0, width = 0;
  for (auto& it : items) {
    // This width stands in when there is no font to measure the label with.
    int labelW = 150;
    if (small) TTF_SizeUTF8(small, it.label.c_str(), &labelW, nullptr);
    int cw = std::max(it.picture->w, labelW + 4), ch = it.picture->h + kLabelH;
    // Wraps when the cell and its right margin would pass maxWidth: at x 1500 a cell 300 wide
    // needs 1816 of 1800 and moves down. The x > kPad test lets a cell too wide for any row stay
    // at the row's start instead of leaving an empty row above it; the sheet then grows to hold
    // it.
    if (x + cw + kPad > maxWidth && x > kPad) {
      x = kPad;
      y += rowH + kPad;
      rowH = 0;
    }
    places.push_back({x, y, cw, ch});
    x += cw + kPad;
    rowH = std::max(rowH, ch);
    // x already includes the gap after the cell, so the widest row brings its own right margin.
    width = std::max(width, x);
  }
  int height = y + rowH + kPad;
  Surface sheet = newSurface(std::max(width, 600), height);
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 246, 248, 250, 255));
  drawText(sheet.get(), font, title, kPad, 10, SDL_Color{30, 58, 76, 255});
  for (size_t i = 0; i < items.size(); ++i) {
    const Place& p = places[i];
    // The backdrop spans the whole cell width but stops at the picture's bottom, leaving the
    // labels on the plain sheet colour.
    SDL_Rect back{p.x, p.y, p.w, items[i].picture->h};
    paintBackdrop(sheet.get(), back, plain);
    SDL_Rect d{p.x + (p.w - items[i].picture->w) / 2, p.y, items[i].picture->w, items[i].picture->h};
    SDL_SetSurfaceBlendMode(items[i].picture.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(items[i].picture.get(), nullptr, sheet.get(), &d);
    drawText(sheet.get(), small, items[i].label, p.x, p.y + items[i].picture->h + 2, SDL_Color{30, 58, 76, 255});
    drawText(sheet.get(), small, items[i].size, p.x, p.y + items[i].picture->h + 17, SDL_Color{110, 124, 136, 255});
  }
  // Saving a PNG does not create folders, so the output folder has to exist first.
  fs::create_directories(file.parent_path());
  if (IMG_SavePNG(sheet.get(), file.string().c_str()) != 0) {
    std::fprintf(stderr, "artsheet: cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
    return false;
  }
  std::printf("wrote %s (%d items, %dx%d)\n", file.string().c_str(), static_cast<int>(items.size()), sheet->w,
              sheet->h);
  return true;
}

// Fills o from the arguments and returns false after printing the usage line. Numbers out of range
// are replaced, not refused.
bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the following argument by moving i on, so the loop does not read it again as a
    // folder.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    // When the value is missing, next() gives null, the test fails and the option falls through
    // the chain to the usage message.
    if (a == "--root" && (v = next()))
      o.root = v;
    else if (a == "--out" && (v = next()))
      o.out = v;
    else if (a == "--scale" && (v = next()))
      o.scale = std::strtof(v, nullptr);
    else if (a == "--max-width" && (v = next()))
      o.maxWidth = std::atoi(v);
    else if (a == "--plain")
      o.plain = true;
    else if (!a.empty() && a[0] != '-')
      o.folders.push_back(a);
    else {
      std::fprintf(stderr,
                   "usage: artsheet [--root DIR] [--out DIR] [--scale S] [--max-width PX] [--plain] [folder...]\n");
      return false;
    }
  }
  // Written as a negated range so that NaN fails it too. Text that is not a number reads as 0 and
  // also ends up as 1.
  if (!(o.scale > 0.05f && o.scale < 8.0f)) o.scale = 1.0f;
  // The lower bound keeps maxWidth - 2 * kPad positive (at least 368), which frameStrip and the
  // shrinking in main divide up.
  o.maxWidth = std::clamp(o.maxWidth, 400, 4000);
  return true;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when SDL cannot start or a drawing or frame description
// failed, and otherwise 0.
int main(int argc, char** argv) {
  Options opt;
  if (!parseArgs(argc, argv, opt)) return 2;
  // No SDL subsystem is asked for: the work is done on surfaces in memory and needs no window or
  // display.
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "artsheet: SDL start failed: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Font* font = TTF_OpenFont(kFont, 22);
  TTF_Font* small = TTF_OpenFont(kFont, 12);
  if (!font || !small) std::fprintf(stderr, "artsheet: no label font at %s, sheets without labels\n", kFont);

  // With an error code, opening a folder that is missing yields an empty listing instead of an
  // exception, and a folder without items gets no sheet.
  std::error_code ec;
  if (opt.folders.empty()) {
    for (const auto& e : fs::directory_iterator(opt.root, ec))
      if (e.is_directory()) opt.folders.push_back(e.path().filename().string());
    // Directory listings come in no fixed order; sorting makes repeated runs go through the
    // folders alike.
    std::sort(opt.folders.begin(), opt.folders.end());
  }

  double totalMs = 0;
  int drawings = 0, failures = 0;
  long long pixels = 0;
  for (const std::string& folder : opt.folders) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(opt.root / folder, ec))
      if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    // A .frames.json with no drawing of its own names its drawing in "source" ("art/…").
    for (const auto& e : fs::recursive_directory_iterator(opt.root / folder, ec)) {
      std::string name = e.path().filename().string();
      const std::string suffix = ".frames.json";
      if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        continue;
      fs::path own = e.path().parent_path() / (name.substr(0, name.size() - suffix.size()) + ".svg");
      // A description with its own drawing beside it is skipped here because the drawing's pass
      // below picks it up; adding it too would show the strip twice.
      if (!fs::exists(own)) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Item> items;
    for (const fs::path& f : files) {
      if (f.extension() == ".json") {
        try {
          auto effectDesc = nlohmann::json::parse(readFile(f));
          std::string source = effectDesc.value("source", "");
          // Drops the prefix because opt.root already points at the art folder: "art/fx/star"
          // becomes "fx/star" and is read from fx/star.svg under the root.
          if (source.rfind("art/", 0) == 0) source = source.substr(4);
          std::string svg = readFile(opt.root / (source + ".svg"));
          auto natural = engine::parseSvgSize(svg);
          Surface full = natural ? rasterise(svg, static_cast<int>(std::lround(natural->x * opt.scale)),
                                             static_cast<int>(std::lround(natural->y * opt.scale)))
                                 : nullptr;
          // Thrown so that a missing drawing takes the same path as broken JSON: reported with the
          // file's name and counted once.
          if (!full) throw std::runtime_error("no drawing \"" + effectDesc.value("source", std::string()) + "\"");
          std::string note;
          Surface strip = frameStrip(full.get(), effectDesc, opt.scale, opt.maxWidth, &note);
          std::string label = f.lexically_relative(opt.root).generic_string();
          // What remains still ends in ".frames", which the partition below looks for to put
          // strips last.
          label.resize(label.size() - 5);  // without ".json"
          items.push_back({label, note, std::move(strip)});
        } catch (const std::exception& e) {
          std::fprintf(stderr, "artsheet: %s: %s\n", f.string().c_str(), e.what());
          ++failures;
        }
        continue;
      }
      std::string svg = readFile(f);
      std::string label = f.lexically_relative(opt.root).replace_extension("").generic_string();
      auto natural = engine::parseSvgSize(svg);
      if (!natural) {
        std::fprintf(stderr, "artsheet: %s declares no size\n", label.c_str());
        ++failures;
        continue;
      }
      int w = static_cast<int>(std::lround(natural->x * opt.scale));
      int h = static_cast<int>(std::lround(natural->y * opt.scale));
      auto t0 = std::chrono::steady_clock::now();
      Surface pic = rasterise(svg, w, h);
      // Covers just the drawing's first rasterising. Strips, patients drawn underneath and the
      // second rasterising for frames stay out of the total.
      totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (!pic) {
        std::fprintf(stderr, "artsheet: cannot rasterise %s: %s\n", label.c_str(), IMG_GetError());
        ++failures;
        continue;
      }
      ++drawings;
      pixels += static_cast<long long>(w) * h;
      char size[64];
      std::snprintf(size, sizeof size, "%gx%g", natural->x, natural->y);
      // A picture wider than the sheet is shown shrunk, and says so.
      if (pic->w > opt.maxWidth - 2 * kPad || pic->h > 760) {
        // The smaller ratio satisfies both limits. At the default width a 2000x1520 picture gives
        // 0.884 and 0.5, so it is shown at 1000x760.
        float k = std::min(static_cast<float>(opt.maxWidth - 2 * kPad) / pic->w, 760.0f / pic->h);
        Surface small_pic = newSurface(static_cast<int>(pic->w * k), static_cast<int>(pic->h * k));
        SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_NONE);
        SDL_BlitScaled(pic.get(), nullptr, small_pic.get(), nullptr);
        std::snprintf(size, sizeof size, "%gx%g shown at %d%%", natural->x, natural->y, static_cast<int>(k * 100));
        pic = std::move(small_pic);
      }
      // A wound layer is shown over its patient: the body drawing named after the folder, which
      // shares the layer's canvas.
      fs::path base = f.parent_path() / (f.parent_path().filename().string() + ".svg");
      // For a/b/c.svg the base is a/b/b.svg. The first test keeps that drawing from being laid
      // over itself.
      if (base != f && fs::exists(base)) {
        std::string baseSvg = readFile(base);
        auto baseSize = engine::parseSvgSize(baseSvg);
        // Declared sizes must match for the two to line up. The base is drawn at pic's present
        // size, which may already be shrunk, so the blit needs no scaling.
        Surface under = baseSize && *baseSize == *natural ? rasterise(baseSvg, pic->w, pic->h) : nullptr;
        if (under) {
          SDL_SetSurfaceBlendMode(pic.get(), SDL_BLENDMODE_BLEND);
          SDL_BlitSurface(pic.get(), nullptr, under.get(), nullptr);
          pic = std::move(under);
          // The text is built in a separate string because size is both read and rewritten;
          // printing the buffer into itself would be undefined. Long notes are cut to fit the
          // buffer.
          std::string note = std::string(size) + " over " + base.stem().string();
          std::snprintf(size, sizeof size, "%s", note.c_str());
        }
      }
      fs::path seq = f;
      seq.replace_extension(".frames.json");
      if (fs::exists(seq)) {
        // Rasterised afresh because pic may by now be shrunk or merged with its patient, while the
        // frames need the bare drawing at full size.
        Surface full = rasterise(svg, w, h);
        try {
          auto effectDesc = nlohmann::json::parse(readFile(seq));
          std::string note;
          if (full) {
            Surface strip = frameStrip(full.get(), effectDesc, opt.scale, opt.maxWidth, &note);
            items.push_back({label + ".frames", note, std::move(strip)});
          }
        } catch (const std::exception& e) {
          std::fprintf(stderr, "artsheet: %s: %s\n", seq.string().c_str(), e.what());
          ++failures;
        }
      }
      items.push_back({label, size, std::move(pic)});
    }
    if (items.empty()) continue;
    // Frame strips go after the drawings, so the still pictures pack together.
    std::stable_partition(items.begin(), items.end(),
                          [](const Item& it) { return it.label.find(".frames") == std::string::npos; });
    std::string sheetName = folder;
    // A folder given as "a/b" becomes "a-b", so its sheet lands directly in the output folder.
    std::replace(sheetName.begin(), sheetName.end(), '/', '-');
    writeSheet("Scrub In art: " + folder, items, opt.out / ("sheet-" + sheetName + ".png"), opt.maxWidth, opt.plain,
               font, small);
  }
  std::printf("rasterised %d drawings once at scale %.2f (%.1f Mpx) in %.1f ms; %d problems\n", drawings, opt.scale,
              pixels / 1e6, totalMs, failures);
  if (font) TTF_CloseFont(font);
  if (small) TTF_CloseFont(small);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}
