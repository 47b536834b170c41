// engine/render/sdl/TextCache.h — text laid out into lines and kept as one SDL texture per line.
// Lines break at "\n" and, with wrapping on, greedily between words at the wrap width (a word
// longer than the width stays whole and runs past it). Textures are rendered white and tinted
// when drawn, so a colour change or a tween of alpha reuses them; a block is keyed by everything
// that changes its pixels (text, font, style, pixel size, wrap width).
// Dependencies: SDL2, SDL2_ttf (in the .cpp), FontLibrary.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontLibrary;

// The lines of `text`: split at "\n" and, when maxWidth > 0, wrapped between words so that no
// line measures more than maxWidth (unless one word alone does). `measure` gives a line's width.
std::vector<std::string> wrapText(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& measure);

// The size in pixels a block of text takes as drawText lays it out: the widest wrapped line and
// the lines' height (lineSkip × lineSpacing between baselines, one font height for the last).
// Zero when the face cannot be opened. For checks that a text fits the rect it is drawn in.
struct TextBlockSize {
  int width = 0;
  float height = 0;
  size_t lines = 0;
};
TextBlockSize measureTextBlock(FontLibrary& fonts, const std::string& text, const std::string& font, FontStyle style,
                               int sizePx, int wrapWidth, float lineSpacing = 1);

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // nullptr for an empty line
    int w = 0, h = 0;
    size_t start = 0;  // where the line begins in the text, in bytes
    std::string text;  // the line's own text
  };
  struct Block {
    std::vector<Line> lines;
    int lineSkip = 0;    // the font's distance from one baseline to the next, in pixels
    int lineHeight = 0;  // the height of one line's texture
    uint64_t lastFrame = 0;
    uint64_t lastUse = 0;  // order of use, for least-recently-used eviction
    size_t bytes = 0;      // the lines' pixels, 4 bytes each
  };
  struct Key {
    std::string text, font;
    FontStyle style = FontStyle::Normal;
    int sizePx = 0;
    int wrapWidth = 0;  // 0: no wrapping
    friend bool operator==(const Key&, const Key&) = default;
  };

  // Past `maxBytes` of line textures the least recently drawn blocks go first (a count-up or a
  // clock makes a new block every frame).
  static constexpr size_t kDefaultMaxBytes = size_t{16} << 20;

  TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t maxBytes = kDefaultMaxBytes)
      : renderer_(renderer), fonts_(fonts), maxBytes_(maxBytes) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The laid-out block, made on first use; nullptr when the font cannot be opened.
  const Block* get(const Key& key);
  // The width in pixels of `text` in the key's font, as a line of it would be rendered.
  int measure(const Key& key, std::string_view text);

  void markFrame() { ++frame_; }
  // Frees the blocks not used in the last `frames` frames (1: this one and the previous one).
  void releaseOlderThan(uint64_t frames);
  void clear();

  uint64_t renders() const { return renders_; }
  size_t size() const { return blocks_.size(); }
  size_t bytes() const { return bytes_; }
  size_t maxBytes() const { return maxBytes_; }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  void destroy(Block& block);
  void makeRoom(size_t incoming);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  uint64_t frame_ = 1;
  uint64_t renders_ = 0;
  uint64_t useClock_ = 0;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::unordered_map<Key, Block, KeyHash> blocks_;
};

}  // namespace engine
