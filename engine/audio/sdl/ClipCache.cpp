/*
 * Maps a recipe's text to a file name through a 64-bit hash and reads or writes the rendered
 * samples there. A file is a fixed header, the raw 16-bit samples and a checksum, in that order
 * and in the machine's own byte order. Reading recomputes the key and the checksum and gives null
 * on a mismatch, so the caller renders again; storing builds the whole file under a temporary name
 * first. An empty folder turns both off.
 */
#include "engine/audio/sdl/ClipCache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'C', 'R', 'B', 'P', 'C', 'M', '1'};
constexpr uint64_t kMaxSamples = uint64_t{64} << 20;  // 128 MB of 16-bit samples

// Passing an earlier result as h continues that hash, so two pieces of data chain into one value.
uint64_t fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

uint64_t keyOf(std::string_view recipe) {
  const int version = kSynthesizerVersion;
  return fnv1a(recipe.data(), recipe.size(), fnv1a(&version, sizeof version));
}

// Written to disk as it lies in memory, 40 bytes; a change to its fields needs a new kMagic so
// that older files are refused.
struct Header {
  char magic[8];
  uint64_t key;
  uint32_t sampleRate;
  uint32_t channels;
  uint32_t loop;
  uint32_t reserved;
  uint64_t count;
};

}  // namespace

fs::path cachedClipFile(const fs::path& folder, std::string_view recipeText) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(keyOf(recipeText)));
  return folder / name;
}

std::shared_ptr<PcmClip> readCachedClip(const fs::path& folder, std::string_view recipeText) {
  if (folder.empty()) return nullptr;
  std::ifstream in(cachedClipFile(folder, recipeText), std::ios::binary);
  if (!in) return nullptr;
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != keyOf(recipeText)) return nullptr;
  // Checked before the resize below, so a damaged count cannot ask for a huge allocation.
  if (h.sampleRate < 1000 || h.sampleRate > 384000 || h.channels < 1 || h.channels > 8 || h.count > kMaxSamples)
    return nullptr;
  auto clip = std::make_shared<PcmClip>();
  clip->samples.resize(static_cast<size_t>(h.count));
  uint64_t sum = 0;
  const auto bytes = static_cast<std::streamsize>(h.count * sizeof(int16_t));
  if (!in.read(reinterpret_cast<char*>(clip->samples.data()), bytes)) return nullptr;
  if (!in.read(reinterpret_cast<char*>(&sum), sizeof sum)) return nullptr;
  if (in.peek() != std::char_traits<char>::eof()) return nullptr;  // trailing bytes: not ours
  if (sum != fnv1a(clip->samples.data(), static_cast<size_t>(bytes), h.key)) return nullptr;
  clip->sampleRate = static_cast<int>(h.sampleRate);
  clip->channels = static_cast<int>(h.channels);
  clip->loop = h.loop != 0;
  return clip;
}

bool storeCachedClip(const fs::path& folder, std::string_view recipeText, const PcmClip& clip) {
  if (folder.empty() || clip.channels < 1 || clip.sampleRate < 1 || clip.samples.size() > kMaxSamples) return false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = cachedClipFile(folder, recipeText);
  // The process id keeps two processes storing the same recipe from writing into one temp file.
  const fs::path temp = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = keyOf(recipeText);
  h.sampleRate = static_cast<uint32_t>(clip.sampleRate);
  h.channels = static_cast<uint32_t>(clip.channels);
  h.loop = clip.loop ? 1 : 0;
  h.count = clip.samples.size();
  const size_t bytes = clip.samples.size() * sizeof(int16_t);
  const uint64_t sum = fnv1a(clip.samples.data(), bytes, h.key);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(clip.samples.data()), static_cast<std::streamsize>(bytes));
    out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    // Stream errors stick, so this one test also catches a failed open or an earlier failed write.
    if (!out.flush()) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace engine
