// engine/audio/synth/RecipeParser.cpp — JSON → Recipe, with every problem reported by JSON path.
//
//   parse        top level: rate, length (given, from beats × bpm, or the end of the last layer)
//   parseLayer   one layer: its tone, envelope, filter, modulation and kind-specific fields
//   parseNotes   a note list (objects) or a compact sequence string ("C4:1 E4+G4:2 -:1")
//   limits       voice counts are checked before anything is expanded; total sounding time after
#include "engine/audio/synth/RecipeParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/ParseNumber.h"
#include "engine/audio/synth/JsonFieldReader.h"
#include "engine/audio/synth/NoteName.h"

namespace engine::synth {

namespace {

using Json = nlohmann::json;
using R = RecipeLimits;

// The error texts in noteFreqs() and parseSequence() spell out 1 and 20000, so they must change
// together with these bounds.
constexpr double kMinFreq = 1.0, kMaxFreq = 20000.0;
constexpr double kMaxBeats = 100000.0;

// Walks the JSON tree and fills a Recipe, holding no state beyond the reader and its error list.
// The parse methods combine results with `ok &= ...` because, unlike &&, it still runs the
// right-hand call after a failure, so one pass reports as many problems as possible. After a false
// result the output may be half filled and must be discarded.
class Parser {
 public:
  Parser(const std::string& file, std::vector<RecipeError>& errors) : r_(file, errors) {}

  std::optional<Recipe> run(const Json& root);

 private:
  bool frequency(const Json& obj, std::string_view key, const std::string& path, std::optional<double>& out);
  bool parseEnvelope(const Json& obj, const std::string& path, Envelope& env);
  bool parseFilter(const Json& obj, const std::string& path, Filter& f);
  bool parseModulation(const Json& obj, std::string_view key, const std::string& path, Modulation& m, double maxDepth);
  bool parseLayer(const Json& j, const std::string& path, const Recipe& recipe, std::optional<double> recipeBpm,
                  Layer& layer);
  bool parseNoteObjects(const Json& arr, const std::string& path, std::vector<Note>& out);
  bool parseSequence(const std::string& text, const std::string& path, std::vector<Note>& out);
  bool noteFreqs(const Json& v, const std::string& path, std::vector<double>& out);

  JsonFieldReader r_;
};

std::optional<double> freqFromName(std::string_view name) {
  auto midi = midiFromNoteName(name);
  if (!midi) return std::nullopt;
  return frequencyFromMidi(*midi);
}

// A note name or a plain number of Hz, as written in a sequence string.
std::optional<double> noteOrHz(std::string_view text) {
  // The first character decides: note names start with a letter, so "880" is read as Hz and "A5"
  // as a name. Empty text falls through to the name lookup, which refuses it.
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
    auto hz = parseWholeNumber(text);
    if (!hz || *hz < kMinFreq || *hz > kMaxFreq) return std::nullopt;
    return hz;
  }
  return freqFromName(text);
}

// A frequency given as Hz or as a note name.
bool Parser::frequency(const Json& obj, std::string_view key, const std::string& path, std::optional<double>& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  const std::string p = JsonFieldReader::child(path, key);
  // Only strings are handled here; everything else goes to number(), which supplies both the type
  // error and the range check.
  if (it->is_string()) {
    auto f = freqFromName(it->get_ref<const std::string&>());
    if (!f) {
      r_.error(p, "\"" + it->get<std::string>() + "\" is not a note name (like \"A4\", \"C#5\", \"Bb3\")");
      return false;
    }
    out = *f;
    return true;
  }
  return r_.number(obj, key, path, out, kMinFreq, kMaxFreq);
}

// With no envelope object, or with some fields absent, the values already in `env` stay in force.
bool Parser::parseEnvelope(const Json& obj, const std::string& path, Envelope& env) {
  auto it = obj.find("envelope");
  if (it == obj.end()) return true;
  const std::string p = JsonFieldReader::child(path, "envelope");
  if (!r_.object(*it, p, {"attack", "decay", "sustain", "release", "curve"})) return false;
  bool ok = r_.number(*it, "attack", p, env.attack, 0, R::kMaxStageSeconds);
  ok &= r_.number(*it, "decay", p, env.decay, 0, R::kMaxStageSeconds);
  ok &= r_.number(*it, "sustain", p, env.sustain, 0, 1);
  ok &= r_.number(*it, "release", p, env.release, 0, R::kMaxStageSeconds);
  // Seeded from the present value so that an absent "curve" casts back to the same enumerator. The
  // name list must stay in the order of Curve.
  int curve = static_cast<int>(env.curve);
  ok &= r_.choice(*it, "curve", p, curve, {"linear", "exponential"});
  env.curve = static_cast<Curve>(curve);
  return ok;
}

bool Parser::parseFilter(const Json& obj, const std::string& path, Filter& f) {
  auto it = obj.find("filter");
  if (it == obj.end()) return true;
  const std::string p = JsonFieldReader::child(path, "filter");
  if (!r_.object(*it, p, {"type", "cutoff", "cutoffEnd", "q"})) return false;
  int type = 1;  // a filter object without a type is a lowpass
  bool ok = r_.choice(*it, "type", p, type, {"none", "lowpass", "highpass", "bandpass"});
  // The index is cast directly, so the names above must stay in the order of FilterType, with
  // "lowpass" at 1 to agree with the default.
  f.type = static_cast<FilterType>(type);
  ok &= r_.number(*it, "cutoff", p, f.cutoff, 10, kMaxFreq);
  ok &= r_.number(*it, "cutoffEnd", p, f.cutoffEnd, 10, kMaxFreq);
  ok &= r_.number(*it, "q", p, f.q, 0.1, 30);
  return ok;
}

// The whole object is optional, but once it is present both fields are required. The caller sets
// the depth limit: parseLayer() passes 12 for vibrato and 1 for tremolo.
bool Parser::parseModulation(const Json& obj, std::string_view key, const std::string& path, Modulation& m,
                             double maxDepth) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  const std::string p = JsonFieldReader::child(path, key);
  if (!r_.object(*it, p, {"rate", "depth"})) return false;
  bool ok = r_.number(*it, "rate", p, m.rate, 0, 100, true);
  ok &= r_.number(*it, "depth", p, m.depth, 0, maxDepth, true);
  return ok;
}

// One chord tone or several: "C4", 261.6, ["C4", "E4"].
bool Parser::noteFreqs(const Json& v, const std::string& path, std::vector<double>& out) {
  // Reads a single tone and appends it to `out`. It has no array case, so a chord nested inside a
  // chord is reported as an error.
  auto one = [&](const Json& x, const std::string& p) {
    if (x.is_string()) {
      auto f = freqFromName(x.get_ref<const std::string&>());
      if (!f) {
        r_.error(p, "\"" + x.get<std::string>() + "\" is not a note name");
        return false;
      }
      out.push_back(*f);
      return true;
    }
    if (x.is_number()) {
      double f = x.get<double>();
      if (!std::isfinite(f) || f < kMinFreq || f > kMaxFreq) {
        r_.error(p, "expected a frequency from 1 to 20000 Hz");
        return false;
      }
      out.push_back(f);
      return true;
    }
    r_.error(p, std::string("expected a note name or a frequency, got ") + JsonFieldReader::typeName(x));
    return false;
  };
  if (!v.is_array()) return one(v, path);
  // An empty array is refused because an empty frequency list already has a meaning: parseLayer()
  // fills it with the layer's own frequency or leaves it as a noise hit.
  if (v.empty() || v.size() > 16) {
    r_.error(path, "a chord holds 1 to 16 notes");
    return false;
  }
  bool ok = true;
  // A bad tone does not stop the loop, so `out` may hold part of the chord when this returns
  // false; parseNoteObjects() then drops the note.
  for (size_t i = 0; i < v.size(); ++i) ok &= one(v[i], JsonFieldReader::child(path, i));
  return ok;
}

bool Parser::parseNoteObjects(const Json& arr, const std::string& path, std::vector<Note>& out) {
  if (arr.size() > static_cast<size_t>(R::kMaxVoicesPerLayer)) {
    r_.error(path, "more than " + std::to_string(R::kMaxVoicesPerLayer) + " notes");
    return false;
  }
  bool ok = true;
  double next = 0;  // a note without a beat follows the previous one
  for (size_t i = 0; i < arr.size(); ++i) {
    const std::string p = JsonFieldReader::child(path, i);
    const Json& n = arr[i];
    if (!r_.object(n, p, {"note", "beat", "beats", "gain"})) {
      ok = false;
      continue;
    }
    Note note;
    // Set before the read, since number() leaves it alone when "beat" is absent.
    note.beat = next;
    bool good = r_.number(n, "beat", p, note.beat, 0, kMaxBeats);
    good &= r_.number(n, "beats", p, note.beats, 0.001, kMaxBeats);
    good &= r_.number(n, "gain", p, note.gain, 0, R::kMaxGain);
    // "note" is optional. Without it the frequency list stays empty, which parseLayer() treats
    // like "x" in a sequence string.
    if (auto it = n.find("note"); it != n.end()) good &= noteFreqs(*it, JsonFieldReader::child(p, "note"), note.freqs);
    // Counts from this note's own start, so after a note at beat 4 lasting 0.5 the next one
    // without a beat starts at 4.5. It advances even for a bad note, so the later notes are still
    // read and checked.
    next = note.beat + note.beats;
    if (good) out.push_back(std::move(note));
    ok &= good;
  }
  return ok;
}

// "C4:1 E4+G4:2@0.5 -:1 x:0.5 880:1": note name or Hz, chords joined by +, ":" beats (default 1), "@" gain; "-" rests,
// "x" strikes the layer's own frequency (or a noise hit).
bool Parser::parseSequence(const std::string& text, const std::string& path, std::vector<Note>& out) {
  std::istringstream in(text);
  std::string tok;
  double beat = 0;
  size_t index = 0;
  while (in >> tok) {
    ++index;
    // Tested before each token is handled, so the pattern cannot grow past the limit however long
    // the text is.
    if (out.size() >= static_cast<size_t>(R::kMaxVoicesPerLayer)) {
      r_.error(path, "more than " + std::to_string(R::kMaxVoicesPerLayer) + " notes");
      return false;
    }
    // Returns false so that callers can write `return bad(...)`. A sequence therefore stops at its
    // first bad token, while a list of note objects goes on to check the rest.
    auto bad = [&](const std::string& why) {
      r_.error(path, "note " + std::to_string(index) + " \"" + tok + "\": " + why);
      return false;
    };
    std::string name = tok;
    Note note;
    if (auto at = name.find('@'); at != std::string::npos) {
      try {
        size_t used = 0;
        note.gain = std::stod(name.substr(at + 1), &used);
        // stod stops quietly at the first character it cannot use: "0.5z" yields 0.5 with 3 of 4
        // characters used. Comparing the count rejects such leftovers; text with no number at all
        // throws instead and lands in the catch.
        if (used != name.size() - at - 1) return bad("the gain after @ is not a number");
      } catch (const std::exception&) {
        return bad("the gain after @ is not a number");
      }
      // stod also accepts "nan" and "inf", and NaN would slip through the two comparisons, hence
      // the isfinite test.
      if (!std::isfinite(note.gain) || note.gain < 0 || note.gain > R::kMaxGain) return bad("gain out of range 0..16");
      name.resize(at);
    }
    if (auto colon = name.find(':'); colon != std::string::npos) {
      try {
        size_t used = 0;
        note.beats = std::stod(name.substr(colon + 1), &used);
        if (used != name.size() - colon - 1) return bad("the length after : is not a number of beats");
      } catch (const std::exception&) {
        return bad("the length after : is not a number of beats");
      }
      if (!std::isfinite(note.beats) || note.beats <= 0 || note.beats > kMaxBeats) return bad("beats out of range");
      name.resize(colon);
    }
    note.beat = beat;
    // Time moves on before the rest is skipped, so a rest takes up its beats: in "C4:1 -:1 E4:1"
    // the E4 starts at beat 2.
    beat += note.beats;
    if (name == "-") continue;
    // "x" skips the tone loop and leaves the frequency list empty as a marker for parseLayer().
    if (name != "x") {
      size_t from = 0;
      while (true) {
        size_t plus = name.find('+', from);
        // For "E4+G4" the first pass takes 2 characters from 0, and the second finds no plus and
        // takes the rest from 3. An empty piece, as in "E4+", is refused by noteOrHz().
        auto f = noteOrHz(std::string_view(name).substr(from, plus == std::string::npos ? plus : plus - from));
        if (!f) return bad("not a note name, a frequency (1 to 20000 Hz), \"-\" or \"x\"");
        note.freqs.push_back(*f);
        if (note.freqs.size() > 16) return bad("a chord holds at most 16 notes");
        if (plus == std::string::npos) break;
        from = plus + 1;
      }
    }
    out.push_back(std::move(note));
  }
  return true;
}

// Takes the maximum rather than the last entry, because note objects may overlap or come out of
// order. An empty list gives 0. Rests are not stored, so "C4:1 E4:2 -:1" ends at 3, and a repeat
// that should keep the closing rest needs "every" set to 4.
double lastNoteEnd(const std::vector<Note>& notes) {
  double end = 0;
  for (const auto& n : notes) end = std::max(end, n.beat + n.beats);
  return end;
}

// Reads the fields common to all layers first, then those of its kind. The order matters: the
// notes branch needs the final wave and frequency. False means the layer must be dropped; an
// unknown key alone is recorded without making the result false.
bool Parser::parseLayer(const Json& j, const std::string& path, const Recipe& recipe, std::optional<double> recipeBpm,
                        Layer& layer) {
  if (!r_.object(j, path,
                 {"type",     "wave",   "freq",   "freqEnd", "sweep",    "duty",   "bend",    "bendTime", "start",
                  "duration", "gain",   "fadeIn", "fadeOut", "envelope", "filter", "vibrato", "tremolo",  "notes",
                  "bpm",      "repeat", "every",  "count",   "within",   "seed",   "jitter"}))
    return false;
  // These are the defaults for absent keys: "tone", "sine" and "exponential". The three lists
  // below must follow the order of LayerKind, Wave and Curve, as the indices are cast straight to
  // them.
  int kind = 0, wave = 0, sweep = 1;
  bool ok = r_.choice(j, "type", path, kind, {"tone", "notes", "bursts"});
  ok &= r_.choice(j, "wave", path, wave, {"sine", "square", "triangle", "saw", "noise", "pink"});
  ok &= r_.choice(j, "sweep", path, sweep, {"linear", "exponential"});
  layer.kind = static_cast<LayerKind>(kind);
  layer.wave = static_cast<Wave>(wave);
  layer.sweep = static_cast<Curve>(sweep);
  // layer.freq is not optional, so the value passes through a local and the layer's default stays
  // when the key is absent.
  std::optional<double> freq;
  ok &= frequency(j, "freq", path, freq);
  if (freq) layer.freq = *freq;
  ok &= frequency(j, "freqEnd", path, layer.freqEnd);
  ok &= r_.number(j, "duty", path, layer.duty, 0.01, 0.99);
  ok &= r_.number(j, "bend", path, layer.bend, -96, 96);
  ok &= r_.number(j, "bendTime", path, layer.bendTime, 0, R::kMaxStageSeconds);
  ok &= r_.number(j, "start", path, layer.start, 0, R::kMaxLength);
  ok &= r_.number(j, "duration", path, layer.duration, 0.001, R::kMaxLength);
  ok &= r_.number(j, "gain", path, layer.gain, 0, R::kMaxGain);
  ok &= r_.number(j, "fadeIn", path, layer.fadeIn, 0, R::kMaxLength);
  ok &= r_.number(j, "fadeOut", path, layer.fadeOut, 0, R::kMaxLength);
  ok &= parseEnvelope(j, path, layer.envelope);
  ok &= parseFilter(j, path, layer.filter);
  ok &= parseModulation(j, "vibrato", path, layer.vibrato, 12);
  ok &= parseModulation(j, "tremolo", path, layer.tremolo, 1);

  // The allowed-key list above covers every kind of layer, so a key that belongs to another kind
  // passes it and has to be caught here.
  auto misplaced = [&](std::initializer_list<std::string_view> keys, const char* kindName) {
    for (auto k : keys)
      if (j.contains(k)) {
        r_.error(JsonFieldReader::child(path, k), std::string("only for layers of type \"") + kindName + "\"");
        ok = false;
      }
  };
  if (layer.kind != LayerKind::Notes) misplaced({"notes", "bpm", "repeat", "every"}, "notes");
  if (layer.kind != LayerKind::Bursts) misplaced({"count", "within", "seed", "jitter"}, "bursts");

  if (layer.kind == LayerKind::Notes) {
    // Starts from the recipe's tempo, which the layer's own "bpm" then overrides.
    std::optional<double> bpm = recipeBpm;
    ok &= r_.number(j, "bpm", path, bpm, 1, 1000);
    if (!bpm) {
      r_.error(JsonFieldReader::child(path, "bpm"), "missing (required for notes unless the recipe sets bpm)");
      ok = false;
    }
    layer.bpm = bpm.value_or(120);
    std::vector<Note> pattern;
    const std::string np = JsonFieldReader::child(path, "notes");
    auto it = j.find("notes");
    if (it == j.end()) {
      r_.error(np, "missing (required)");
      ok = false;
    } else if (it->is_string()) {
      ok &= parseSequence(it->get_ref<const std::string&>(), np, pattern);
    } else if (it->is_array()) {
      ok &= parseNoteObjects(*it, np, pattern);
    } else {
      r_.error(np,
               std::string("expected a sequence string or an array of notes, got ") + JsonFieldReader::typeName(*it));
      ok = false;
    }
    // Capped on its own before the product below is formed; the pattern is already held to the
    // same limit by its parser.
    long long repeat = 1;
    ok &= r_.integer(j, "repeat", path, repeat, 1, R::kMaxVoicesPerLayer);
    // By default a repeat starts when the pattern's last note ends. With a 3-beat pattern, the
    // note at beat 1 comes back at beat 4. A smaller "every" makes the copies overlap and a larger
    // one leaves a gap.
    double every = lastNoteEnd(pattern);
    ok &= r_.number(j, "every", path, every, 0.001, kMaxBeats);
    // Checked before expanding, so a huge repeat never allocates.
    if (ok && pattern.size() * static_cast<size_t>(repeat) > static_cast<size_t>(R::kMaxVoicesPerLayer)) {
      r_.error(JsonFieldReader::child(path, "repeat"),
               "the repeated notes exceed " + std::to_string(R::kMaxVoicesPerLayer) + " per layer");
      ok = false;
    }
    if (ok) {
      layer.notes.reserve(pattern.size() * static_cast<size_t>(repeat));
      for (long long k = 0; k < repeat; ++k)
        for (const auto& n : pattern) {
          Note copy = n;
          copy.beat += static_cast<double>(k) * every;
          // Resolves the empty list left by "x" or by a missing "note". Noise has no pitch to fill
          // in, so its list stays empty, and spanOf() counts such a note as one voice.
          if (copy.freqs.empty() && !isNoise(layer.wave)) copy.freqs.push_back(layer.freq);
          layer.notes.push_back(std::move(copy));
        }
    }
  }
  if (layer.kind == LayerKind::Bursts) {
    long long count = 0;
    ok &= r_.integer(j, "count", path, count, 1, R::kMaxVoicesPerLayer, true);
    layer.bursts.count = static_cast<int>(count);
    ok &= r_.number(j, "within", path, layer.bursts.within, 0, R::kMaxLength, true);
    long long seed = 0;
    // The local starts at 0, so without this guard an absent "seed" would overwrite the default
    // held in layer.bursts.
    if (j.contains("seed")) {
      ok &= r_.integer(j, "seed", path, seed, 0, (1LL << 53));
      layer.bursts.seed = static_cast<uint64_t>(seed);
    }
    if (auto it = j.find("jitter"); it != j.end()) {
      const std::string p = JsonFieldReader::child(path, "jitter");
      if (r_.object(*it, p, {"gain", "duration", "freq", "cutoff"})) {
        ok &= r_.number(*it, "gain", p, layer.bursts.gainJitter, 0, 1);
        ok &= r_.number(*it, "duration", p, layer.bursts.durationJitter, 0, 0.99);
        ok &= r_.number(*it, "freq", p, layer.bursts.freqJitter, 0, 0.99);
        ok &= r_.number(*it, "cutoff", p, layer.bursts.cutoffJitter, 0, 0.99);
      } else {
        ok = false;
      }
    }
    // For this kind the duration is that of a single burst, so it cannot be derived from the
    // recipe's length as run() does for a tone.
    if (!layer.duration) {
      r_.error(JsonFieldReader::child(path, "duration"), "missing (required: the length of one burst)");
      ok = false;
    }
  }
  (void)recipe;
  return ok;
}

// Where a layer stops sounding (release included), and how many voice-seconds it costs.
struct LayerSpan {
  // Empty only for a tone without a duration, whose end depends on the recipe's length.
  std::optional<double> end;
  double voiceSeconds = 0;
};

// Works on a layer that parseLayer() has accepted, since it divides by bpm and reads the expanded
// notes.
LayerSpan spanOf(const Layer& l) {
  LayerSpan s;
  switch (l.kind) {
    case LayerKind::Tone:
      if (l.duration) s.end = l.start + *l.duration;
      s.voiceSeconds = l.duration.value_or(0);
      break;
    case LayerKind::Notes: {
      // Beats become seconds through spb. At 120 bpm spb is 0.5, so a one-beat note at beat 2 with
      // a release of 0.2 and a layer start of 0 lasts 0.7 s and ends at 1.7 s. As a two-tone chord
      // it costs 1.4 voice-seconds.
      double spb = 60.0 / l.bpm, end = l.start;
      for (const auto& n : l.notes) {
        double len = n.beats * spb + l.envelope.release;
        end = std::max(end, l.start + n.beat * spb + len);
        s.voiceSeconds += len * static_cast<double>(std::max<size_t>(1, n.freqs.size()));
      }
      s.end = end;
      break;
    }
    case LayerKind::Bursts: {
      // Every burst is counted at its full jittered length. A duration of 0.1 with jitter 0.5
      // gives 0.15; with start 0, "within" 2 and a count of 10, the end is 2.15 s and the cost 1.5
      // voice-seconds.
      double d = l.duration.value_or(0) * (1 + l.bursts.durationJitter);
      s.end = l.start + l.bursts.within + d;
      s.voiceSeconds = d * l.bursts.count;
      break;
    }
  }
  return s;
}

// Works in a fixed order: top-level fields, layers, final length, total cost, then the loop flags.
// Later steps use what earlier ones settled, such as the tempo handed to the layers. A returned
// recipe may still come with recorded unknown keys, so parse() checks the error list before
// accepting it.
std::optional<Recipe> Parser::run(const Json& root) {
  if (!r_.object(root, "", {"sampleRate", "length", "bpm", "beats", "gain", "loop", "seed", "layers", "comment"}))
    return std::nullopt;
  Recipe recipe;
  // integer() writes a long long, so the default goes through a local; a refused value leaves that
  // default in place and the cast back stays in range.
  long long rate = recipe.sampleRate;
  bool ok = r_.integer(root, "sampleRate", "", rate, R::kMinSampleRate, R::kMaxSampleRate);
  recipe.sampleRate = static_cast<int>(rate);
  std::optional<double> length, bpm, beats;
  ok &= r_.number(root, "length", "", length, 0.001, R::kMaxLength);
  ok &= r_.number(root, "bpm", "", bpm, 1, 1000);
  ok &= r_.number(root, "beats", "", beats, 0.001, kMaxBeats);
  ok &= r_.number(root, "gain", "", recipe.gain, 0, R::kMaxGain);
  ok &= r_.boolean(root, "loop", "", recipe.loop);
  long long seed = 1;
  ok &= r_.integer(root, "seed", "", seed, 0, (1LL << 53));
  recipe.seed = static_cast<uint64_t>(seed);
  if (beats && !bpm) {
    r_.error("/bpm", "missing (required with beats)");
    ok = false;
  }
  // An explicit length wins over beats. Otherwise 16 beats at 120 bpm give 16 * 60 / 120 = 8 s.
  // The limit is checked at once so that the error names /beats; the later check would point to
  // /length, a key the recipe does not have.
  if (beats && bpm && !length) {
    length = *beats * 60.0 / *bpm;
    if (*length > R::kMaxLength) {
      r_.error("/beats", "makes the clip longer than " + std::to_string(static_cast<int>(R::kMaxLength)) + " s");
      ok = false;
    }
  }

  auto layersIt = root.find("layers");
  // The end test must come first, as the other three read through the iterator. Without a usable
  // list there is nothing more to check, so this returns at once, with the top-level problems
  // already recorded.
  if (layersIt == root.end() || !layersIt->is_array() || layersIt->empty() ||
      layersIt->size() > static_cast<size_t>(R::kMaxLayers)) {
    r_.error("/layers", layersIt == root.end()
                            ? "missing (required)"
                            : "expected an array of 1 to " + std::to_string(R::kMaxLayers) + " layers");
    return std::nullopt;
  }
  double voiceSeconds = 0, end = 0;
  for (size_t i = 0; i < layersIt->size(); ++i) {
    const std::string p = JsonFieldReader::child("/layers", i);
    Layer layer;
    // A failed layer is skipped rather than ending the loop, so problems in later layers are
    // reported too.
    if (!parseLayer((*layersIt)[i], p, recipe, bpm, layer)) {
      ok = false;
      continue;
    }
    LayerSpan span = spanOf(layer);
    if (!span.end && !length) {
      r_.error(p + "/duration", "missing (required when the recipe gives no length)");
      ok = false;
    }
    // An open-ended tone runs to the end of the clip: with length 5 and start 2 it gets 3 s. A
    // start beyond the end gives 0 instead of a negative duration. The cost is set again because
    // spanOf() counted the missing duration as 0.
    if (length && layer.kind == LayerKind::Tone && !layer.duration) {
      layer.duration = std::max(0.0, *length - layer.start);
      span.voiceSeconds = *layer.duration;
    }
    if (span.end) end = std::max(end, *span.end);
    voiceSeconds += span.voiceSeconds;
    recipe.layers.push_back(std::move(layer));
  }
  if (!ok) return std::nullopt;
  // A given or beat-derived length may cut layers short; their latest end counts only when there
  // is none.
  recipe.length = length.value_or(end);
  if (recipe.length <= 0 || recipe.length > R::kMaxLength) {
    r_.error(length ? "/length" : "/layers", "the clip would last " + std::to_string(recipe.length) +
                                                 " s (allowed: up to " + std::to_string(int(R::kMaxLength)) + " s)");
    return std::nullopt;
  }
  // Limits the total work, which the per-layer voice limits do not: a few long chords can cost
  // more than many short notes.
  if (voiceSeconds > R::kMaxVoiceSeconds) {
    r_.error("/layers", "too much to synthesise: " + std::to_string(static_cast<long long>(voiceSeconds)) +
                            " voice-seconds (limit " + std::to_string(static_cast<int>(R::kMaxVoiceSeconds)) + ")");
    return std::nullopt;
  }
  // Must come last, as it needs the final length and the durations filled in above. In a 4 s loop,
  // a tone with start 0 and no duration was given 4 s and qualifies; one starting at 0.5 does not.
  if (recipe.loop)
    for (auto& l : recipe.layers)
      l.continuous = l.kind == LayerKind::Tone && l.start == 0 && l.duration && *l.duration >= recipe.length;
  return recipe;
}

}  // namespace

// One line per problem, each ending in a newline; empty when nothing was recorded.
std::string RecipeParseResult::errorText() const {
  std::string out;
  for (const auto& e : errors) out += e.message() + "\n";
  return out;
}

RecipeParseResult RecipeParser::parse(std::string_view jsonText, const std::string& file) {
  RecipeParseResult result;
  // Checked before parsing, so an oversized text never gets turned into a JSON tree.
  if (jsonText.size() > R::kMaxFileBytes) {
    result.errors.push_back({file, "", "file larger than " + std::to_string(R::kMaxFileBytes) + " bytes"});
    return result;
  }
  Json root;
  try {
    // Comments in the recipe text are accepted although standard JSON has none. Syntax errors
    // throw and become a single error for the whole file.
    root = Json::parse(jsonText, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    result.errors.push_back({file, "", std::string("not valid JSON: ") + e.what()});
    return result;
  }
  // The parser keeps a reference to result.errors, so `result` has to stay in place while it runs.
  Parser parser(file, result.errors);
  auto recipe = parser.run(root);
  // The list decides, not the optional: unknown keys are recorded without making run() fail. A
  // result therefore carries either a recipe or errors, never both.
  if (result.errors.empty()) result.recipe = std::move(recipe);
  return result;
}

// The path also serves as the file name in every error, including those that parse() adds.
RecipeParseResult RecipeParser::loadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    RecipeParseResult result;
    result.errors.push_back({path, "", "cannot open the file"});
    return result;
  }
  std::string text;
  char buf[65536];
  // The last, short block makes read() fail but still sets gcount(), hence the second test. A
  // 70000-byte file arrives as 65536 and then 4464 bytes; the next read yields 0 and ends the
  // loop.
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<size_t>(in.gcount()));
    if (text.size() > R::kMaxFileBytes) break;  // parse() reports the size without reading more
  }
  return parse(text, path);
}

}  // namespace engine::synth
