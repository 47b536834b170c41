// The level table's file: the shipped one is read whole, and a broken entry is named with its
// JSON path and leaves no table at all (a half table would renumber the levels).
#include <gtest/gtest.h>

#include "core/LevelTable.h"
#include "tests/game/GameFixture.h"

namespace {

// Adds nothing to the game fixture; it gives these tests their own suite name.
class LevelTableTest : public GameTest {};

// Levels are looked up by play number, counted from 1. With 11 entries, 1 to 11 are valid, and 0
// and 12, the numbers just outside, give null.
TEST_F(LevelTableTest, TheShippedTableListsTheElevenOperationsInPlayOrder) {
  ASSERT_EQ(LevelTable::count(), 11);
  EXPECT_EQ(LevelTable::at(9)->path, "Levels/Level4 Appemdix");
  EXPECT_EQ(LevelTable::at(9)->name, LevelManager::Name::AppendixSurgery);
  EXPECT_EQ(LevelTable::at(1)->seconds, (std::array<float, 2>{280, 100}));
  EXPECT_EQ(LevelTable::at(0), nullptr);
  EXPECT_EQ(LevelTable::at(12), nullptr);
}

TEST_F(LevelTableTest, ABrokenEntryIsNamedAndNoTableIsUsed) {
  const std::string good =
      R"("template": "Levels/Level1", "title": "T", "case": "C", "patient": "P", "portrait": "art/p",)"
      R"( "seconds": [280, 100], "sequencer": "treatment")";
  // A table entry and the text its first error must begin with.
  struct Case {
    std::string entry, error;
  } cases[] = {
      {R"({"name": "Nobody", "stars": [80, 60, 40], )" + good + "}",
       "t.json: /levels/1/name: 'Nobody' names no operation"},
      {R"({"name": "LegCutWound", "stars": [40, 60, 80], )" + good + "}",
       "t.json: /levels/1/stars: the bands must not rise"},
      {R"({"name": "LegCutWound", "stars": [80, 60], )" + good + "}", "t.json: /levels/1/stars: expected 3 numbers"},
      {R"({"name": "LegCutWound", "stars": [80, 60, 40]})", "t.json: /levels/1/template: expected a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> errors;
    // The broken entry follows a good one, so its path has index 1, and an empty result shows that
    // the good entry was dropped too.
    const std::string text = R"({"levels": [{"name": "LegCutWound", "stars": [80, 60, 40], )" + good + "}, " + c.entry +
                             "]}";
    EXPECT_TRUE(LevelTable::parse(text, "t.json", errors).empty());
    ASSERT_FALSE(errors.empty());
    // Compares only as many characters as expected, so a message may go on after that.
    EXPECT_EQ(errors[0].substr(0, c.error.size()), c.error);
  }
  std::vector<std::string> errors;
  // The good entry alone parses to one level, which shows that the refusals above come from the
  // second entry.
  EXPECT_EQ(LevelTable::parse(R"({"levels": [{"name": "LegCutWound", "stars": [80, 60, 40], )" + good + "}]}", "t.json",
                              errors)
                .size(),
            1u);
  EXPECT_TRUE(errors.empty()) << errors[0];
}

}  // namespace
