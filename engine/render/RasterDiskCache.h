// engine/render/RasterDiskCache.h — sprite rasters kept on disk, so a drawing is rasterised once
// per machine, size and quality rather than at every start. A raster's file is named by a key
// made of the drawing's content, the raster's size and the size its detail was rasterised at (a
// lower quality); the file repeats the key, the format and the size, and carries a checksum of
// its pixels. A file that is short, foreign, for another key or damaged is ignored (and written
// anew by the next store), never trusted. Stores are atomic (a temp file renamed into place), and
// the folder is kept under a byte bound, the files least recently used going first.
//
//   RasterDiskCache disk(folder);
//   RasterKey key{contentHash(svgText), w, h, detailW, detailH};
//   if (auto px = disk.read(key)) ...;     // nothing: rasterise it
//   disk.store(key, pixels);               // best effort, quiet on failure
// Safe to use from several threads at once. No SDL: the pixel format is the caller's number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Bump when the rasteriser's output for a drawing changes: every cached raster is made again.
constexpr uint32_t kRasterCacheVersion = 1;

// A hash of a drawing's content (its file text and anything else that shapes its pixels).
uint64_t contentHash(std::string_view text, uint64_t seed = 0);

struct RasterKey {
  uint64_t content = 0;
  int w = 0, h = 0;              // the raster's size
  int detailW = 0, detailH = 0;  // the size its detail was rasterised at (the quality)
  uint64_t hash() const;
};

// Pixels of 4 bytes each, rows packed (w * 4 bytes apart); at most the key's size (a drawing
// keeps its aspect inside it).
struct RasterPixels {
  int w = 0, h = 0;
  uint32_t format = 0;  // the caller's pixel format number, kept as given
  bool opaque = false;
  std::vector<uint8_t> bytes;
};

class RasterDiskCache {
 public:
  static constexpr uint64_t kDefaultMaxBytes = uint64_t{512} << 20;
  static constexpr int kMaxSide = 16384;

  explicit RasterDiskCache(std::filesystem::path folder, uint64_t maxBytes = kDefaultMaxBytes);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileFor(const RasterKey& key) const;
  // The cached raster of `key`, or nothing when there is none or its file cannot be trusted.
  std::optional<RasterPixels> read(const RasterKey& key);
  bool store(const RasterKey& key, const RasterPixels& pixels);
  // Removes the least recently used files until the folder holds at most `target` bytes.
  void trimTo(uint64_t target);

 private:
  std::filesystem::path folder_;
  uint64_t maxBytes_;
  std::mutex mutex_;
  std::optional<uint64_t> heldBytes_;  // the folder's size as last counted, plus stores since
};

}  // namespace engine
