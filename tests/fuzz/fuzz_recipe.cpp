// Sound recipes from arbitrary bytes: the parser must report, never crash or allocate without
// bound; a recipe it accepts must render (short ones only, so each input stays quick).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/synth/RecipeParser.h"
#include "engine/audio/synth/Synthesizer.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::synth;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  RecipeParseResult parsed = RecipeParser::parse(text, "audio/fuzz.json");
  if (!parsed.ok()) return 0;
  const Recipe& r = *parsed.recipe;
  size_t voices = 0;
  for (const Layer& l : r.layers) voices += 1 + l.notes.size() + static_cast<size_t>(l.bursts.count);
  if (r.length * r.sampleRate <= 22050 && voices <= 256) {
    engine::PcmClip clip = Synthesizer::render(r, "audio/fuzz");
    (void)clip;
  }
  return 0;
}
