// engine/audio/sdl/ClipCache.h — synthesised clips kept on disk, so a recipe is rendered once per
// machine rather than at every start. A clip's file is named by a hash of the recipe's own text
// and the synthesiser's version; the file repeats that key and carries a checksum of its samples.
// A file that is short, foreign, for another recipe or damaged is ignored (and written anew by
// the next store), never trusted. Stores are atomic (a temp file renamed into place).
//
//   if (auto pcm = readCachedClip(folder, recipeText)) ...;   // null: render it
//   storeCachedClip(folder, recipeText, pcm);                 // best effort, quiet on failure
// Dependencies: AudioBackend (PcmClip).
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Bump when the synthesiser's output for a recipe changes: every cached clip is then made again.
constexpr int kSynthesizerVersion = 1;

std::filesystem::path cachedClipFile(const std::filesystem::path& folder, std::string_view recipeText);
std::shared_ptr<PcmClip> readCachedClip(const std::filesystem::path& folder, std::string_view recipeText);
bool storeCachedClip(const std::filesystem::path& folder, std::string_view recipeText, const PcmClip& clip);

}  // namespace engine
