// engine/audio/synth/RecipeError.h — one problem found in a sound recipe: the file, the JSON path
// (a JSON pointer such as "/layers/2/envelope/attack") and the reason, for authors to act on.
// Dependencies: none.
#pragma once

#include <string>

namespace engine::synth {

struct RecipeError {
  std::string file;
  std::string path;  // "" for the whole file
  std::string reason;
  // "resources/audio/click.json: /layers/0/freq: expected a number, got a string"
  std::string message() const { return file + ": " + (path.empty() ? std::string("(file)") : path) + ": " + reason; }
};

}  // namespace engine::synth
