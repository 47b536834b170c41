// The preferences store: typed round trip, defaults, broken files kept aside, failed writes, and
// a save loop killed at random instants that always leaves the old or the new store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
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

TEST_F(PrefsTest, UnreadableFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
  const std::pair<const char*, std::string> cases[] = {
      {"malformed JSON", R"({"ints": {"totalCoins": 10)"},
      {"empty file", ""},
      {"not an object", "[1, 2]"},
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

// One broken entry costs only itself: the well-typed ones are read, the file is copied aside.
TEST_F(PrefsTest, BrokenEntriesAreLeftOutAndTheRestIsRead) {
  const std::pair<const char*, std::string> cases[] = {
      {"wrong value type", R"({"ints": {"totalCoins": "ten", "level": 4}, "bools": {"isSound": true}})"},
      {"int out of range", R"({"ints": {"totalCoins": 99999999999, "level": 4}, "bools": {"isSound": true}})"},
      {"unknown section", R"({"floats": {"x": 1.5}, "ints": {"level": 4}, "bools": {"isSound": true}})"},
      {"section not an object", R"({"strings": 3, "ints": {"level": 4}, "bools": {"isSound": true}})"},
  };
  for (auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    fs::remove_all(dir);
    writeFile(text);
    ScopedLogCapture log;
    Preferences p(dir.string());
    EXPECT_EQ(p.getInt("level"), 4);
    EXPECT_TRUE(p.getBool("isSound"));
    EXPECT_FALSE(p.hasKey("totalCoins"));
    EXPECT_TRUE(log->contains("has broken entries"));
    EXPECT_TRUE(log->contains("kept aside as " + (dir / "prefs.json.broken-1").string()));
    std::ifstream in(dir / "prefs.json.broken-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    // The entries it read are written back clean at once: a program that never gets to flush (a
    // closed browser tab) starts next time from a clean file, with no second copy.
    ScopedLogCapture quiet;
    Preferences again(dir.string());
    EXPECT_EQ(again.getInt("level"), 4);
    EXPECT_TRUE(again.getBool("isSound"));
    EXPECT_TRUE(quiet->entries().empty());
    EXPECT_EQ(filesNamed(".broken-"), 1);
    EXPECT_TRUE(p.flush());
  }
}

// Old copies go, so a broken file can always be set aside and saving never stops.
TEST_F(PrefsTest, OnlyTheNewestFiveSetAsideCopiesAreKept) {
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.json.broken-998") << "old";
  std::ofstream(dir / "prefs.json.broken-999") << "old";
  std::ofstream(dir / "prefs.json.broken-x") << "not ours";
  for (int i = 0; i < 6; ++i) {
    writeFile("garbage " + std::to_string(i));
    ScopedLogCapture log;
    Preferences p(dir.string());
    p.setInt("k", i);
    EXPECT_TRUE(p.flush());
  }
  std::set<std::string> aside;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("prefs.json.broken-")) aside.insert(e.path().filename().string());
  EXPECT_EQ(aside, (std::set<std::string>{"prefs.json.broken-1001", "prefs.json.broken-1002", "prefs.json.broken-1003",
                                          "prefs.json.broken-1004", "prefs.json.broken-1005", "prefs.json.broken-x"}));
}

// A second process on the same folder reads but never writes, and leaves the first one's temp
// files alone; its own store in this process shares the lock.
TEST_F(PrefsTest, ASecondProcessOnTheFolderNeverWrites) {
  Preferences first(dir.string());
  first.setInt("coins", 1);
  ASSERT_TRUE(first.flush());
  Preferences sameProcess(dir.string());
  EXPECT_FALSE(sameProcess.readOnly());
  std::ofstream(dir / "prefs.json.tmp-1-1") << "another save in flight";

  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::setStderr(false);
    ScopedLogCapture log;
    Preferences second(dir.string());
    second.setInt("coins", 2);
    bool ok = second.readOnly() && !second.flush() && second.getInt("coins") == 2 &&
              log->contains("another copy of the game") && fs::exists(dir / "prefs.json.tmp-1-1");
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Preferences(dir.string()).getInt("coins"), 1);
}

// A platform that knows another copy holds the folder (a browser tab) opens the store so; one
// that keeps files in memory hears of every write, and only of real ones.
TEST_F(PrefsTest, AStoreHeldElsewhereReadsButNeverWritesAndWritesAreReported) {
  int written = 0;
  {
    Preferences owner(dir.string());
    owner.setOnWritten([&] { ++written; });
    owner.setInt("coins", 5);
    ASSERT_TRUE(owner.flush());
    EXPECT_TRUE(owner.flush());  // nothing changed: nothing written
    EXPECT_EQ(written, 1);
  }
  ScopedLogCapture log;
  Preferences other(dir.string(), true);
  other.setOnWritten([&] { ++written; });
  EXPECT_TRUE(other.readOnly());
  EXPECT_TRUE(log->contains("another copy of the game"));
  EXPECT_EQ(other.getInt("coins"), 5);
  other.setInt("coins", 9);
  EXPECT_FALSE(other.flush());
  EXPECT_FALSE(other.keepFileAside("test"));
  EXPECT_EQ(written, 1);
  EXPECT_EQ(Preferences(dir.string()).getInt("coins"), 5);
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

    if (filesNamed(".tmp-") > 0) ++midSave;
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
