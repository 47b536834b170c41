// Line breaking of text, with a stand-in measure of 10 pixels a character.
#include <gtest/gtest.h>

#include "engine/render/sdl/TextCache.h"

namespace engine {
namespace {

TEST(WrapText, BreaksAtNewlinesAndBetweenWords) {
  auto measure = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one line", 0, {"one line"}},
      {"two\nlines", 0, {"two", "lines"}},
      {"a\n\nb\n", 0, {"a", "", "b", ""}},
      {"scalpel and clamp", 110, {"scalpel and", "clamp"}},
      {"scalpel and clamp", 70, {"scalpel", "and", "clamp"}},
      {"anaesthesia ok", 50, {"anaesthesia", "ok"}},  // a long word stays whole
      {"fits exactly", 120, {"fits exactly"}},
      {"wrap this\nand that", 60, {"wrap", "this", "and", "that"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.width, measure), c.lines) << c.text << " @" << c.width;
}

}  // namespace
}  // namespace engine
