// Sprite rasters made on workers and kept on disk: a second start reads them back instead of
// rasterising, and draws the same pixels; damaged, foreign or stale cache files are ignored and
// written anew; the key follows the drawing, the size and the quality; the folder stays bounded.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RasterDiskCache.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/sdl/SpriteCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks the chain that supplies sprite rasters: a SpriteCache hands out textures, rasterising
// drawings itself or through RasterWorkers, and a RasterDiskCache keeps the pixels in a folder for
// later caches. The fixture gives a test an empty folder, and Canvas turns a raster into bytes
// that can be compared. Counters of rasterisations and disk reads show where a raster came from.
// Workers must be finished before their files or final callbacks are relied on.
const std::string kFixtures = (fs::path(SCRUBIN_SOURCE_DIR) / "tests/render/fixtures").string();

class RasterCache : public testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test, so tests do not see each other's files; it is also emptied
    // first, in case an earlier run ended before TearDown.
    folder = fs::temp_directory_path() /
             ("scrubin_rastercache_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // A file that cannot be opened yields an empty string, not an error.
  static std::string bytesOf(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Bytes count up from the seed in steps of 7, wrapping at 256: seed 3 gives 3, 10, 17. Different
  // seeds thus give different pixels, and the 42 is a marker that must come back as the format.
  static RasterPixels pixels(int w, int h, uint8_t seed) {
    RasterPixels px{w, h, 42, false, {}};
    for (int i = 0; i < w * h * 4; ++i) px.bytes.push_back(static_cast<uint8_t>(seed + i * 7));
    return px;
  }
  fs::path folder;
};

// A software renderer on a surface, for drawing what a sprite cache gives back.
struct Canvas {
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    // Stays null when the surface could not be made, so tests need to assert only the renderer
    // before drawing.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~Canvas() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // The raster drawn whole at the top left over a cleared surface, as bytes.
  std::string draw(const SpriteCache::Raster* r) {
    // Clearing to a fixed colour removes the previous drawing and puts the same background under
    // transparent pixels, so two results can be compared byte for byte. A null raster leaves just
    // this background.
    SDL_SetRenderDrawColor(renderer, 9, 9, 9, 255);
    SDL_RenderClear(renderer);
    if (r) {
      SDL_Rect dst{0, 0, r->w, r->h};
      SDL_RenderCopy(renderer, r->texture, nullptr, &dst);
    }
    SDL_RenderFlush(renderer);
    // Copies the bytes out, so the result stays valid after the next draw or after the sprite
    // cache is gone.
    return {static_cast<const char*>(surface->pixels), static_cast<size_t>(surface->pitch) * surface->h};
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(RasterCache, ASecondStartReadsTheRastersBackAndDrawsTheSamePixels) {
  Canvas canvas;
  ASSERT_TRUE(canvas.renderer);
  std::string fresh;
  {
    SpriteCache plain(canvas.renderer, kFixtures, 4);  // no workers, no disk: the reference
    fresh = canvas.draw(plain.get("quadrants", 40, 40, 0.75f));
  }
  auto disk = std::make_shared<RasterDiskCache>(folder);
  // Each pass plays one program start: workers and sprite cache are new, so what carries over has
  // to come through the disk cache.
  for (int start = 0; start < 2; ++start) {
    // Held by pointer so that the pass can end the workers itself, before the next start looks for
    // the files.
    auto workers = std::make_unique<RasterWorkers>(2);
    SpriteCache sprites(canvas.renderer, kFixtures, 4, SpriteCache::kDefaultMaxBytes, workers.get(), disk);
    sprites.request("quadrants", 40, 40, 0.75f);
    sprites.request("square", 20, 20);
    EXPECT_EQ(canvas.draw(sprites.get("quadrants", 40, 40, 0.75f)), fresh) << "start " << start;
    EXPECT_TRUE(sprites.get("square", 20, 20));
    // Two requests followed by two gets must make two rasters, not four. The second start turns
    // the counts round: no rasterisation and two reads.
    EXPECT_EQ(sprites.rasterisations(), start == 0 ? 2u : 0u) << "start " << start;
    EXPECT_EQ(sprites.diskReads(), start == 0 ? 0u : 2u) << "start " << start;
    workers.reset();  // the writes posted by the first start are done
  }
}

TEST_F(RasterCache, TheKeyFollowsTheDrawingTheSizeAndTheQuality) {
  // The content hash comes first, then two sizes. The lower quality case keeps the first at 64x32
  // and lowers the second to 48x24, three quarters of it, so both sizes must enter the key.
  const RasterKey base{contentHash("<svg a/>"), 64, 32, 64, 32};
  struct Case {
    const char* what;
    RasterKey key;
  } cases[] = {
      {"another drawing", {contentHash("<svg b/>"), 64, 32, 64, 32}},
      {"another width", {base.content, 68, 32, 68, 32}},
      {"another height", {base.content, 64, 36, 64, 36}},
      {"a lower quality", {base.content, 64, 32, 48, 24}},
  };
  RasterDiskCache disk(folder);
  ASSERT_TRUE(disk.store(base, pixels(64, 32, 1)));
  for (const Case& c : cases) {
    EXPECT_NE(c.key.hash(), base.hash()) << c.what;
    // Distinct file names matter as well as distinct hashes, or one raster would overwrite
    // another.
    EXPECT_NE(disk.fileFor(c.key), disk.fileFor(base)) << c.what;
    EXPECT_FALSE(disk.read(c.key)) << c.what;
  }
  auto back = disk.read(base);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bytes, pixels(64, 32, 1).bytes);
  EXPECT_EQ(back->format, 42u);
  // A drawing that keeps its aspect falls short of the size asked for: still kept.
  const RasterKey wide{contentHash("<svg wide/>"), 64, 32, 64, 32};
  ASSERT_TRUE(disk.store(wide, pixels(64, 30, 2)));
  auto short_ = disk.read(wide);
  ASSERT_TRUE(short_);
  // The height read back is the raster's own 30, not the 32 in the key, so callers must take the
  // size from the result.
  EXPECT_EQ(short_->h, 30);
  EXPECT_EQ(short_->bytes, pixels(64, 30, 2).bytes);
  // A key's size is an upper bound: 64x30 was accepted for 64x32, while 68 wide is refused.
  EXPECT_FALSE(disk.store(base, pixels(68, 32, 1))) << "past its key's size";
}

TEST_F(RasterCache, BrokenOrForeignFilesAreIgnoredAndWrittenAgain) {
  RasterDiskCache disk(folder);
  const RasterKey key{contentHash("<svg/>"), 8, 4, 8, 4};
  const RasterKey other{contentHash("<svg other/>"), 8, 4, 8, 4};
  ASSERT_TRUE(disk.store(key, pixels(8, 4, 3)));
  ASSERT_TRUE(disk.store(other, pixels(8, 4, 5)));
  const std::string good = bytesOf(disk.fileFor(key));
  // Works on a copy, so the good bytes serve every case; xor with a non-zero value is sure to
  // change the byte.
  auto flipped = [&](size_t at) {
    std::string b = good;
    b[at] ^= 0x5a;
    return b;
  };
  // The good file has 176 bytes, a 48 byte header and 8x4 pixels of 4 bytes. The cut one therefore
  // has 171, and the flipped pixel byte at 173 lies in the last pixel.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 5)},
      {"header only", good.substr(0, 48)},
      {"not ours", "\x89PNG\r\n\x1a\n" + std::string(200, 'x')},
      {"another drawing's raster under this name", bytesOf(disk.fileFor(other))},
      {"a pixel flipped", flipped(good.size() - 3)},
      {"another version", flipped(8)},
      {"another size in the header", flipped(24)},
      {"larger than its key",
       [&] {
         // Changes two header bytes and leaves the pixels and the file length as they were, so the
         // header alone makes this file wrong.
         std::string b = good;
         b[24] = 9;
         b[28] = 2;
         return b;
       }()},
      {"bytes after the end", good + "xx"},
  };
  for (const Case& c : cases) {
    // Truncating replaces the whole content, so a shorter case leaves no tail of the good file
    // behind.
    std::ofstream(disk.fileFor(key), std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(disk.read(key)) << c.what;
    // The next store puts a good file in its place.
    ASSERT_TRUE(disk.store(key, pixels(8, 4, 3))) << c.what;
    auto back = disk.read(key);
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(back->bytes, pixels(8, 4, 3).bytes) << c.what;
  }
}

TEST_F(RasterCache, ASpriteWithABrokenCacheFileIsRasterisedAgain) {
  Canvas canvas;
  ASSERT_TRUE(canvas.renderer);
  auto disk = std::make_shared<RasterDiskCache>(folder);
  {
    // Without workers nothing has to be waited for: the file is expected in the folder once this
    // scope ends.
    SpriteCache sprites(canvas.renderer, kFixtures, 4, SpriteCache::kDefaultMaxBytes, nullptr, disk);
    ASSERT_TRUE(sprites.get("quadrants", 32, 32));
  }
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  std::string bytes = bytesOf(files[0]);
  // Half the file keeps a plausible beginning, so the damage has to be noticed from what is
  // missing.
  bytes.resize(bytes.size() / 2);
  std::ofstream(files[0], std::ios::binary | std::ios::trunc) << bytes;
  SpriteCache sprites(canvas.renderer, kFixtures, 4, SpriteCache::kDefaultMaxBytes, nullptr, disk);
  ASSERT_TRUE(sprites.get("quadrants", 32, 32));
  // This cache is new and counts from zero, so the one rasterisation is its own, made after the
  // broken file was turned down.
  EXPECT_EQ(sprites.rasterisations(), 1u);
  EXPECT_EQ(sprites.diskReads(), 0u);
  EXPECT_GT(fs::file_size(files[0]), bytes.size()) << "written whole again";
}

TEST_F(RasterCache, TheFolderIsKeptUnderItsBoundLeastRecentlyUsedFirst) {
  // Makes 1072 bytes a file and a bound of 4288, which four files fill exactly; the fifth would
  // bring 5360, so something has to go.
  const uint64_t one = 48 + 16 * 16 * 4;  // a file: header and pixels
  RasterDiskCache disk(folder, one * 4);
  std::vector<RasterKey> keys;
  for (int i = 0; i < 4; ++i) keys.push_back({contentHash("drawing " + std::to_string(i)), 16, 16, 16, 16});
  for (const RasterKey& k : keys) ASSERT_TRUE(disk.store(k, pixels(16, 16, 1)));
  // The oldest by use is read (so used lately); a fifth store passes the bound.
  fs::last_write_time(disk.fileFor(keys[1]), fs::file_time_type::clock::now() - std::chrono::hours(2));
  // Times are set by hand because files stored moments apart may not differ reliably. Keys 0 and 3
  // are equally old until the read below, so only that read can save key 0.
  fs::last_write_time(disk.fileFor(keys[2]), fs::file_time_type::clock::now() - std::chrono::hours(1));
  fs::last_write_time(disk.fileFor(keys[0]), fs::file_time_type::clock::now() - std::chrono::hours(3));
  fs::last_write_time(disk.fileFor(keys[3]), fs::file_time_type::clock::now() - std::chrono::hours(3));
  ASSERT_TRUE(disk.read(keys[0]));
  ASSERT_TRUE(disk.store({contentHash("drawing 4"), 16, 16, 16, 16}, pixels(16, 16, 1)));
  uint64_t total = 0;
  for (auto& e : fs::directory_iterator(folder)) total += e.file_size();
  EXPECT_LE(total, one * 4);
  EXPECT_TRUE(fs::exists(disk.fileFor(keys[0]))) << "read lately: kept";
  EXPECT_FALSE(fs::exists(disk.fileFor(keys[3]))) << "the least recently used goes first";
}

TEST(RasterWorkers, EveryTaskIsDoneOnceWhoeverRunsIt) {
  struct Count final : RasterTask {
    // Atomic because workers change these while the test's thread reads them.
    std::atomic<int> runs{0}, after{0};
    std::atomic<bool> afterBeforeWork{false};
    void work() override { ++runs; }
    void afterDone() override {
      // Runs after work, so a count other than 1 means the callback came too early or the work was
      // repeated.
      if (runs != 1) afterBeforeWork = true;
      ++after;
    }
  };
  // With 0 threads there is no worker to rely on, and waiting for a task must still see it
  // finished.
  for (int threads : {0, 3}) {
    std::vector<std::shared_ptr<Count>> tasks;
    {
      RasterWorkers pool(threads);
      for (int i = 0; i < 50; ++i) {
        // The test keeps its own reference, so the counts can be read after the pool is gone.
        tasks.push_back(std::make_shared<Count>());
        // Alternates the flag, so 25 tasks are submitted each way.
        pool.submit(tasks.back(), i % 2 == 0);
      }
      for (auto& t : tasks) {
        // Waiting covers the work but not afterDone, so that count is checked only after the
        // pool's scope has closed.
        t->wait();
        EXPECT_TRUE(t->finished());
        EXPECT_EQ(t->runs, 1) << threads << " threads";
      }
    }  // the workers are joined: every task's afterDone has run
    for (auto& t : tasks) {
      EXPECT_EQ(t->after, 1) << threads << " threads";
      EXPECT_FALSE(t->afterBeforeWork) << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace engine
