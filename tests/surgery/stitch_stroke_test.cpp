// The stroke across the wound line as geometry, on a level line through the origin (side 20,
// reach 30, beside up to 90): which paths make a stitch, which go beside the point, which are not
// at this wound, and which come onto the point and stop short.
#include <gtest/gtest.h>

#include <vector>

#include "surgery/StitchStroke.h"

namespace {

using engine::Vec2;
using Outcome = StitchStroke::Outcome;

struct PathCase {
  const char* name;
  std::vector<Vec2> path;
  Outcome outcome;  // the first outcome along the path
  bool closeAtEnd;  // still came onto the point without an outcome
};

const PathCase kPaths[] = {
    {"UpThroughThePoint", {{0, -40}, {0, -10}, {0, 10}, {0, 40}}, Outcome::Stitched, false},
    {"DownThroughThePoint", {{5, 40}, {0, 0}, {-5, -40}}, Outcome::Stitched, false},
    {"AcrossInOneStep", {{-10, -60}, {10, 60}}, Outcome::Stitched, false},
    {"SlantedAcrossNearTheRim", {{-40, -30}, {50, 30}}, Outcome::Stitched, false},
    {"AcrossBesideThePoint", {{60, -40}, {60, 40}}, Outcome::Missed, false},
    {"AcrossFarAlongTheLine", {{200, -40}, {200, 40}}, Outcome::None, false},
    {"OntoThePointAndStopped", {{0, -60}, {0, -5}}, Outcome::None, true},
    {"OverTheLineButNotToTheOtherSide", {{0, -40}, {0, 15}}, Outcome::None, true},
    {"BeginningOnTheLine", {{0, 0}, {0, 40}}, Outcome::None, true},
    {"OverAndBackThenThrough", {{60, -40}, {60, 10}, {60, -40}, {0, 40}}, Outcome::Stitched, false},
    {"AlongTheNearSideOnly", {{-80, -40}, {80, -40}}, Outcome::None, false},
};

class StitchStrokePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(StitchStrokePaths, GiveTheirOutcome) {
  const StitchStroke::Line line{{0, 0}, {1, 0}, 20, 30, 90};
  const auto& path = GetParam().path;
  StitchStroke stroke(line, path.front());
  Outcome first = Outcome::None;
  for (size_t i = 1; i < path.size(); ++i) {
    const Outcome o = stroke.moveTo(path[i]);
    if (first == Outcome::None) first = o;
  }
  EXPECT_EQ(first, GetParam().outcome);
  EXPECT_EQ(stroke.cameClose(), GetParam().closeAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Level, StitchStrokePaths, ::testing::ValuesIn(kPaths),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(StitchStroke, TheLineMayRunAnyWayAndSidesFollowIt) {
  // A wound running up the screen: across it is left to right.
  const StitchStroke::Line line{{100, 100}, {0, 5}, 20, 30, 90};
  StitchStroke stroke(line, {60, 100});
  EXPECT_EQ(stroke.sideOf({60, 100}), 1) << "left of a line running up";
  EXPECT_EQ(stroke.moveTo({140, 110}), Outcome::Stitched);
  EXPECT_EQ(stroke.moveTo({60, 100}), Outcome::Stitched) << "and back again: the next stroke";
}

}  // namespace
