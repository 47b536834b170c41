// The game's sound set: every shipped recipe parses and synthesises, the set is complete, the
// effects sit in one loudness band (no effect much louder than another) and the music loops.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/synth/RecipeParser.h"
#include "engine/audio/synth/Synthesizer.h"

using namespace engine::synth;

namespace {

const std::filesystem::path kAudio = "resources/audio";

bool isMusic(const std::string& name) { return name.rfind("music_", 0) == 0; }

TEST(ShippedSounds, TheWholeSetIsThere) {
  for (const char* name : {"button_click", "popup", "level_success", "level_fail", "applause", "scalpel_cut", "ice",
                           "stitch", "swipe", "scissors", "laser", "defibrillator_shock", "clock_tick", "typing_blip",
                           "heartbeat_tick", "music_menu", "music_gameplay"})
    EXPECT_TRUE(std::filesystem::exists(kAudio / (std::string(name) + ".json"))) << name;
}

TEST(ShippedSounds, ParseSynthesiseAndStayInTheLoudnessBand) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAudio)) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    auto parsed = RecipeParser::loadFile(entry.path().string());
    ASSERT_TRUE(parsed.ok()) << parsed.errorText();
    auto clip = Synthesizer::render(*parsed.recipe, "audio/" + name);
    auto l = measureLoudness(clip);
    EXPECT_LE(l.peakDb, -1.0) << "clips or nearly clips";
    if (isMusic(name)) {
      EXPECT_GE(clip.seconds(), 20.0);
      EXPECT_TRUE(clip.loop);
      EXPECT_LE(loopSeamRatio(clip), 1.0);
      EXPECT_GE(l.rmsDb, -23.0);
      EXPECT_LE(l.rmsDb, -17.0);
    } else {
      // The loudest 100 ms of an effect is how loud it sounds; all effects within 8 dB.
      EXPECT_GE(l.loudestRmsDb, -24.0);
      EXPECT_LE(l.loudestRmsDb, -16.0);
      EXPECT_LE(clip.seconds(), 4.0);
      if (clip.loop) {
        EXPECT_LE(loopSeamRatio(clip), 1.0);
      }
    }
    ++checked;
  }
  EXPECT_GE(checked, 17);
}

}  // namespace
