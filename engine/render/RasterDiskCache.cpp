/*
 * Stores each raster as one file, named by the key's hash: a fixed header followed by the packed
 * pixels. read() checks the header, the length and the checksum before it hands pixels out, then
 * renews the file's write time, which trimTo() sorts by to delete the longest unused first.
 * store() writes a temp file, renames it into place and adds to a running byte count that decides
 * when to trim. The mutex guards only that count and the trimming; raster reads and writes run
 * without it.
 */
#include "engine/render/RasterDiskCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'C', 'R', 'B', 'R', 'A', 'S', 'T'};
constexpr const char* kExtension = ".raster";

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdull;
}

// Eight bytes at a step: a full-screen raster is checked in about a millisecond.
uint64_t checksum(const uint8_t* p, size_t n, uint64_t seed) {
  uint64_t h = seed ^ (n * 0x9e3779b97f4a7c15ull);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    h = (h ^ v) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return mix(h, n);
}

// Written to disk as raw bytes, so field order and sizes are the file format. `reserved` brings
// `sum` to offset 40 without hidden padding, 48 bytes in all.
struct Header {
  char magic[8];
  uint32_t version;
  uint32_t format;
  uint64_t key;
  uint32_t w, h;
  uint32_t opaque;
  uint32_t reserved;
  uint64_t sum;
};

// A drawing keeps its aspect inside the size asked for, so its pixels may fall a little short of
// the key's size, never past it.
bool fits(const RasterKey& key, uint32_t w, uint32_t h) {
  return w >= 1 && h >= 1 && w <= static_cast<uint32_t>(key.w) && h <= static_cast<uint32_t>(key.h);
}

// A temp file ends in ".tmp", so trimming neither counts nor deletes a store still being written.
bool isRasterFile(const fs::directory_entry& e) {
  std::error_code ec;
  return e.is_regular_file(ec) && e.path().extension() == kExtension;
}

}  // namespace

uint64_t contentHash(std::string_view text, uint64_t seed) {
  return checksum(reinterpret_cast<const uint8_t*>(text.data()), text.size(), seed ^ 0x5c7b1a4e3d2f6081ull);
}

uint64_t RasterKey::hash() const {
  // The version is part of the hash, so after a bump older files are no longer looked up and stay
  // until trimmed.
  uint64_t k = mix(content, kRasterCacheVersion);
  for (int v : {w, h, detailW, detailH}) k = mix(k, static_cast<uint32_t>(v));
  return k;
}

RasterDiskCache::RasterDiskCache(fs::path folder, uint64_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {}

fs::path RasterDiskCache::fileFor(const RasterKey& key) const {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(key.hash()), kExtension);
  return folder_ / name;
}

std::optional<RasterPixels> RasterDiskCache::read(const RasterKey& key) {
  // fits() casts the key's sides to unsigned, so they must be positive first; the upper bound
  // keeps the buffer below at 16384 * 16384 * 4 bytes, 1 GiB, at most.
  if (folder_.empty() || key.w < 1 || key.h < 1 || key.w > kMaxSide || key.h > kMaxSide) return std::nullopt;
  const fs::path file = fileFor(key);
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  // The key in the header catches a file that was copied or renamed to another key's name.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kRasterCacheVersion || h.key != key.hash())
    return std::nullopt;
  if (!fits(key, h.w, h.h) || h.opaque > 1) return std::nullopt;
  RasterPixels px;
  px.w = static_cast<int>(h.w);
  px.h = static_cast<int>(h.h);
  px.format = h.format;
  px.opaque = h.opaque != 0;
  px.bytes.resize(static_cast<size_t>(px.w) * static_cast<size_t>(px.h) * 4);
  if (!in.read(reinterpret_cast<char*>(px.bytes.data()), static_cast<std::streamsize>(px.bytes.size())))
    return std::nullopt;
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // trailing bytes: not ours
  if (h.sum != checksum(px.bytes.data(), px.bytes.size(), h.key)) return std::nullopt;
  std::error_code ec;
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // recently used: trimmed last
  return px;
}

bool RasterDiskCache::store(const RasterKey& key, const RasterPixels& px) {
  if (folder_.empty() || key.w < 1 || key.h < 1 || key.w > kMaxSide || key.h > kMaxSide || px.w < 0 || px.h < 0 ||
      !fits(key, static_cast<uint32_t>(px.w), static_cast<uint32_t>(px.h)) ||
      px.bytes.size() != static_cast<size_t>(px.w) * static_cast<size_t>(px.h) * 4)
    return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = fileFor(key);
  // Named by process and thread: two workers storing the same raster never share a temp file.
  const fs::path temp = file.string() + "." + std::to_string(::getpid()) + "." +
                        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + ".tmp";
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kRasterCacheVersion;
  h.format = px.format;
  h.key = key.hash();
  h.w = static_cast<uint32_t>(px.w);
  h.h = static_cast<uint32_t>(px.h);
  h.opaque = px.opaque ? 1 : 0;
  h.sum = checksum(px.bytes.data(), px.bytes.size(), h.key);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(px.bytes.data()), static_cast<std::streamsize>(px.bytes.size()));
    // Flushing before the rename brings out a failed open or a full disk while the file still has
    // its temp name.
    if (!out.flush()) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  const uint64_t written = sizeof h + px.bytes.size();
  std::optional<uint64_t> trimTarget;
  {
    // Counted once, then kept up by each store; past the bound a quarter is freed, so the folder
    // is not listed again at every store.
    std::lock_guard lock(mutex_);
    // The first store has no count yet, so trimTo() lists the folder, this file included, and sets
    // it. Later, with the default bound of 512 MiB, passing it trims to 384 MiB.
    if (!heldBytes_)
      trimTarget = maxBytes_;
    else if ((*heldBytes_ += written) > maxBytes_)
      trimTarget = maxBytes_ / 4 * 3;
  }
  // Called after the lock above is released, because trimTo() takes the same mutex, which is not
  // recursive.
  if (trimTarget) trimTo(*trimTarget);
  return true;
}

void RasterDiskCache::trimTo(uint64_t target) {
  std::lock_guard lock(mutex_);
  struct Held {
    fs::path path;
    fs::file_time_type used;
    uint64_t bytes;
  };
  std::vector<Held> files;
  uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!isRasterFile(*it)) continue;
    std::error_code e;
    const uint64_t bytes = it->file_size(e);
    const auto used = it->last_write_time(e);
    if (e) continue;
    files.push_back({it->path(), used, bytes});
    total += bytes;
  }
  std::sort(files.begin(), files.end(), [](const Held& a, const Held& b) { return a.used < b.used; });
  for (const Held& f : files) {
    if (total <= target) break;
    std::error_code e;
    // Only a file really removed lowers the total, so one that cannot be deleted stays counted and
    // the next oldest is tried.
    if (fs::remove(f.path, e)) total -= f.bytes;
  }
  heldBytes_ = total;
}

}  // namespace engine
