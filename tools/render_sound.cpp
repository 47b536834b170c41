// tools/render_sound.cpp — renders sound recipes to WAV and prints their figures, for authoring.
//
//   render_sound [--out DIR] [--bands] resources/audio/button_click.json ...
//
// For each recipe: length, peak, whole-clip RMS, the loudest 100 ms RMS (dBFS), the loop seam
// ratio for looping clips, and with --bands the energy per octave band of the loudest second.
// Parse errors are printed with file and JSON path; the exit status is 1 if any recipe failed.
// Dependencies: engine/audio/synth.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/synth/RecipeParser.h"
#include "engine/audio/synth/Synthesizer.h"

using namespace engine::synth;

namespace {

// Writes a 44-byte PCM header followed by the 16-bit samples. The integers are copied straight
// from memory, so the little-endian layout WAV needs comes from a little-endian host.
void writeWav(const std::filesystem::path& file, const engine::PcmClip& clip) {
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk header make 36, plus the samples.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1);
  u16(static_cast<uint16_t>(clip.channels)), u32(static_cast<uint32_t>(clip.sampleRate));
  u32(static_cast<uint32_t>(clip.sampleRate * clip.channels * 2)), u16(static_cast<uint16_t>(clip.channels * 2));
  u16(16), out.write("data", 4), u32(bytes);
  out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);
}

// In-place radix-2 transform. The length must be a power of two, which printBands ensures, and the
// result is not scaled by n.
void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the input in bit-reversed order, with j as the reversal of i: for n = 8, i = 1 pairs with
  // j = 4. Swapping only when i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wn = 1;
      for (size_t k = 0; k < len / 2; ++k, wn *= w) {
        auto u = a[i + k], v = a[i + k + len / 2] * wn;
        a[i + k] = u + v, a[i + k + len / 2] = u - v;
      }
    }
  }
}

void printBands(const engine::PcmClip& clip) {
  // Ends as the largest power of two that fits, capped at 65536: 50000 samples give 32768.
  size_t n = 1;
  while (n * 2 <= std::min<size_t>(clip.samples.size(), 65536)) n *= 2;
  if (n < 1024) return;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < n; ++i) {
    // The Hann window fades both ends to zero, so the cut edges don't leak energy into other
    // bands.
    double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1));
    a[i] = clip.samples[i] / 32768.0 * hann;
  }
  fft(a);
  std::printf("    bands:");
  for (double lo = 31.25; lo < 16000; lo *= 2) {
    double e = 0;
    // Skips bin 0, the constant offset, and the upper half, which mirrors the lower for real
    // input.
    for (size_t k = 1; k < n / 2; ++k) {
      double f = static_cast<double>(k) * clip.sampleRate / static_cast<double>(n);
      if (f >= lo && f < lo * 2) e += std::norm(a[k]);
    }
    // The label is the band's geometric centre, lo times the square root of 2. An empty band
    // prints -99, avoiding the logarithm of zero.
    std::printf(" %g:%.0f", lo * 1.414, e > 0 ? 10 * std::log10(e) : -99.0);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir;
  bool bands = false;
  int failures = 0;
  // Arguments are handled in one pass, so an option affects only the recipes after it.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      outDir = argv[++i];
      std::filesystem::create_directories(outDir);
      continue;
    }
    if (arg == "--bands") {
      bands = true;
      continue;
    }
    auto parsed = RecipeParser::loadFile(arg);
    if (!parsed.ok()) {
      std::fputs(parsed.errorText().c_str(), stderr);
      // A failed recipe is counted and the rest still render.
      ++failures;
      continue;
    }
    auto clip = Synthesizer::render(*parsed.recipe, arg);
    auto l = measureLoudness(clip);
    std::printf("%-40s %6.2fs peak %6.1f rms %6.1f loudest %6.1f", std::filesystem::path(arg).stem().c_str(),
                clip.seconds(), l.peakDb, l.rmsDb, l.loudestRmsDb);
    if (clip.loop) std::printf(" seam %.2f", loopSeamRatio(clip));
    std::printf("\n");
    if (bands) printBands(clip);
    if (!outDir.empty()) writeWav(outDir / (std::filesystem::path(arg).stem().string() + ".wav"), clip);
  }
  return failures ? 1 : 0;
}
