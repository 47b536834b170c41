// The preferences store: typed round trip, defaults, broken files kept aside, failed writes, and
// a save loop killed at random instants that always leaves the old or the new store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("scrubin_prefs_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void writeFile(const std::string& text) {
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json", std::ios::binary) << text;
  }
  int filesNamed(const std::string& part) const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(part) != std::string::npos) ++n;
    return n;
  }
  fs::path dir;
};

TEST_F(PrefsTest, RoundTripKeepsTypesAndMissingKeysReadAsDefaults) {
  {
    Preferences p(dir.string());  // the folder is made on the first flush
    p.setInt("totalCoins", 1000);
    p.setInt("negative", -7);
    p.setBool("isSound", true);
    p.setString("adLastTime", "2026-12-23 \"noon\"\n");
    p.setInt("gone", 1);
    p.deleteKey("gone");
    ASSERT_TRUE(p.flush());
  }
  Preferences p(dir.string());
  EXPECT_EQ(p.getInt("totalCoins", 0), 1000);
  EXPECT_EQ(p.getInt("negative"), -7);
  EXPECT_TRUE(p.getBool("isSound"));
  EXPECT_EQ(p.getString("adLastTime"), "2026-12-23 \"noon\"\n");
  EXPECT_FALSE(p.hasKey("gone"));
  // Missing keys and keys of another type give the default.
  EXPECT_EQ(p.getInt("missing", 42), 42);
  EXPECT_FALSE(p.getBool("missing"));
  EXPECT_EQ(p.getString("missing", "x"), "x");
  EXPECT_EQ(p.getInt("isSound", 5), 5);
  EXPECT_EQ(p.getBool("totalCoins", false), false);
  EXPECT_TRUE(p.hasKey("isSound"));
  EXPECT_EQ(filesNamed(".tmp"), 0);
}

TEST_F(PrefsTest, BrokenFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
  const std::pair<const char*, std::string> cases[] = {
      {"malformed JSON", R"({"ints": {"totalCoins": 10)"},
      {"empty file", ""},
      {"not an object", "[1, 2]"},
      {"unknown section", R"({"floats": {"x": 1.5}})"},
      {"wrong value type", R"({"ints": {"totalCoins": "ten"}})"},
      {"int out of range", R"({"ints": {"totalCoins": 99999999999}})"},
      {"key in two sections", R"({"ints": {"k": 1}, "bools": {"k": true}})"},
  };
  int n = 0;
  for (auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    writeFile(text);
    ScopedLogCapture log;
    Preferences p(dir.string());
    ++n;
    const std::string aside = (dir / ("prefs.json.broken-" + std::to_string(n))).string();
    EXPECT_FALSE(p.hasKey("totalCoins"));
    EXPECT_TRUE(log->contains("is unreadable")) << what;
    EXPECT_TRUE(log->contains("kept aside as " + aside));
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);  // untouched
    // The next save writes a fresh file beside the kept one.
    p.setInt("totalCoins", 1000);
    ASSERT_TRUE(p.flush());
    EXPECT_EQ(Preferences(dir.string()).getInt("totalCoins"), 1000);
  }
  EXPECT_EQ(filesNamed(".broken-"), n);
}

TEST_F(PrefsTest, FailedWriteIsLoggedAndKeepsMemory) {
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  Preferences p((dir / "file" / "sub").string());  // a folder that cannot exist
  p.setInt("totalCoins", 5);
  ScopedLogCapture log;
  EXPECT_FALSE(p.flush());
  EXPECT_TRUE(log->contains("Preferences: cannot save"));
  EXPECT_EQ(p.getInt("totalCoins"), 5);
  // An in-memory store has nothing to write.
  Preferences mem("");
  mem.setBool("a", true);
  EXPECT_TRUE(mem.flush());
  EXPECT_TRUE(mem.getBool("a"));
}

constexpr int kKeys = 64;

void writeGeneration(Preferences& p, int g) {
  p.setInt("gen", g);
  for (int i = 0; i < kKeys; ++i) p.setInt("key" + std::to_string(i), g);
  p.setString("stamp", "generation " + std::to_string(g) + std::string(512, '.'));
}

// A child process saves in a loop and is killed with SIGKILL at a random instant, many times.
// Each time the file must load cleanly and hold one whole generation, no older than the last one.
TEST_F(PrefsTest, SaveLoopKilledAtRandomInstantsLeavesOldOrNewValues) {
  {
    Preferences p(dir.string());
    writeGeneration(p, 0);
    ASSERT_TRUE(p.flush());
  }
  std::mt19937 rng(12345);
  int last = 0;
  int midSave = 0;  // kills that cut a save short (its temp file was left behind)
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      Log::setStderr(false);
      Preferences p(dir.string());
      int g = p.getInt("gen", -1000000);
      char go = 1;
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      for (;;) {
        writeGeneration(p, ++g);
        p.flush();
      }
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(rng() % 15000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    if (fs::exists(dir / "prefs.json.tmp")) ++midSave;
    ScopedLogCapture log;
    Preferences p(dir.string());
    int g = p.getInt("gen", -1);
    EXPECT_GE(g, last);
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(p.getInt("key" + std::to_string(i), -1), g);
    EXPECT_EQ(p.getString("stamp").rfind("generation " + std::to_string(g) + ".", 0), 0u);
    EXPECT_TRUE(log->entries().empty()) << log->lines()[0];
    last = g;
  }
  EXPECT_EQ(filesNamed(".broken-"), 0);
  EXPECT_GT(last, 0);  // the child did get saves through
  EXPECT_GT(midSave, 0) << "no kill landed inside a save: the test proved nothing";
}

}  // namespace
