/*
 * Splits a script line in one pass from left to right, each turn skipping blanks, stopping at the
 * end or a comment, and then reading one quoted or bare word.
 */
#include "engine/platform/ScriptWords.h"

namespace engine {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

std::optional<std::vector<std::string>> splitScriptWords(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  size_t i = 0;
  auto fail = [&](std::string why) -> std::optional<std::vector<std::string>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      size_t open = i++;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // Before any other character a backslash stays as it is and is kept in the word.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
        word += c;
      }
      if (!closed) return fail("unterminated quote (opened at column " + std::to_string(open + 1) + ")");
      // In "a"b the index i is 3, just past the closing quote, which is also that quote's column
      // counted from 1.
      if (i < line.size() && !isSpace(line[i]))
        return fail("a space must follow the closing quote at column " + std::to_string(i));
    } else {
      while (i < line.size() && !isSpace(line[i])) {
        if (line[i] == '"') return fail("a quote inside a word at column " + std::to_string(i + 1));
        word += line[i++];
      }
    }
    // An empty pair of quotes still gives a word, an empty one.
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace engine
