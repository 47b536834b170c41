// engine/audio/synth/SynthRecipe.h — a sound recipe as parsed from resources/audio/<name>.json: layers of
// tones, note sequences or random bursts, each with an envelope, an optional filter and modulation.
// The format is described in docs/audio-recipes.md; RecipeParser fills and validates these records,
// Synthesizer turns them into samples.
// Dependencies: none.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::synth {

// Bounds that keep bad data from allocating gigabytes or running for minutes.
struct RecipeLimits {
  static constexpr double kMaxLength = 120.0;         // seconds of clip
  static constexpr double kMaxStageSeconds = 10.0;    // one envelope stage (so tails stay short)
  static constexpr double kMaxVoiceSeconds = 2000.0;  // total sounding time of all voices of a recipe
  static constexpr int kMinSampleRate = 8000;
  static constexpr int kMaxSampleRate = 96000;
  static constexpr int kMaxLayers = 64;
  static constexpr int kMaxVoicesPerLayer = 10000;  // notes after repeats, or bursts
  static constexpr double kMaxGain = 16.0;
  static constexpr size_t kMaxFileBytes = 1 << 20;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise, PinkNoise };
enum class Curve { Linear, Exponential };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

inline bool isNoise(Wave w) { return w == Wave::Noise || w == Wave::PinkNoise; }

// Times in seconds; sustain is a level 0..1. The release starts when the gate closes.
struct Envelope {
  double attack = 0.002;
  double decay = 0;
  double sustain = 1;
  double release = 0.005;
  Curve curve = Curve::Linear;  // shape of decay and release
};

struct Filter {
  FilterType type = FilterType::None;
  double cutoff = 1000;             // Hz (centre frequency for bandpass)
  std::optional<double> cutoffEnd;  // sweeps over each voice when set
  double q = 0.7071;
};

// Vibrato: rate Hz, depth in semitones. Tremolo: rate Hz, depth 0..1 of the gain.
struct Modulation {
  double rate = 0;
  double depth = 0;
  bool active() const { return rate > 0 && depth > 0; }
};

struct Note {
  std::vector<double> freqs;  // one per chord tone; empty on noise layers
  double beat = 0;            // from the layer's start
  double beats = 1;           // how long the note is held; the release rings on after it
  double gain = 1;
};

// Copies of the layer's tone at random times inside [start, start + within]; each copy's gain,
// duration, frequency and cutoff vary by up to ±jitter (a fraction) around the layer's values.
struct Bursts {
  int count = 0;
  double within = 0;
  std::optional<uint64_t> seed;  // defaults to one derived from the recipe seed and the layer index
  double gainJitter = 0, durationJitter = 0, freqJitter = 0, cutoffJitter = 0;
};

enum class LayerKind { Tone, Notes, Bursts };

struct Layer {
  LayerKind kind = LayerKind::Tone;
  Wave wave = Wave::Sine;
  double freq = 440;
  std::optional<double> freqEnd;  // sweep target over the tone's duration
  Curve sweep = Curve::Exponential;
  double duty = 0.5;    // square waves
  double bend = 0;      // semitones every voice glides by (a kick drum's drop, a zap)
  double bendTime = 0;  // seconds the bend takes; 0: the voice's held time
  double start = 0;
  std::optional<double> duration;  // tone and burst length (release included); default: to the clip's end
  double gain = 1;
  double fadeIn = 0, fadeOut = 0;  // over the whole layer
  Envelope envelope;
  Filter filter;
  Modulation vibrato, tremolo;
  // Notes
  std::vector<Note> notes;  // expanded: repeats already applied
  double bpm = 0;
  // True for a tone that spans a looping clip: it sounds without a gate and its pitch and
  // modulation are nudged to whole cycles per loop so the seam is inaudible.
  bool continuous = false;
  // Bursts
  Bursts bursts;
};

struct Recipe {
  int sampleRate = 44100;
  double length = 0;  // seconds; resolved by the parser (given, from beats, or the end of the last layer)
  double gain = 1;
  bool loop = false;
  uint64_t seed = 1;
  std::vector<Layer> layers;
};

}  // namespace engine::synth
