/*
 * Breaks text into lines, renders each line to its own texture and keeps the finished blocks until
 * they age out or the byte limit pushes them out. get() looks a key up and, on a miss, wraps the
 * text with the font's own measurements, renders the lines and stores the block. The frame counter
 * drives releaseOlderThan, while a separate use counter orders evictions in makeRoom. A block
 * returned by get() lasts only until it is evicted or released, and a later get() that misses can
 * evict it, even within the same frame.
 */
#include "engine/render/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/sdl/BlendCopy.h"
#include "engine/render/sdl/FontLibrary.h"

namespace engine {

// Each break drops exactly one character, a space or a newline, which get() relies on to compute
// line starts. With one unit per character and a width of 5, "aa bb cc" becomes "aa bb" and "cc".
// The result has at least one line: empty text gives one empty line, and a trailing newline adds
// one.
std::vector<std::string> wrapText(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (maxWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      std::string current;
      // Tells "no word yet" apart from a current line that is an empty string, so leading spaces
      // are kept.
      bool empty = true;
      size_t wordStart = 0;
      // The <= lets an empty paragraph through once and turns a trailing space into a last empty
      // word.
      while (wordStart <= paragraph.size()) {
        size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        std::string candidate = empty ? std::string(word) : current + " " + std::string(word);
        // The first word is taken unmeasured; otherwise a word that is too wide would leave an
        // empty line before it.
        if (empty || measure(candidate) <= maxWidth) {
          current = std::move(candidate);
        } else {
          lines.push_back(std::move(current));
          current = std::string(word);
        }
        empty = false;
        wordStart = wordEnd + 1;
      }
      lines.push_back(std::move(current));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

TextBlockSize measureTextBlock(FontLibrary& fonts, const std::string& text, const std::string& font, FontStyle style,
                               int sizePx, int wrapWidth, float lineSpacing) {
  TTF_Font* face = fonts.font(font, style, sizePx);
  if (!face) return {};
  auto measure = [face](std::string_view s) {
    int w = 0, h = 0;
    // TTF_SizeUTF8 needs a terminated string, which a view does not promise.
    std::string line(s);
    if (TTF_SizeUTF8(face, line.c_str(), &w, &h) != 0) return 0;
    return w;
  };
  TextBlockSize size;
  const std::vector<std::string> lines = wrapText(text, wrapWidth, measure);
  for (const std::string& line : lines) size.width = std::max(size.width, measure(line));
  size.lines = lines.size();
  // wrapText returns at least one line, so the subtraction cannot wrap. Three lines with a skip of
  // 20, spacing 1.5 and font height 18 take 20 × 1.5 × 2 + 18 = 78.
  size.height = static_cast<float>(TTF_FontLineSkip(face)) * lineSpacing * static_cast<float>(lines.size() - 1) +
                static_cast<float>(TTF_FontHeight(face));
  return size;
}

// Covers the same fields that equality compares; a field added to Key has to be mixed in here to
// help spread the keys.
size_t TextCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::string>()(k.font));
  mix(static_cast<size_t>(k.style));
  mix(static_cast<size_t>(k.sizePx));
  mix(static_cast<size_t>(k.wrapWidth));
  return h;
}

// SDL destroys a renderer's textures along with it, so the cache has to go before the renderer.
TextCache::~TextCache() { clear(); }

// Frees the textures and takes their bytes off the total, but leaves the block in the map for the
// caller to erase.
void TextCache::destroy(Block& block) {
  for (Line& line : block.lines)
    if (line.texture) SDL_DestroyTexture(line.texture);
  block.lines.clear();
  bytes_ -= block.bytes;
  block.bytes = 0;
}

void TextCache::clear() {
  for (auto& [key, block] : blocks_) destroy(block);
  blocks_.clear();
}

// Scans all blocks for each eviction. A request larger than the whole limit empties the cache and
// then goes ahead.
void TextCache::makeRoom(size_t incoming) {
  while (bytes_ + incoming > maxBytes_ && !blocks_.empty()) {
    auto oldest = std::min_element(blocks_.begin(), blocks_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    destroy(oldest->second);
    blocks_.erase(oldest);
  }
}

void TextCache::releaseOlderThan(uint64_t frames) {
  for (auto it = blocks_.begin(); it != blocks_.end();) {
    // Adding to lastFrame avoids an unsigned subtraction that would wrap in the first frames. At
    // frame 10 with frames 1, a block last used in frame 9 stays and one from frame 8 goes.
    if (it->second.lastFrame + frames >= frame_) {
      ++it;
      continue;
    }
    destroy(it->second);
    it = blocks_.erase(it);
  }
}

int TextCache::measure(const Key& key, std::string_view text) {
  TTF_Font* font = fonts_.font(key.font, key.style, key.sizePx);
  int w = 0, h = 0;
  std::string s(text);
  return font && TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
}

const TextCache::Block* TextCache::get(const Key& key) {
  auto found = blocks_.find(key);
  if (found != blocks_.end()) {
    found->second.lastFrame = frame_;
    found->second.lastUse = ++useClock_;
    return &found->second;
  }
  TTF_Font* font = fonts_.font(key.font, key.style, key.sizePx);
  if (!font) return nullptr;

  Block block;
  block.lineSkip = TTF_FontLineSkip(font);
  block.lineHeight = TTF_FontHeight(font);
  block.lastFrame = frame_;
  block.lastUse = ++useClock_;
  auto measure = [font](std::string_view s) {
    int w = 0, h = 0;
    std::string text(s);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  };
  const SDL_Color white{255, 255, 255, 255};
  size_t start = 0;
  for (std::string& text : wrapText(key.text, key.wrapWidth, measure)) {
    Line line;
    line.start = start;
    start += text.size() + 1;  // a line break takes the one space or newline between lines
    if (!text.empty()) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
      // The block is not in the map or in bytes_ yet, so its earlier lines are counted in with
      // this one, and it cannot evict itself.
      if (surface) makeRoom(block.bytes + static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4);
      if (!surface) {
        // The line keeps its text and start without a texture, and the block is still cached, so
        // the error is not logged again while the block is held.
        Log::error("cannot render text \"" + text + "\": " + TTF_GetError());
      } else {
        line.texture = makeTexture(renderer_, surface);  // its pixels readable in software (BlendCopy.h)
        line.w = surface->w;
        line.h = surface->h;
        if (line.texture) block.bytes += static_cast<size_t>(line.w) * static_cast<size_t>(line.h) * 4;
        SDL_FreeSurface(surface);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
      }
    }
    line.text = std::move(text);
    block.lines.push_back(std::move(line));
  }
  ++renders_;
  // Added once the block is complete; destroy() later takes off the same amount.
  bytes_ += block.bytes;
  return &blocks_.emplace(key, std::move(block)).first->second;
}

}  // namespace engine
