// engine/audio/synth/Synthesizer.h — turns a parsed Recipe into a 16-bit mono PcmClip.
//
//   auto parsed = RecipeParser::loadFile("resources/audio/click.json");
//   if (parsed.ok()) engine::PcmClip clip = Synthesizer::render(*parsed.recipe, "audio/click");
//
// Notes: the same recipe and seed always give the same samples (our own random generator, no
// clocks). A looping recipe is rendered on a ring: whatever rings past the end (a release, a burst)
// comes back in at the start, and layers that span the whole loop are kept seamless (see Layer::
// continuous), so the clip repeats without a click.
// Dependencies: SynthRecipe, engine/audio/AudioBackend.h (PcmClip).
#pragma once

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/synth/SynthRecipe.h"

namespace engine::synth {

class Synthesizer {
 public:
  static PcmClip render(const Recipe& recipe, std::string name = {});
};

// Loudness figures of a clip, in dBFS (full scale = 0 dB; silence reads -120).
struct ClipLoudness {
  double peakDb = -120;
  double rmsDb = -120;         // over the whole clip
  double loudestRmsDb = -120;  // the loudest 100 ms window: how loud a short effect sounds
};
ClipLoudness measureLoudness(const PcmClip& clip);

// How far the step from the last sample back to the first stands out: the seam's jump divided by
// the 99.9th percentile of all sample-to-sample steps (≤ 1 means the seam is an ordinary step).
double loopSeamRatio(const PcmClip& clip);

}  // namespace engine::synth
