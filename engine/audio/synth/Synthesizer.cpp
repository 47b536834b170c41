// engine/audio/synth/Synthesizer.cpp — voices, oscillators, envelopes and filters.
//
//   Rng          splitmix64: portable, so a seed means the same noise on every machine
//   Biquad       the usual second-order low/high/band-pass, recomputed while the cutoff sweeps
//   Oscillator   band-limited square and saw (polyBLEP), sine, triangle, white and pink noise
//   voicesOf     a layer's tone, notes or bursts as voices (start, held time, pitch, gain)
//   renderVoice  one voice into the mix; on a looping clip the write position wraps around
#include "engine/audio/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double signedUnit() { return unit() * 2 - 1; }                                            // [-1, 1)

 private:
  uint64_t state_;
};

uint64_t mixSeed(uint64_t a, uint64_t b) { return Rng(a * 0x2545F4914F6CDD1Dull ^ (b + 0x632BE59BD9B4E019ull)).next(); }

class Biquad {
 public:
  Biquad(FilterType type, double q, double sampleRate) : type_(type), q_(q), sr_(sampleRate) {}
  void setCutoff(double hz) {
    if (type_ == FilterType::None) return;
    double f = std::clamp(hz, 10.0, 0.45 * sr_);
    double w = kTwoPi * f / sr_, cw = std::cos(w), alpha = std::sin(w) / (2 * q_);
    double b0, b1, b2;
    switch (type_) {
      case FilterType::Lowpass: b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2; break;
      case FilterType::Highpass: b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2; break;
      default: b0 = alpha, b1 = 0, b2 = -alpha; break;  // band-pass, 0 dB peak
    }
    double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
  }
  double process(double x) {
    if (type_ == FilterType::None) return x;
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  FilterType type_;
  double q_, sr_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

class Oscillator {
 public:
  Oscillator(Wave wave, double duty, uint64_t seed) : wave_(wave), duty_(duty), rng_(seed) {}
  void restartRandom(uint64_t seed) { rng_ = Rng(seed); }
  // One sample at the current phase, then advances by dt (cycles per sample).
  double next(double dt) {
    double p = phase_, v = 0;
    dt = std::clamp(dt, 0.0, 0.5);
    switch (wave_) {
      case Wave::Sine: v = std::sin(kTwoPi * p); break;
      case Wave::Triangle: v = 1 - 4 * std::abs(p - 0.5); break;
      case Wave::Saw: v = 2 * p - 1 - polyBlep(p, dt); break;
      case Wave::Square: {
        v = p < duty_ ? 1.0 : -1.0;
        v += polyBlep(p, dt);
        double q = p - duty_ + (p < duty_ ? 1.0 : 0.0);
        v -= polyBlep(q, dt);
        v -= 2 * duty_ - 1;  // keep a narrow pulse centred on zero
        break;
      }
      case Wave::Noise: v = rng_.signedUnit(); break;
      case Wave::PinkNoise: {  // Paul Kellet's economy filter over white noise
        double w = rng_.signedUnit();
        b0_ = 0.99765 * b0_ + w * 0.0990460;
        b1_ = 0.96300 * b1_ + w * 0.2965164;
        b2_ = 0.57000 * b2_ + w * 1.0526913;
        v = (b0_ + b1_ + b2_ + w * 0.1848) * 0.3;
        break;
      }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return v;
  }

 private:
  Wave wave_;
  double duty_;
  Rng rng_;
  double phase_ = 0, b0_ = 0, b1_ = 0, b2_ = 0;
};

// Level 0..1 at time t of a voice held for `gate` seconds.
double envelopeAt(const Envelope& e, double t, double gate) {
  auto shape = [&](double u) {  // 1 → 0 over u in [0, 1]
    u = std::clamp(u, 0.0, 1.0);
    if (e.curve == Curve::Linear) return 1 - u;
    constexpr double k = 5.0;
    return (std::exp(-k * u) - std::exp(-k)) / (1 - std::exp(-k));
  };
  auto held = [&](double x) {
    if (x < e.attack) return x / e.attack;
    x -= e.attack;
    if (x < e.decay) return e.sustain + (1 - e.sustain) * shape(x / e.decay);
    return e.sustain;
  };
  if (t <= gate) return held(t);
  if (e.release <= 0) return 0.0;
  return held(gate) * shape((t - gate) / e.release);
}

struct Voice {
  double start = 0, gate = 0, freq = 440, gain = 1, cutoffScale = 1;
  uint64_t seed = 0;
};

std::vector<Voice> voicesOf(const Layer& l, size_t layerIndex, const Recipe& recipe) {
  std::vector<Voice> out;
  const uint64_t layerSeed = mixSeed(recipe.seed, layerIndex);
  const double release = l.envelope.release;
  switch (l.kind) {
    case LayerKind::Tone: {
      double d = l.duration.value_or(recipe.length - l.start);
      out.push_back({l.start, l.continuous ? d : std::max(0.0, d - release), l.freq, 1, 1, layerSeed});
      break;
    }
    case LayerKind::Notes: {
      if (!(l.bpm > 0)) break;
      const double spb = 60.0 / l.bpm;
      for (size_t i = 0; i < l.notes.size(); ++i) {
        const Note& n = l.notes[i];
        double start = l.start + n.beat * spb, gate = n.beats * spb;
        if (n.freqs.empty()) out.push_back({start, gate, l.freq, n.gain, 1, mixSeed(layerSeed, i)});
        for (size_t k = 0; k < n.freqs.size(); ++k)
          out.push_back({start, gate, n.freqs[k], n.gain, 1, mixSeed(layerSeed, i * 17 + k)});
      }
      break;
    }
    case LayerKind::Bursts: {
      const Bursts& b = l.bursts;
      Rng rng(b.seed ? *b.seed : layerSeed);
      const double d = l.duration.value_or(0.05);
      for (int i = 0; i < b.count; ++i) {
        Voice v;
        v.start = l.start + rng.unit() * b.within;
        v.gate = std::max(0.0, d * (1 + b.durationJitter * rng.signedUnit()) - release);
        v.freq = l.freq * (1 + b.freqJitter * rng.signedUnit());
        v.gain = 1 + b.gainJitter * rng.signedUnit();
        v.cutoffScale = 1 + b.cutoffJitter * rng.signedUnit();
        v.seed = rng.next();
        out.push_back(v);
      }
      break;
    }
  }
  return out;
}

struct LayerRange {
  double begin, end;
};

class Renderer {
 public:
  // A recipe built in code rather than parsed still cannot ask for more than the limits allow.
  explicit Renderer(const Recipe& r)
      : r_(r), sr_(std::clamp(r.sampleRate, RecipeLimits::kMinSampleRate, RecipeLimits::kMaxSampleRate)) {
    const double length = std::isfinite(r.length) ? std::clamp(r.length, 0.0, RecipeLimits::kMaxLength) : 0.0;
    n_ = std::max<size_t>(1, static_cast<size_t>(std::llround(length * sr_)));
    mix_.assign(n_, 0.0);
  }

  void renderLayer(const Layer& l, size_t index) {
    auto voices = voicesOf(l, index, r_);
    LayerRange range{1e300, 0};
    for (const auto& v : voices) {
      range.begin = std::min(range.begin, v.start);
      range.end = std::max(range.end, v.start + v.gate + (l.continuous ? 0 : l.envelope.release));
    }
    for (const auto& v : voices) renderVoice(l, v, range);
  }

  std::vector<double>& mix() { return mix_; }

 private:
  void add(size_t i, double x) {
    if (i < n_)
      mix_[i] += x;
    else if (r_.loop)
      mix_[i % n_] += x;
  }

  // Pitch as a multiple of the voice's base frequency at time t of a voice lasting `len`.
  double pitchAt(const Layer& l, double t, double len, double gate) const {
    double m = 1;
    if (l.freqEnd && l.kind == LayerKind::Tone && len > 0) {
      double u = std::clamp(t / len, 0.0, 1.0), ratio = *l.freqEnd / l.freq;
      m = l.sweep == Curve::Exponential ? std::pow(ratio, u) : 1 + (ratio - 1) * u;
    }
    if (l.bend != 0) {
      double bt = l.bendTime > 0 ? l.bendTime : std::max(gate, 1e-6);
      m *= std::pow(2.0, l.bend / 12 * std::min(t / bt, 1.0));
    }
    return m;
  }

  // Pitch, gain and cutoff change at a control rate of one value per kBlock samples; the gain is
  // interpolated across the block, so even a half-millisecond attack stays smooth.
  static constexpr size_t kBlock = 16;

  void renderVoice(const Layer& l, const Voice& v, const LayerRange& range) {
    const double len = l.continuous ? v.gate : v.gate + l.envelope.release;
    const size_t first = static_cast<size_t>(std::llround(v.start * sr_));
    // On a loop a voice rings for at most one round, so no tail overlaps itself.
    const size_t count = std::min(static_cast<size_t>(std::llround(len * sr_)), r_.loop ? n_ : SIZE_MAX);
    if (count == 0) return;
    double pitchScale = 1, vibRate = l.vibrato.rate, tremRate = l.tremolo.rate;
    if (l.continuous) {  // whole cycles per loop for the tone and its modulation
      auto whole = [&](double rate) { return rate > 0 ? std::max(1.0, std::round(rate * r_.length)) / r_.length : 0; };
      vibRate = whole(vibRate);
      tremRate = whole(tremRate);
      if (!isNoise(l.wave)) {
        double cycles = 0;
        for (size_t i = 0; i < count; i += kBlock)
          cycles += blockDt(l, v, i, len, vibRate) * static_cast<double>(std::min(kBlock, count - i));
        if (cycles > 0.5) pitchScale = std::round(cycles) / cycles;
      }
    }
    auto gainAt = [&](size_t i) {
      const double t = static_cast<double>(i) / sr_;
      double g = v.gain * l.gain * (l.continuous ? 1.0 : envelopeAt(l.envelope, t, v.gate));
      if (l.tremolo.active()) g *= 1 - l.tremolo.depth * (0.5 - 0.5 * std::cos(kTwoPi * tremRate * t));
      const double abs = v.start + t;
      if (l.fadeIn > 0 && abs - range.begin < l.fadeIn) g *= std::max(0.0, abs - range.begin) / l.fadeIn;
      if (l.fadeOut > 0 && range.end - abs < l.fadeOut) g *= std::max(0.0, range.end - abs) / l.fadeOut;
      return g;
    };
    const double cutoff0 = l.filter.cutoff * v.cutoffScale;
    const double cutoff1 = l.filter.cutoffEnd.value_or(l.filter.cutoff) * v.cutoffScale;
    const bool sweeping = cutoff0 != cutoff1;
    // A continuous layer runs twice round the loop and keeps the second pass, so its filter and
    // noise state at the seam are those of a loop already playing.
    const int passes = l.continuous ? 2 : 1;
    Oscillator osc(l.wave, l.duty, v.seed);
    Biquad filter(l.filter.type, l.filter.q, sr_);
    filter.setCutoff(cutoff0);
    for (int pass = 0; pass < passes; ++pass) {
      if (pass > 0) osc.restartRandom(v.seed);  // noise repeats exactly; a tone's phase carries on
      const bool keep = pass + 1 == passes;
      double g0 = keep ? gainAt(0) : 0;
      for (size_t i = 0; i < count; i += kBlock) {
        const size_t m = std::min(kBlock, count - i);
        if (sweeping) filter.setCutoff(cutoff0 * std::pow(cutoff1 / cutoff0, std::min(i / sr_ / len, 1.0)));
        const double dt = blockDt(l, v, i, len, vibRate) * pitchScale;
        const double g1 = keep ? gainAt(i + m) : 0, step = (g1 - g0) / static_cast<double>(m);
        for (size_t k = 0; k < m; ++k) {
          const double x = filter.process(osc.next(dt));
          if (keep) add(first + i + k, x * (g0 + step * static_cast<double>(k)));
        }
        g0 = g1;
      }
    }
  }

  // Cycles per sample over the block starting at sample i.
  double blockDt(const Layer& l, const Voice& v, size_t i, double len, double vibRate) const {
    const double t = (static_cast<double>(i) + kBlock / 2.0) / sr_;
    double f = v.freq * pitchAt(l, t, len, v.gate);
    if (l.vibrato.active()) f *= std::exp2(l.vibrato.depth / 12 * std::sin(kTwoPi * vibRate * t));
    return f / sr_;
  }

  const Recipe& r_;
  double sr_;
  size_t n_;
  std::vector<double> mix_;
};

}  // namespace

PcmClip Synthesizer::render(const Recipe& recipe, std::string name) {
  Renderer renderer(recipe);
  for (size_t i = 0; i < recipe.layers.size(); ++i) renderer.renderLayer(recipe.layers[i], i);
  PcmClip clip;
  clip.name = std::move(name);
  clip.sampleRate = std::clamp(recipe.sampleRate, RecipeLimits::kMinSampleRate, RecipeLimits::kMaxSampleRate);
  clip.channels = 1;
  clip.loop = recipe.loop;
  const auto& mix = renderer.mix();
  clip.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    double x = std::clamp(mix[i] * recipe.gain, -1.0, 1.0);
    clip.samples[i] = static_cast<int16_t>(std::lround(x * 32767.0));
  }
  return clip;
}

namespace {
double toDb(double linear) { return linear > 1e-6 ? 20 * std::log10(linear) : -120.0; }
}  // namespace

ClipLoudness measureLoudness(const PcmClip& clip) {
  ClipLoudness out;
  if (clip.samples.empty()) return out;
  double peak = 0, sum = 0;
  for (int16_t s : clip.samples) {
    double x = s / 32768.0;
    peak = std::max(peak, std::abs(x));
    sum += x * x;
  }
  out.peakDb = toDb(peak);
  out.rmsDb = toDb(std::sqrt(sum / static_cast<double>(clip.samples.size())));
  const size_t window = std::max<size_t>(1, static_cast<size_t>(clip.sampleRate * clip.channels / 10));
  const size_t w = std::min(window, clip.samples.size());
  double acc = 0, best = 0;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    double x = clip.samples[i] / 32768.0;
    acc += x * x;
    if (i >= w) {
      double y = clip.samples[i - w] / 32768.0;
      acc -= y * y;
    }
    if (i + 1 >= w) best = std::max(best, acc);
  }
  out.loudestRmsDb = toDb(std::sqrt(std::max(0.0, best) / static_cast<double>(w)));
  return out;
}

double loopSeamRatio(const PcmClip& clip) {
  const auto& s = clip.samples;
  const size_t ch = static_cast<size_t>(std::max(1, clip.channels));
  if (s.size() < 4 * ch) return 0;
  std::vector<int> steps;
  steps.reserve(s.size());
  for (size_t i = ch; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - ch]));
  const size_t k = steps.size() * 999 / 1000;
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
  const double typical = std::max(1, steps[k]);
  int seam = 0;
  for (size_t c = 0; c < ch; ++c) seam = std::max(seam, std::abs(s[c] - s[s.size() - ch + c]));
  return seam / typical;
}

}  // namespace engine::synth
