// Synthesised clips kept on disk and made ahead on a worker: a cached clip equals the one
// synthesised; damaged, foreign or stale files are ignored and written anew; a prepared clip is
// made once, off the caller's thread, and handed over whole.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/ClipPreparer.h"
#include "engine/audio/sdl/ClipCache.h"
#include "engine/audio/sdl/ClipLoader.h"

namespace fs = std::filesystem;

namespace {

// The exact text matters as well as its meaning: the cache functions take it to find and check a
// stored clip.
const std::string kBeep = R"({"length": 0.1, "loop": true, "layers": [{"wave": "sine", "freq": 441}]})";

// Each test works in a temporary folder named after itself, so tests do not meet in one cache. The
// folder is also cleared at the start, in case an earlier run ended before TearDown.
class ClipCache : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("scrubin_clipcache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "audio");
    // The temporary stream closes at the end of the statement, so the recipe is fully on disk
    // before a test loads it.
    std::ofstream(root / "audio" / "beep.json", std::ios::binary) << kBeep;
  }
  void TearDown() override { fs::remove_all(root); }
  // A file that cannot be opened gives an empty string.
  std::string bytesOf(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path root;
  fs::path cache() { return root / "cache"; }
};

TEST_F(ClipCache, ASecondLoadReadsTheSynthesisedClipBackUnchanged) {
  auto made = engine::loadClip(root, "audio/beep", false, cache());
  ASSERT_TRUE(made.clip);
  const fs::path file = engine::cachedClipFile(cache(), kBeep);
  ASSERT_TRUE(fs::exists(file));
  // Reading the cache directly proves that the clip comes from disk; loadClip alone would succeed
  // by synthesising it again.
  auto cached = engine::readCachedClip(cache(), kBeep);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->samples, made.clip->samples);
  EXPECT_EQ(cached->sampleRate, made.clip->sampleRate);
  EXPECT_EQ(cached->loop, made.clip->loop);
  auto again = engine::loadClip(root, "audio/beep", false, cache());
  ASSERT_TRUE(again.clip);
  EXPECT_EQ(again.clip->name, "audio/beep");
  EXPECT_EQ(again.clip->samples, made.clip->samples);
  EXPECT_FALSE(engine::readCachedClip(cache(), kBeep + " ")) << "another recipe text, another clip";
}

TEST_F(ClipCache, BrokenOrForeignFilesAreIgnoredAndMadeAgain) {
  ASSERT_TRUE(engine::loadClip(root, "audio/beep", false, cache()).clip);
  const fs::path file = engine::cachedClipFile(cache(), kBeep);
  const std::string good = bytesOf(file);
  // A well-formed cache file made for a different recipe, in a folder of its own. Written over the
  // beep's file below, it shows that a matching file name is not enough for a clip to be accepted.
  const std::string otherRecipe = [&] {
    const std::string other = R"({"length": 0.1, "layers": [{"wave": "square", "freq": 220}]})";
    engine::PcmClip c;
    c.samples.assign(100, 7);
    engine::storeCachedClip(root / "other", other, c);
    return bytesOf(engine::cachedClipFile(root / "other", other));
  }();
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"header only", good.substr(0, 40)},
      {"not ours", "RIFF....WAVEfmt " + std::string(200, 'x')},
      {"another recipe's clip under this name", otherRecipe},
      {"a sample flipped",
       [&] {
         std::string b = good;
         // XOR with a non-zero value is sure to change the byte, whatever it was.
         b[b.size() / 2] ^= 0x5a;
         return b;
       }()},
      {"bytes after the end", good + "xx"},
      {"an absurd length",
       [&] {
         std::string b = good;
         // Four equal bytes read the same in either byte order: 2,139,062,143 as a 32-bit number,
         // far more than the file holds.
         b[32] = b[33] = b[34] = b[35] = '\x7f';
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    // Checked before loadClip, which replaces the damaged file.
    EXPECT_FALSE(engine::readCachedClip(cache(), kBeep));
    auto r = engine::loadClip(root, "audio/beep", false, cache());
    ASSERT_TRUE(r.clip);
    // 0.1 s at 44100 samples a second is 4410.
    EXPECT_EQ(r.clip->samples.size(), 4410u) << "synthesised again";
    EXPECT_EQ(bytesOf(file), good) << "and the file made whole again";
  }
}

TEST(ClipPreparer, MakesEachAskedClipOnceOnItsOwnThreadAndHandsItOver) {
  // Atomic because the loader writes them on the preparer's thread while the test reads them on
  // its own. They are declared before the preparer, so they outlive it.
  std::atomic<int> calls = 0;
  std::atomic<bool> offThread = true;
  const auto caller = std::this_thread::get_id();
  engine::ClipPreparer p(
      [&](const std::string& path, std::string& error) -> std::shared_ptr<const engine::PcmClip> {
        ++calls;
        if (std::this_thread::get_id() == caller) offThread = false;
        if (path == "audio/bad") {
          error = "broken";
          return nullptr;
        }
        auto c = std::make_shared<engine::PcmClip>();
        c->name = path;
        return c;
      },
      {"audio/a", "audio/bad", "audio/b"});
  // Asked for out of order: "audio/b" is last in the list.
  auto b = p.take("audio/b");  // waits for it
  ASSERT_TRUE(b && b->clip);
  EXPECT_EQ(b->clip->name, "audio/b");
  auto bad = p.take("audio/bad");
  // A failed clip is still handed over, as a result with no clip and the error text, so the caller
  // can tell it from a path that was not prepared.
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad->clip);
  EXPECT_EQ(bad->error, "broken");
  EXPECT_FALSE(p.take("audio/b")) << "handed over once";
  EXPECT_FALSE(p.take("audio/never")) << "not asked for: the caller loads it";
  EXPECT_TRUE(p.take("audio/a"));
  // One call for each listed path, the failing one included; the repeated take and the unknown
  // path made none.
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(offThread);
}

}  // namespace
