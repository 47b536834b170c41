// Frame-sequence declarations are checked field by field, with the file and field in the message;
// frames of declared sequences are found by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/FrameSequences.h"
#include "engine/render/SpriteChecks.h"

TEST(FrameSequenceCheck, AcceptsTheDeclaredEffectsAndNamesEachMistake) {
  EXPECT_TRUE(
      engine::checkFrameSequence("f", R"({"effect": "reveal", "from": "left", "frames": 6, "start": 0.1, "end": 1})")
          .empty());
  EXPECT_TRUE(engine::checkFrameSequence(
                  "f", R"({"effect": "offset", "frames": 3, "dx": 4, "dy": -2, "reverse": true, "source": "art/fx/x"})")
                  .empty());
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

// Frames of declared sequences by name: where each sits in its effect, and every way a name can
// point at nothing.
TEST(GeneratedFrames, NamesResolveToTheirDrawingAndPlaceInTheEffect) {
  const std::string root = (std::filesystem::path(SCRUBIN_SOURCE_DIR) / "tests/render/fixtures").string();
  struct Case {
    const char* sprite;
    const char* drawing;  // file name; "" when it must fail
    float t;
    const char* problem;
  } cases[] = {
      {"quadrants.frames#0", "quadrants.svg", 0, ""},
      {"quadrants.frames#1", "quadrants.svg", 0.5f, ""},
      {"quadrants.frames#2", "quadrants.svg", 1, ""},
      {"fading.frames#0", "square.svg", 1, ""},  // reversed, and drawn from its source
      {"quadrants.frames#3", "", 0, "frame 3 of a sequence of 3"},
      {"nothing.frames#0", "", 0, "no declaration"},
      {"spinning.frames#0", "", 0, "/effect: expected"},
      {"orphan.frames#0", "", 0, "sprite \"orphan\" not found"},
      {"../fixtures/quadrants.frames#0", "", 0, "not a plain path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    EXPECT_TRUE(engine::isGeneratedFrameName(c.sprite));
    std::string error;
    auto f = engine::findGeneratedFrame(root, c.sprite, &error);
    if (*c.drawing) {
      ASSERT_TRUE(f) << error;
      EXPECT_EQ(std::filesystem::path(f->drawing.file).filename(), c.drawing);
      EXPECT_FLOAT_EQ(f->t, c.t);
    } else {
      EXPECT_FALSE(f);
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
  }
  for (const char* plain : {"square", "square#1", "quadrants.frames", "quadrants.frames#", "quadrants.frames#x1"})
    EXPECT_FALSE(engine::isGeneratedFrameName(plain)) << plain;
}
