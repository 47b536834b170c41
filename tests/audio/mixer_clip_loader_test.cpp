// Clips by resource path: recipes are synthesised, WAV files decoded, and every failure names the
// file (and for recipes the JSON path). The resource checks reject missing clips and broken recipes.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "engine/audio/sdl/ClipLoader.h"
#include "engine/data/Resources.h"

namespace fs = std::filesystem;

namespace {

// Drives engine::loadClip and the clip checks of engine::Resources against real files in a
// temporary folder. A test writes recipe text or WAV bytes below root, loads them by a path
// relative to root and without an extension, then inspects the clip or the error texts. SetUp must
// make the audio subfolder first, because an output stream creates no directories. WAV input is
// assembled in memory by wav(), so the header sizes follow from the data passed in.
class ClipLoader : public testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so tests of this fixture do not
    // overwrite each other's files.
    root = fs::temp_directory_path() /
           ("scrubin_clips_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that ended before TearDown may have left; a stale file could otherwise be
    // found by a test that expects it missing.
    fs::remove_all(root);
    fs::create_directories(root / "audio");
  }
  void TearDown() override { fs::remove_all(root); }
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
  // test loads the file.
  void write(const std::string& rel, const std::string& bytes) { std::ofstream(root / rel, std::ios::binary) << bytes; }
  std::string errors(const engine::ClipLoadResult& r) {
    std::string s;
    for (auto& e : r.errors) s += e + "\n";
    return s;
  }
  fs::path root;
};

// Builds a PCM WAV file with a 44-byte header. The RIFF size counts all that follows its first 8
// bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data chunk header, hence 36 plus the data.
std::string wav(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  std::string w;
  auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
  w += "RIFF", u32(static_cast<uint32_t>(36 + data.size())), w += "WAVEfmt ", u32(16), u16(1), u16(channels), u32(rate);
  // Bytes per second, then bytes per frame: stereo 16-bit at 22050 gives 88200 and 4.
  u32(rate * channels * bits / 8), u16(static_cast<uint16_t>(channels * bits / 8)), u16(bits);
  w += "data", u32(static_cast<uint32_t>(data.size())), w += data;
  return w;
}

TEST_F(ClipLoader, RecipeIsSynthesisedUnderItsPath) {
  write("audio/beep.json", R"({"length": 0.1, "loop": true, "layers": [{"wave": "sine", "freq": 441}]})");
  auto r = engine::loadClip(root, "audio/beep");
  ASSERT_TRUE(r.clip) << errors(r);
  EXPECT_EQ(r.clip->name, "audio/beep");
  // The recipe names no sample rate, so 0.1 s giving 4410 samples pins the default at 44100.
  EXPECT_EQ(r.clip->samples.size(), 4410u);
  EXPECT_TRUE(r.clip->loop);
  EXPECT_TRUE(std::any_of(r.clip->samples.begin(), r.clip->samples.end(), [](int16_t v) { return v != 0; }));
  // Silent loading (headless): the same length and loop, no sound.
  auto quiet = engine::loadClip(root, "audio/beep", true);
  ASSERT_TRUE(quiet.clip) << errors(quiet);
  EXPECT_EQ(quiet.clip->samples, std::vector<int16_t>(4410, 0));
  EXPECT_TRUE(quiet.clip->loop);
}

TEST_F(ClipLoader, WavFilesDecodeToSixteenBitAtTheirOwnRate) {
  std::string stereo16;
  for (int16_t s : {100, -100, 2000, -2000}) stereo16.append(reinterpret_cast<const char*>(&s), 2);
  write("audio/two.wav", wav(2, 22050, 16, stereo16));
  auto r = engine::loadClip(root, "audio/two");
  ASSERT_TRUE(r.clip) << errors(r);
  EXPECT_EQ(r.clip->channels, 2);
  EXPECT_EQ(r.clip->sampleRate, 22050);
  // Samples stay interleaved, left then right, and 16-bit values come through unscaled.
  EXPECT_EQ(r.clip->samples, (std::vector<int16_t>{100, -100, 2000, -2000}));

  // Eight-bit WAV samples are unsigned with silence at 0x80, so these bytes are silence, the top
  // and the bottom of the range. The explicit length keeps the trailing zero byte, which a plain C
  // string would drop.
  write("audio/eight.wav", wav(1, 8000, 8, std::string("\x80\xff\x00", 3)));
  auto e = engine::loadClip(root, "audio/eight");
  ASSERT_TRUE(e.clip) << errors(e);
  ASSERT_EQ(e.clip->samples.size(), 3u);
  EXPECT_EQ(e.clip->samples[0], 0);
  EXPECT_GT(e.clip->samples[1], 30000);
  EXPECT_LT(e.clip->samples[2], -30000);
}

TEST_F(ClipLoader, FailuresNameTheFile) {
  write("audio/broken.json", R"({"length": 1, "layers": [{"wave": "saw", "freq": "Z9"}]})");
  write("audio/junk.wav", "RIFF....not a wave at all");
  // A well-formed header with no samples after it must still fail.
  write("audio/empty.wav", wav(1, 8000, 16, ""));
  write("audio/tune.ogg", "OggS but not really");
  // Forward slashes on every platform, to match the form used in the messages.
  const std::string r = root.generic_string();
  struct Case {
    const char* path;
    std::string expected;
  } cases[] = {
      {"audio/broken", r + "/audio/broken.json: /layers/0/freq: \"Z9\" is not a note name"},
      {"audio/missing", r + "/audio/missing.json: no such sound"},
      {"audio/junk", r + "/audio/junk.wav: not a WAV file"},
      {"audio/empty", r + "/audio/empty.wav: "},
      {"audio/tune", r + "/audio/tune.ogg: "},
      {"../audio/broken", "not a resource path"},
  };
  for (const auto& c : cases) {
    auto res = engine::loadClip(root, c.path);
    EXPECT_FALSE(res.clip) << c.path;
    ASSERT_FALSE(res.errors.empty()) << c.path;
    // Only the first error is searched. Where the expected text ends after the file name, the
    // reason is left open.
    EXPECT_NE(res.errors[0].find(c.expected), std::string::npos) << c.path << ": " << res.errors[0];
  }
}

TEST_F(ClipLoader, ResourceChecksRejectMissingClipsAndBrokenRecipes) {
  write("audio/good.json", R"({"length": 0.1, "layers": [{}]})");
  write("audio/bad.json", R"({"length": 0.1, "layers": [{"gain": "loud"}]})");
  engine::Resources resources(root);
  engine::installClipChecks(resources);
  EXPECT_EQ(resources.checkPath(engine::FieldKind::Clip, "audio/good"), "");
  EXPECT_EQ(resources.checkPath(engine::FieldKind::Clip, ""), "");  // an unassigned clip plays nothing
  EXPECT_NE(resources.checkPath(engine::FieldKind::Clip, "audio/nope").find("no sound 'audio/nope'"),
            std::string::npos);
  // Joined into one text, so the checks do not depend on the order or number of problems.
  std::string all;
  for (const auto& p : resources.validateAll()) all += p + "\n";
  EXPECT_NE(all.find("audio/bad.json: /layers/0/gain: expected a number, got a string"), std::string::npos) << all;
  EXPECT_EQ(all.find("good.json"), std::string::npos) << all;
}

}  // namespace
