// engine/audio/synth/RecipeParser.h — reads a sound recipe from JSON and validates it: every problem
// is reported with the file, its JSON path and the reason, and nothing in the data can crash the
// load or make it allocate without bound (see RecipeLimits).
// Dependencies: nlohmann-json, SynthRecipe, JsonFieldReader, NoteName.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/RecipeError.h"
#include "engine/audio/synth/SynthRecipe.h"

namespace engine::synth {

struct RecipeParseResult {
  std::optional<Recipe> recipe;     // set when there were no errors
  std::vector<RecipeError> errors;  // at most JsonFieldReader::kMaxErrors
  bool ok() const { return recipe.has_value(); }
  std::string errorText() const;  // one message per line
};

class RecipeParser {
 public:
  // `file` only labels the errors.
  static RecipeParseResult parse(std::string_view jsonText, const std::string& file);
  static RecipeParseResult loadFile(const std::string& path);
};

}  // namespace engine::synth
