// Random play between the steps of every walkthrough: taps and drags about the patient, the last
// tray slot tapped again, the back key (a pause and its resume) and window resizes are thrown in
// between the script's own lines while the operation runs, and every operation must still reach
// LEVELCOMPLETE. The script's own steps run under `try`: the noise may already have done one.
//
// Seeds: SCRUBIN_MONKEY_SEEDS="1-200" or "4,9,17" (default three fixed ones, for CI; each seed
// plays all eleven operations, about 25 s under ASan). A failing
// seed writes its noisy script to the temp folder to replay by hand:
//   SCRUBIN_MONKEY_SEEDS=1-500 build/asan/tests/test_surgery --gtest_filter='Monkey*'
//   build/asan/app/scrubin --headless --prefs /tmp/m --script /tmp/monkey-<seed>-<level>.script
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/game/WholeGame.h"
#include "core/Constants.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "game/ScriptPrints.h"
#include "core/UserPrefs.h"
#include "engine/platform/App.h"

namespace fs = std::filesystem;

namespace {

fs::path walkthroughs() {
  fs::path here = fs::path(__FILE__).parent_path().parent_path().parent_path() / "tools" / "walkthroughs";
  if (fs::is_directory(here)) return here;
  for (fs::path at = fs::current_path(); !at.empty(); at = at.parent_path()) {
    if (fs::is_directory(at / "tools" / "walkthroughs")) return at / "tools" / "walkthroughs";
    if (at == at.parent_path()) break;
  }
  return here;
}

std::vector<unsigned> seeds() {
  const char* env = std::getenv("SCRUBIN_MONKEY_SEEDS");
  std::string text = env && *env ? env : "1,2,4";  // about a minute under ASan; seed 1 once met a pause mid-wipe
  std::vector<unsigned> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    const auto dash = part.find('-');
    if (dash == std::string::npos) {
      out.push_back(static_cast<unsigned>(std::stoul(part)));
    } else {
      for (unsigned s = static_cast<unsigned>(std::stoul(part.substr(0, dash)));
           s <= static_cast<unsigned>(std::stoul(part.substr(dash + 1))); ++s)
        out.push_back(s);
    }
  }
  return out;
}

// The walkthrough with noise between its lines, from the intro's Start to its last tap (the end
// panel's Finish), so the menus before and the result screen after stay as the script has them.
std::string withNoise(const std::string& script, unsigned seed) {
  std::vector<std::string> lines;
  std::stringstream in(script);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  size_t from = lines.size(), to = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (from == lines.size() && lines[i].find("Intro/Case/Start") != std::string::npos) from = i + 1;
    if (lines[i].rfind("tap ", 0) == 0) to = i;
  }
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // About the patient: clear of the tray's edge and the clock's band at the top.
  auto point = [&] { return std::to_string(pick(160, 1000)) + "," + std::to_string(pick(60, 600)); };
  const char* sizes[] = {"1280 720", "2400 1080", "1024 768", "1920 1080", "800 600"};
  std::ostringstream out;
  std::string lastTap;
  bool held = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const bool inLevel = i >= from && i < to;
    const bool command = !l.empty() && l[0] != '#';
    out << (inLevel && command && l.rfind("wait", 0) != 0 ? "try " + l : l) << "\n";
    if (l.rfind("tap **/Tray/", 0) == 0) lastTap = l;
    // None between a press and its release (a shot may sit there): a pause or resize mid-wipe
    // breaks the script's gesture, not the game, and the script would not wipe again.
    if (l.rfind("press", 0) == 0) held = true;
    if (l.rfind("release", 0) == 0) held = false;
    if (!inLevel || !command || held) continue;
    for (int k = pick(0, 3); k > 0; --k) {
      switch (pick(0, 5)) {
        case 0:
        case 1: out << "try swipe " << point() << " " << point() << " 0.02\n"; break;  // a tap
        case 2: out << "try swipe " << point() << " " << point() << " 0.3\n"; break;   // a drag
        case 3:
          if (!lastTap.empty()) out << "try " << lastTap << "\nwait 0.3\n";
          break;
        case 4: out << "key escape\nframes 10\nkey escape\nframes 2\n"; break;  // pause, resume
        case 5: out << "size " << sizes[pick(0, 4)] << "\nframes 2\n"; break;
      }
    }
  }
  return out.str();
}

TEST(Monkey, EveryWalkthroughReachesLevelCompleteThroughRandomPlay) {
  const fs::path work = fs::temp_directory_path() / ("scrubin-monkey-" + std::to_string(::getpid()));
  fs::remove_all(work);
  fs::create_directories(work / "build" / "screens");
  const fs::path cwd = fs::current_path();
  int runs = 0;
  for (unsigned seed : seeds())
    for (const auto& entry : fs::directory_iterator(walkthroughs())) {
      if (entry.path().extension() != ".script") continue;
      ++runs;
      std::ifstream file(entry.path());
      std::stringstream plain;
      plain << file.rdbuf();
      const std::string script = withNoise(plain.str(), seed);
      UserPrefs::ResetToInitial();
      Constants::ResetToInitial();
      fs::remove_all(work / "prefs");
      fs::create_directories(work / "prefs");
      const fs::path saved = fs::path(entry.path()).replace_extension(".prefs.json");
      if (fs::exists(saved)) fs::copy_file(saved, work / "prefs" / "prefs.json");
      engine::GameHooks game = wholeGameHooks();
      std::istringstream in(script);
      std::ostringstream out, err;
      fs::current_path(work);
      const int status = engine::runApp({"--headless", "--script", "-", "--prefs", (work / "prefs").string(), "--seed",
                                         std::to_string(seed)},
                                        game, in, out, err);
      fs::current_path(cwd);
      const std::string printed = out.str();
      const auto last = printed.rfind("{\"gameState\"");
      const std::string done = "{\"gameState\":\"LEVELCOMPLETE\"";
      const bool complete = status == 0 && last != std::string::npos && printed.compare(last, done.size(), done) == 0;
      if (!complete) {
        const fs::path keep = fs::temp_directory_path() /
                              ("monkey-" + std::to_string(seed) + "-" + entry.path().stem().string() + ".script");
        std::ofstream(keep) << script;
        ADD_FAILURE() << "seed " << seed << ", " << entry.path().filename() << ": "
                      << (last == std::string::npos ? "no state printed" : printed.substr(last, 160)) << "\n"
                      << err.str() << "noisy script: " << keep;
      }
    }
  EXPECT_GE(runs, 1);
  fs::remove_all(work);
}

}  // namespace
