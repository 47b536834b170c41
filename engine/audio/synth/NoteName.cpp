/*
 * Turns a letter, an optional accidental and a one-digit octave into a MIDI number, and a MIDI
 * number, fractional ones included, into Hz.
 */
#include "engine/audio/synth/NoteName.h"

#include <cctype>
#include <cmath>

namespace engine::synth {

std::optional<int> midiFromNoteName(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty()) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  bool negative = i < name.size() && name[i] == '-';
  if (negative) ++i;
  // Exactly one digit must remain; the length test comes first so name[i] is never read past the
  // end.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
  int octave = (name[i] - '0') * (negative ? -1 : 1);
  if (octave < -1 || octave > 9) return std::nullopt;
  int midi = (octave + 1) * 12 + semitone;
  // Accidentals can leave the range: G9 is 127, but G#9 gives 128 and is refused.
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

double frequencyFromMidi(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace engine::synth
