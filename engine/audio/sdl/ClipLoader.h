// engine/audio/sdl/ClipLoader.h — a clip's resource path to samples.
//
//   auto r = loadClip("resources", "audio/button_click");
//   if (!r.clip) for (auto& e : r.errors) Log::error(e);
//
// "audio/button_click" is looked up as <root>/audio/button_click.json (a sound recipe, synthesised
// now), else .wav, else .ogg (files the project made itself). WAV is decoded by SDL and needs no
// sound device; OGG is decoded by SDL_mixer and so needs the device open (SdlMixerBackend). Every
// error names the file, and for recipes the JSON path. Files are read with a size limit.
// Dependencies: engine/audio/synth, engine/data (resource paths, validators), SDL2, SDL2_mixer.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Resources;

struct ClipLoadResult {
  std::shared_ptr<const PcmClip> clip;  // null on failure
  std::vector<std::string> errors;      // "resources/audio/x.json: /layers/0/freq: ..."
};

constexpr size_t kMaxSoundFileBytes = 32u << 20;

// `silent`: a recipe gives silence of its length instead of being synthesised (nothing will hear
// it: headless runs), so sources still play for as long as the sound lasts. `cacheFolder`, when
// given, keeps synthesised recipes on disk (ClipCache.h): read from there when they were made before.
ClipLoadResult loadClip(const std::filesystem::path& resourcesRoot, std::string_view clipPath, bool silent = false,
                        const std::filesystem::path& cacheFolder = {});

// Every sound recipe under <root>/audio as a clip path ("audio/button_click"), sorted.
std::vector<std::string> recipeClipPaths(const std::filesystem::path& resourcesRoot);

// The file a clip path names (recipe first), or empty when none exists or the path is unsafe.
std::filesystem::path findClipFile(const std::filesystem::path& resourcesRoot, std::string_view clipPath);

// How a template naming a sound that has no file is treated: refused (`--validate`, which must
// report it), or warned about and loaded, the sound then playing silent as a broken one does
// (the game, so one lost sound file never stops a scene from loading).
enum class MissingClip { Refuse, Warn };

// Registers with `resources` the clip reference check (the file must exist) and the validator
// that parses every recipe under "audio/", for the load-time checks and `--validate`.
void installClipChecks(Resources& resources, MissingClip missing = MissingClip::Refuse);

}  // namespace engine
