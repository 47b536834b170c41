// engine/audio/synth/NoteName.h — note names ("C5", "F#3", "Bb4") and MIDI numbers to frequencies,
// equal temperament with A4 = 440 Hz.
// Dependencies: none.
#pragma once

#include <optional>
#include <string_view>

namespace engine::synth {

// The MIDI number of a note name (C4 = 60), octaves -1 to 9; nullopt when the name is malformed.
std::optional<int> midiFromNoteName(std::string_view name);
double frequencyFromMidi(double midi);

}  // namespace engine::synth
