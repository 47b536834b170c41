// Frame-sequence declarations are checked field by field, with the file and field in the message.
#include <gtest/gtest.h>

#include "engine/render/SpriteChecks.h"

TEST(FrameSequenceCheck, AcceptsTheDeclaredEffectsAndNamesEachMistake) {
  EXPECT_TRUE(engine::checkFrameSequence("f", R"({"effect": "reveal", "from": "left", "frames": 6, "start": 0.1, "end": 1})").empty());
  EXPECT_TRUE(engine::checkFrameSequence("f", R"({"effect": "offset", "frames": 3, "dx": 4, "dy": -2, "reverse": true, "source": "art/fx/x"})").empty());
  struct Case {
    const char* text;
    const char* problem;
  } bad[] = {
      {"[1, 2]", "f: : a frame sequence is a JSON object"},
      {R"({"effect": "spin"})", "f: /effect: expected \"reveal\", \"fade\" or \"offset\""},
      {R"({"frames": 0})", "f: /frames: expected a whole number from 1 to 60"},
      {R"({"frames": 2.5})", "f: /frames: expected a whole number from 1 to 60"},
      {R"({"start": "soon"})", "f: /start: expected a number"},
      {R"({"colour": "red"})", "f: /colour: unknown field"},
      {"{broken", "f: : a frame sequence is a JSON object"},
  };
  for (const Case& c : bad) {
    auto problems = engine::checkFrameSequence("f", c.text);
    ASSERT_EQ(problems.size(), 1u) << c.text;
    EXPECT_EQ(problems[0], c.problem);
  }
}
