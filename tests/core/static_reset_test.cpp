// Class-wide state registered for reset: all of it when a World is made, one group on demand.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Counters {
  static inline int perPlay = 0;  // grouped: a new play starts it over
  static inline int perGame = 0;  // ungrouped: only a new world does
  static inline int resetsRun = 0;
};

TEST(StaticResetTest, ANewWorldResetsEverythingAndAGroupOnlyItsOwn) {
  ScopedLogCapture log;
  registerStaticReset(
      "ResetTest.perPlay", [] { Counters::perPlay = 0; }, "resetTestPlay");
  registerStaticReset("ResetTest.perGame", [] { Counters::perGame = 0; });
  // A broken reset is logged and the others still run.
  registerStaticReset(
      "ResetTest.broken", [] { throw std::runtime_error("bad reset"); }, "resetTestPlay");
  // Registering again keeps the first: registration functions run more than once.
  registerStaticReset("ResetTest.perGame", [] { Counters::perGame = -1; });
  registerStaticReset(
      "ResetTest.count", [] { ++Counters::resetsRun; }, "resetTestPlay");
  EXPECT_TRUE(hasStaticReset("ResetTest.perPlay", "resetTestPlay"));
  EXPECT_FALSE(hasStaticReset("ResetTest.perPlay"));

  Counters::perPlay = 4;
  Counters::perGame = 7;
  Counters::resetsRun = 0;
  resetStatics("resetTestPlay");
  EXPECT_EQ(Counters::perPlay, 0);
  EXPECT_EQ(Counters::perGame, 7);
  EXPECT_EQ(Counters::resetsRun, 1);
  EXPECT_TRUE(log->contains("Exception resetting ResetTest.broken: bad reset"));

  Counters::perPlay = 4;
  { World fresh; }
  EXPECT_EQ(Counters::perPlay, 0);
  EXPECT_EQ(Counters::perGame, 0);
  EXPECT_EQ(Counters::resetsRun, 2);
}

}  // namespace
