// Synthesis: clip size and pitch, determinism for a seed, and loops that repeat without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/synth/RecipeParser.h"
#include "engine/audio/synth/Synthesizer.h"

using namespace engine::synth;

namespace {

engine::PcmClip render(const std::string& json) {
  auto r = RecipeParser::parse(json, "test.json");
  EXPECT_TRUE(r.ok()) << r.errorText();
  return r.ok() ? Synthesizer::render(*r.recipe, "audio/test") : engine::PcmClip{};
}

TEST(SynthRender, LengthRateAndPitch) {
  auto clip = render(R"({"length": 1, "sampleRate": 22050, "layers": [{"wave": "sine", "freq": "A4", "gain": 0.5}]})");
  EXPECT_EQ(clip.sampleRate, 22050);
  EXPECT_EQ(clip.channels, 1);
  ASSERT_EQ(clip.samples.size(), 22050u);
  EXPECT_EQ(clip.name, "audio/test");
  int rising = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i) rising += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  EXPECT_NEAR(rising, 440, 2);
  auto l = measureLoudness(clip);
  EXPECT_NEAR(l.peakDb, 20 * std::log10(0.5), 0.2);
  EXPECT_NEAR(l.rmsDb, 20 * std::log10(0.5 / std::sqrt(2.0)), 0.3);
}

TEST(SynthRender, LoudSumsClipInsteadOfWrapping) {
  auto clip = render(R"({"length": 0.1, "gain": 8, "layers": [{"wave": "square", "freq": 100}]})");
  for (int16_t s : clip.samples) ASSERT_GE(s, -32767);
  EXPECT_GT(measureLoudness(clip).peakDb, -0.01);
}

TEST(SynthRender, SameSeedSameSamplesOtherSeedOtherNoise) {
  const std::string noisy = R"({"length": 0.5, "seed": SEED, "layers": [
      {"type": "bursts", "wave": "noise", "count": 40, "within": 0.4, "duration": 0.05,
       "filter": {"type": "bandpass", "cutoff": 2000}, "jitter": {"gain": 0.5, "cutoff": 0.5}},
      {"wave": "pink", "gain": 0.3}]})";
  auto withSeed = [&](const char* seed) {
    std::string j = noisy;
    j.replace(j.find("SEED"), 4, seed);
    return render(j);
  };
  auto a = withSeed("7"), b = withSeed("7"), c = withSeed("8");
  ASSERT_FALSE(a.samples.empty());
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
}

// The seam of a loop: tails that ring past the end come back in at the start, and a tone spanning
// the loop gets whole cycles, so the jump from the last sample to the first is an ordinary step.
TEST(SynthRender, LoopSeamIsSeamless) {
  const std::string body = R"("length": 1.013, "bpm": 100, "layers": [
      {"wave": "saw", "freq": 97.3, "gain": 0.3, "filter": {"type": "lowpass", "cutoff": 800},
       "vibrato": {"rate": 4.3, "depth": 0.3}, "tremolo": {"rate": 3.1, "depth": 0.4}},
      {"wave": "pink", "gain": 0.2, "filter": {"type": "lowpass", "cutoff": 300}},
      {"type": "notes", "wave": "triangle", "notes": "-:1 E4:0.6", "envelope": {"release": 0.8}}])";
  auto looped = render("{\"loop\": true, " + body + "}");
  auto plain = render("{\"loop\": false, " + body + "}");
  ASSERT_TRUE(looped.loop);
  EXPECT_LE(loopSeamRatio(looped), 1.0);
  EXPECT_GT(loopSeamRatio(plain), 2.0);  // the same sound cut at the end clicks
  // The note's release (it starts at 0.6 s and rings for 0.8 s) is heard at the start of the loop.
  double head = 0;
  for (size_t i = 0; i < 4410; ++i) head += std::abs(looped.samples[i] - plain.samples[i]);
  EXPECT_GT(head / 4410, 50.0);
}

}  // namespace
