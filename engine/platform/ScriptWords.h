// engine/platform/ScriptWords.h — one line of an automation script split into words. Words are
// separated by spaces or tabs; a word holding spaces is written in double quotes, inside which \"
// is a quote and \\ a backslash. A "#" at the start of a word begins a comment that runs to the
// end of the line ("#" inside a word or inside quotes is an ordinary character).
// Dependencies: none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The words of `line` (none for a blank or comment line); nothing, with `error` set, for an
// unterminated quote or a quote glued to the next word.
std::optional<std::vector<std::string>> splitScriptWords(std::string_view line, std::string* error);

}  // namespace engine
