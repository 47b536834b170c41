/*
 * Turns a clip path into 16-bit samples and checks such paths for the resource system. loadClip
 * finds the file, reads it whole into memory and branches on its extension: a recipe is parsed,
 * then silenced, fetched from the cache or rendered, while other files are decoded and passed
 * through toPcm16. Failures travel up as text and end in the result's error list with the clip
 * left null. The checks installed at the end reuse the same lookup and recipe parser, so they
 * agree with what a load would find.
 */
#include "engine/audio/sdl/ClipLoader.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <unordered_set>

#include "engine/audio/sdl/ClipCache.h"
#include "engine/audio/synth/RecipeParser.h"
#include "engine/audio/synth/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateLoader.h"

namespace engine {

namespace {

// The order is the precedence: with both x.json and x.wav present, the recipe wins.
constexpr const char* kExtensions[] = {".json", ".wav", ".ogg"};

bool readFile(const std::filesystem::path& file, std::string& out, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = "cannot be read";
    return false;
  }
  // Tested before the resize, so an oversized file costs no memory.
  if (size > kMaxSoundFileBytes) {
    error = "larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  out.resize(static_cast<size_t>(size));
  if (!in.read(out.data(), static_cast<std::streamsize>(size))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

// Interleaved samples of any SDL format → 16-bit at the same rate and channel count.
bool toPcm16(const Uint8* data, size_t bytes, SDL_AudioFormat format, int channels, int rate, PcmClip& clip,
             std::string& error) {
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
    error = "unsupported sample format (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, static_cast<Uint8>(channels),
                        rate) < 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
  // the input, and not just the final one. 8-bit mono shows the growth: 1000 bytes in give 2000
  // bytes out, still 1000 samples.
  std::vector<Uint8> buf(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  if (bytes) std::memcpy(buf.data(), data, bytes);
  size_t outBytes = bytes;
  if (cvt.needed) {
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = std::string("cannot convert the samples: ") + SDL_GetError();
      return false;
    }
    outBytes = static_cast<size_t>(cvt.len_cvt);
  }
  const size_t frame = sizeof(int16_t) * static_cast<size_t>(channels);
  // For stereo a frame is 4 bytes, so 10 bytes are cut to 8, which is 4 samples or 2 whole frames.
  outBytes -= outBytes % frame;  // a torn last frame is dropped
  clip.samples.resize(outBytes / sizeof(int16_t));
  if (outBytes) std::memcpy(clip.samples.data(), buf.data(), outBytes);
  clip.sampleRate = rate;
  clip.channels = channels;
  return true;
}

bool decodeWav(const std::string& bytes, PcmClip& clip, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw on success and on failure alike, so no path here frees it. The sample
  // buffer is ours, and is released once toPcm16 has copied from it.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &len)) {
    error = std::string("not a WAV file SDL can read: ") + SDL_GetError();
    return false;
  }
  bool ok = toPcm16(data, len, spec.format, spec.channels, spec.freq, clip, error);
  SDL_FreeWAV(data);
  return ok;
}

bool decodeWithMixer(const std::string& bytes, PcmClip& clip, std::string& error) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Mix_LoadWAV_RW converts to the device's format as it decodes, so the chunk must be described
  // by this queried spec. The clip therefore carries the device's rate and channel count, not the
  // file's.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
    error = "OGG files are decoded by the sound device, and none is open";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    error = std::string("cannot decode: ") + Mix_GetError();
    return false;
  }
  bool ok = toPcm16(chunk->abuf, chunk->alen, format, channels, rate, clip, error);
  Mix_FreeChunk(chunk);
  return ok;
}

}  // namespace

std::filesystem::path findClipFile(const std::filesystem::path& resourcesRoot, std::string_view clipPath) {
  if (!isSafeResourcePath(clipPath)) return {};
  for (const char* ext : kExtensions) {
    auto file = resourcesRoot / (std::string(clipPath) + ext);
    std::error_code ec;
    // The error_code overload makes a file that cannot be examined count as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

std::vector<std::string> recipeClipPaths(const std::filesystem::path& resourcesRoot) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing audio folder sets ec and gives an empty list. Subfolders are not entered, so only
  // recipes directly under audio/ are returned.
  for (auto it = std::filesystem::directory_iterator(resourcesRoot / "audio", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") out.push_back("audio/" + it->path().stem().generic_string());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

ClipLoadResult loadClip(const std::filesystem::path& resourcesRoot, std::string_view clipPath, bool silent,
                        const std::filesystem::path& cacheFolder) {
  ClipLoadResult result;
  const std::string shown = (resourcesRoot / std::string(clipPath)).generic_string();
  // findClipFile also returns empty for an unsafe path, so testing it first keeps that error apart
  // from a missing file.
  if (!isSafeResourcePath(clipPath)) {
    result.errors.push_back("\"" + std::string(clipPath) + "\": not a resource path");
    return result;
  }
  const auto file = findClipFile(resourcesRoot, clipPath);
  if (file.empty()) {
    result.errors.push_back(shown + ".json: no such sound (nor .wav or .ogg)");
    return result;
  }
  const std::string name = file.generic_string();
  std::string bytes, error;
  if (!readFile(file, bytes, error)) {
    result.errors.push_back(name + ": " + error);
    return result;
  }
  auto clip = std::make_shared<PcmClip>();
  if (file.extension() == ".json") {
    auto parsed = synth::RecipeParser::parse(bytes, name);
    if (!parsed.ok()) {
      for (const auto& e : parsed.errors) result.errors.push_back(e.message());
      return result;
    }
    const synth::Recipe& recipe = *parsed.recipe;
    // Taken before the cache is touched, so silence is never stored under a recipe's key.
    if (silent) {
      clip->name = std::string(clipPath);
      clip->sampleRate = recipe.sampleRate;
      clip->loop = recipe.loop;
      // A length of 0.5 at 44100 Hz gives 22050 zero samples.
      clip->samples.assign(static_cast<size_t>(std::llround(recipe.length * recipe.sampleRate)), 0);
    } else if (auto cached = readCachedClip(cacheFolder, bytes)) {
      *clip = std::move(*cached);
      // The cache file holds no name, and two paths with identical recipe text share one file, so
      // the name comes from the path asked for.
      clip->name = std::string(clipPath);
    } else {
      *clip = synth::Synthesizer::render(recipe, std::string(clipPath));
      // The key is hashed from the raw file text, so even a whitespace edit renders anew. The
      // result is ignored because the clip in memory is complete either way.
      storeCachedClip(cacheFolder, bytes, *clip);
    }
  } else {
    bool ok = file.extension() == ".wav" ? decodeWav(bytes, *clip, error) : decodeWithMixer(bytes, *clip, error);
    if (!ok) {
      result.errors.push_back(name + ": " + error);
      return result;
    }
    // Backends refuse to play an empty clip, so it is reported here, where the file can still be
    // named.
    if (clip->samples.empty()) {
      result.errors.push_back(name + ": holds no samples");
      return result;
    }
    clip->name = std::string(clipPath);
  }
  result.clip = std::move(clip);
  return result;
}

// Both callbacks hold resources by reference and must not run after it is gone. The found set is
// shared, so copies of the callback use one memory.
void installClipChecks(Resources& resources, MissingClip missing) {
  // A clip found once stays found for the run (as sprites do, SpriteChecks.cpp).
  auto found = std::make_shared<std::unordered_set<std::string>>();
  resources.setPathCheck(FieldKind::Clip, [&resources, missing, found](const std::string& path) -> std::string {
    // An empty path passes, as it names no sound. Only hits are remembered: a missing file is
    // looked for again at each check, so one added later is found, and under Warn each check of a
    // missing one logs again.
    if (path.empty() || found->count(path)) return {};
    if (!findClipFile(resources.root(), path).empty()) {
      found->insert(path);
      return {};
    }
    std::string problem = "dangling reference: no sound '" + path + "' (" + resources.displayName(path) +
                          ", .wav or .ogg)";
    if (missing == MissingClip::Refuse) return problem;
    Log::warn(problem + "; it plays silent");
    return {};
  });
  // Recipes are only parsed here, not rendered, and every parse error is passed on rather than
  // just the first.
  resources.addValidator("audio/", [&resources](const std::string& path, const std::string& text) {
    std::vector<std::string> problems;
    for (const auto& e : synth::RecipeParser::parse(text, resources.displayName(path)).errors)
      problems.push_back(e.message());
    return problems;
  });
}

}  // namespace engine
