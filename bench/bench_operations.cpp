// Every operation's frames, drawn as the game draws them, beside a bare SDL floor. Each walkthrough
// in tools/walkthroughs/ plays its level headless at 1280×720 and at 2400×1080 (a phone's screen),
// with the sound synthesised as a player would hear it. From that play:
//  - untouched: 20 consecutive frames of the operation with no pointer input (2 s or more after it
//    began: the clock, the heart, the tray's glow move on their own);
//  - busiest:   the 20 consecutive frames of the operation whose changed area is the largest;
//  - after Operate: the largest whole frame (engine tick, load and drawing) from the Operate tap
//    to 1 s into the operation (the loading screen goes at 0.5 s), drawn at medium quality,
//    the game's default, as a window draws it (rasters made on the workers, the last picture
//    kept while they are made; the level selection before the tap is drawn the same way, untimed),
//    on a first start with no rasters kept and on a second start reading the first one's from disk. The
//    renderer is made before that frame, as a window's is at launch. These frames keep a
//    window's pace (1/60 s each, the loading screen's 3.5 s in real time), so what the workers
//    make ahead and what the window holds back are as in play;
//  - made 1st s: rasters made and texts rendered in the first second of the operation, in the
//    frames that show it (no full-screen cover left, CoveredItems.h) before the player's first
//    touch, on the first start (0: the loading screen made everything the level shows first);
//  - held: from the Operate tap, the longest time a changed screen waited for rasters to be
//    made (the window kept showing the picture before), on the first start.
// The captured frames are then drawn again by a fresh software renderer at each quality (high,
// medium, low: sprites rasterised at 1, 0.75, 0.5 of their size), caches warmed first, through
// the same frame drawer the window uses; a frame's figure is its drawing plus the operation's mean
// engine tick. The floor beside them: a bare SDL program copying the same rasters (made at full
// size) unscaled and whole, every frame, on the same renderer and surface.
// Goals: ≤ 8 ms a frame at 1280×720, ≤ 16 ms at 2400×1080, ≤ 16 ms after Operate.
// Run: ./build/bench/bench/bench_operations [SUBSTRING of a walkthrough's name]
// To see where a frame goes: SCRUBIN_BENCH_ITEMS=N lists the N dearest items of each busiest
// frame, each drawn alone; SCRUBIN_BENCH_OPERATE=1 splits each frame after Operate over the goal.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameState.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "game/ScriptPrints.h"
#include "core/UserPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/ClipLoader.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/render/CoveredItems.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SpriteCache.h"
#include "engine/render/sdl/TextCache.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kWindow = 20;
// Goals: a frame at 1280×720 and at 2400×1080; the largest frame after Operate, at every size.
constexpr int kFrameGoalMs720 = 8, kFrameGoalMs1080 = 16, kAfterOperateGoalMs = 16;
constexpr float kQualities[3] = {1.0f, 0.75f, 0.5f};

const fs::path kSource = SCRUBIN_SOURCE_DIR;
const std::string kRoot = (kSource / "resources").string();

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// This thread's CPU time: beside the wall clock, it tells work from waiting.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
// How often this thread has waited of its own accord (a lock, a sleep, a file) and how often it
// was put aside for another: the kind of waiting.
std::pair<long, long> threadSwitches() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return {u.ru_nvcsw, u.ru_nivcsw};
}

// Screen area of the items that differ between two lists (every item of the longer tail counts).
double changedArea(const engine::DrawList& a, const engine::DrawList& b) {
  double area = 0;
  size_t n = std::max(a.items.size(), b.items.size());
  for (size_t i = 0; i < n; ++i) {
    const engine::DrawItem* x = i < a.items.size() ? &a.items[i] : nullptr;
    const engine::DrawItem* y = i < b.items.size() ? &b.items[i] : nullptr;
    if (x && y && engine::sameDrawing(*x, *y)) continue;
    for (const engine::DrawItem* d : {x, y})
      if (d) area += static_cast<double>(d->bounds().w) * d->bounds().h;
  }
  return area;
}

struct Capture {
  std::vector<engine::DrawList> untouched, busiest;
  double afterOperateMs = 0;
  // Rasters made and texts rendered in the first second of the operation, in the frames that show
  // it (the loading screen gone) before the first touch: what the loading screen did not make ahead.
  uint64_t madeInFirstSecond = 0;
  double longestHeldMs = 0;  // from the Operate tap: the longest time a changed screen was held back
  double engineMs = 0;       // mean tick of the operation's frames
  bool complete = false;
};

std::unique_ptr<engine::SdlRenderer> offscreen(int w, int h, float quality, const fs::path& rasterCache = {}) {
  engine::SdlRenderer::Options o;
  o.resourcesRoot = kRoot;
  o.rasterCache = rasterCache.string();
  auto r = engine::SdlRenderer::createOffscreen(w, h, o, nullptr);
  if (r) r->setSpriteScale(quality);
  return r;
}

// One walkthrough played headless at w×h, its frames captured. The frames after Operate are drawn
// as a window draws them: rasters made on the workers, kept in `rasterCache`, the last picture held
// while they are made.
Capture play(const fs::path& script, int w, int h, const fs::path& rasterCache) {
  Capture cap;
  std::ifstream file(script);
  std::stringstream text;
  text << "size " << w << " " << h << "\n";
  for (std::string line; std::getline(file, line);)
    if (line.rfind("shot ", 0) != 0) text << line << "\n";  // nothing written

  UserPrefs::ResetToInitial();
  Constants::ResetToInitial();
  const fs::path prefs = fs::temp_directory_path() / ("scrubin-bench-ops-" + std::to_string(::getpid()));
  fs::remove_all(prefs);
  fs::create_directories(prefs);
  const fs::path saved = fs::path(script).replace_extension(".prefs.json");
  if (fs::exists(saved)) fs::copy_file(saved, prefs / "prefs.json");

  std::unique_ptr<engine::SdlRenderer> drawer;  // for the frames after Operate
  engine::FrameDrawer frames(engine::FrameDrawer::Options{.holdSeconds = 0.4});
  engine::DrawList list, previous;
  std::vector<engine::DrawList> ring(kWindow);
  std::vector<double> ringScore(kWindow, 0);
  size_t ringAt = 0, ringFilled = 0, quietRun = 0;
  double bestScore = -1, windowScore = 0, engineSum = 0;
  size_t engineN = 0;
  Clock::time_point frameEnd = Clock::now(), paced = frameEnd;
  double frameEndCpu = threadCpuMs();
  std::pair<long, long> frameEndSwitches = threadSwitches();
  size_t operatingFrames = 0;
  engine::DrawList shown;  // the list last drawn after Operate
  int heldRun = 0;
  bool tapped = false;  // the operation has had pointer input
  bool loading = false, operating = false;

  engine::GameHooks game;
  game.registerTypes = [] { registerGameTypes(); };
  game.start = [&](engine::AppContext& app) {
    GameWorld::attach(app.world, &app.prefs);
    // Headless runs skip synthesis; a player hears it, so its cost belongs in the frames. As the
    // windowed game does, recipes are made on a worker from the start (no disk cache: a first run).
    engine::AudioSystem& sound = engine::audio::install(app.world);
    sound.setResourcesRoot(kRoot, false);
    sound.prepareInBackground(engine::recipeClipPaths(kRoot));
    app.world.addSystem(engine::FramePhase::Render, [&](engine::World& world) {
      const double tickMs = ms(Clock::now() - frameEnd), tickCpuMs = threadCpuMs() - frameEndCpu;
      const auto switches = threadSwitches();
      const GameState state = GameManager::Instance().currentGameState;
      if (state == GameState::LOADING && !loading && !operating) loading = true;
      if (state == GameState::GAMEPLAY && !operating) operating = true;
      if (operating) ++operatingFrames;
      const bool pastIntro = operating && state == GameState::GAMEPLAY && operatingFrames > 120;
      const bool drawNow = loading && (!operating || operatingFrames <= 60);
      // The level selection before the Operate tap is drawn too, as a window shows it (not timed):
      // what it asks the workers to make ahead is then made as in play.
      const bool beforeOperate = !loading && !operating && state == GameState::LEVELSELECTIONMENU;
      // A window has its renderer from launch: making this one is not the frame's cost.
      if ((drawNow || beforeOperate) && !drawer) drawer = offscreen(w, h, 0.75f, rasterCache);
      if (beforeOperate) {
        engine::ui::buildDrawList(world, list);
        if (frames.draw(*drawer, list, {0.07f, 0.08f, 0.10f, 1})) shown = list;
      }
      const auto began = Clock::now();
      const double beganCpu = threadCpuMs();
      if (drawNow || pastIntro) engine::ui::buildDrawList(world, list);
      if (drawNow) {
        const uint64_t madeBefore = drawer ? drawer->stats().rasterisations + drawer->stats().textRenders : 0;
        const bool drew = drawer && frames.draw(*drawer, list, {0.07f, 0.08f, 0.10f, 1});
        // Counted once the operation shows (the loading screen gone; under it, work is ahead of
        // time) until the player first touches it: what the level shows first.
        tapped = tapped || (operating && (!world.input().pointerEvents().empty() || world.input().anyPointerHeld()));
        if (drawer && operating && !tapped && engine::firstShownItem(list) == 0)
          cap.madeInFirstSecond += drawer->stats().rasterisations + drawer->stats().textRenders - madeBefore;
        // Held: the list changed, yet the window still shows an older one (rasters being made).
        heldRun = !drew && changedArea(shown, list) > 0 ? heldRun + 1 : 0;
        cap.longestHeldMs = std::max(cap.longestHeldMs, heldRun * 1000.0 / 60);
        if (drew) shown = list;
        const double frameMs = tickMs + ms(Clock::now() - began);
        cap.afterOperateMs = std::max(cap.afterOperateMs, frameMs);
        // SCRUBIN_BENCH_OPERATE: what the frames over the goal spent their time on.
        if (std::getenv("SCRUBIN_BENCH_OPERATE") && frameMs > 16)
          fprintf(stderr,
                  "  after Operate, %s frame %zu: tick %.1f (CPU %.1f), list and drawing %.1f (CPU %.1f) ms, %zu items;"
                  " waits in the tick %ld, put aside %ld\n",
                  operating ? "operation" : "loading", operatingFrames, tickMs, tickCpuMs, ms(Clock::now() - began),
                  threadCpuMs() - beganCpu, list.items.size(), switches.first - frameEndSwitches.first,
                  switches.second - frameEndSwitches.second);
      } else if (loading) {
        loading = false;
        drawer.reset();
      }
      if (pastIntro) {
        engineSum += tickMs;
        ++engineN;
        const bool touched = !world.input().pointerEvents().empty() || world.input().anyPointerHeld();
        quietRun = touched ? 0 : quietRun + 1;
        const double score = previous.items.empty() ? 0 : changedArea(previous, list);
        windowScore += score - ringScore[ringAt];
        ringScore[ringAt] = score;
        ring[ringAt] = list;
        ringAt = (ringAt + 1) % kWindow;
        ringFilled = std::min(ringFilled + 1, kWindow);
        auto inOrder = [&] {
          std::vector<engine::DrawList> out;
          for (size_t i = 0; i < kWindow; ++i) out.push_back(ring[(ringAt + i) % kWindow]);
          return out;
        };
        if (ringFilled == kWindow && quietRun >= kWindow && cap.untouched.empty()) cap.untouched = inOrder();
        if (ringFilled == kWindow && windowScore > bestScore) bestScore = windowScore, cap.busiest = inOrder();
        std::swap(previous, list);
      }
      // From the Operate tap on, frames keep a window's pace (1/60 s each), so the workers have the
      // loading screen's real time and the held frames their real 0.4 s.
      if (drawNow || beforeOperate) std::this_thread::sleep_until(paced += std::chrono::microseconds(16667));
      frameEnd = Clock::now();
      if (!(drawNow || beforeOperate) || paced < frameEnd) paced = frameEnd;
      frameEndCpu = threadCpuMs();
      frameEndSwitches = threadSwitches();
    });
  };
  game.stop = [](engine::AppContext&) { GameWorld::detach(); };
  addScriptPrints(game.printCommands);
  std::istringstream in(text.str());
  std::ostringstream out, err;
  const int status = engine::runApp({"--headless", "--script", "-", "--prefs", prefs.string()}, game, in, out, err);
  cap.complete = status == 0 && out.str().find("LEVELCOMPLETE") != std::string::npos;
  if (!cap.complete) fprintf(stderr, "%s: %s\n", script.filename().c_str(), err.str().c_str());
  cap.engineMs = engineN ? engineSum / static_cast<double>(engineN) : 0;
  fs::remove_all(prefs);
  return cap;
}

// Mean milliseconds to draw each captured frame after the one before it (two passes, caches warm).
// `remade`: sprites rasterised and texts rendered per timed frame are added to it (0 when the caches hold).
double drawn(const std::vector<engine::DrawList>& frames, int w, int h, float quality, double& remade) {
  auto r = offscreen(w, h, quality);
  if (!r || frames.empty()) return 0;
  engine::FrameDrawer drawer;
  const engine::Color clear{0.07f, 0.08f, 0.10f, 1};
  for (const auto& f : frames) drawer.draw(*r, f, clear);  // rasterise everything once
  double total = 0;
  int n = 0;
  const uint64_t made = r->stats().rasterisations + r->stats().textRenders;
  for (int pass = 0; pass < 2; ++pass) {
    drawer.draw(*r, frames.back(), clear);
    for (const auto& f : frames) {
      auto t = Clock::now();
      drawer.draw(*r, f, clear);
      total += ms(Clock::now() - t);
      ++n;
    }
  }
  remade += static_cast<double>(r->stats().rasterisations + r->stats().textRenders - made) / n;
  return total / n;
}

// SCRUBIN_BENCH_ITEMS=N: the N dearest items of the last captured frame, each drawn alone and
// timed (a frame's cost by what it draws).
void dearestItems(const std::vector<engine::DrawList>& frames, int w, int h, float quality, size_t top) {
  auto r = offscreen(w, h, quality);
  if (!r || frames.empty()) return;
  const engine::DrawList& list = frames.back();
  engine::FrameDrawer drawer;
  drawer.draw(*r, list, {0, 0, 0, 1});
  struct Cost {
    double ms;
    size_t i;
  };
  std::vector<Cost> costs;
  engine::DrawList one;
  one.screenSize = list.screenSize;
  double sum = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    one.items.assign(1, list.items[i]);
    r->beginFrame({0, 0, 0, 1}, nullptr);
    auto t = Clock::now();
    for (int k = 0; k < 5; ++k) {
      r->draw(one);
      r->endFrame();
    }
    costs.push_back({ms(Clock::now() - t) / 5, i});
    sum += costs.back().ms;
  }
  std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.ms > b.ms; });
  printf("  %zu items, %.2f ms drawn one by one\n", list.items.size(), sum);
  for (size_t k = 0; k < std::min(top, costs.size()); ++k) {
    const engine::DrawItem& it = list.items[costs[k].i];
    printf("  %6.2f ms #%zu kind %d %s %.0fx%.0f rot %.1f a %.2f fill %d clip %d\n", costs[k].ms, costs[k].i,
           static_cast<int>(it.kind),
           it.kind == engine::DrawKind::Text ? it.text.substr(0, 20).c_str() : it.sprite.c_str(), it.width(),
           it.height(), it.rotationDeg, it.color.a, static_cast<int>(it.fillMethod), it.clipped ? 1 : 0);
  }
}

// The same frames as bare SDL copies: each raster (made at its full size) copied whole, unscaled.
double floorMs(const std::vector<engine::DrawList>& frames, int w, int h) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  engine::FontLibrary fonts;
  if (!renderer || !fonts.init(nullptr) || frames.empty()) return 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  double total = 0;
  int n = 0;
  {
    engine::SpriteCache sprites(renderer, kRoot, 4);
    engine::TextCache texts(renderer, fonts);
    struct Copy {
      SDL_Texture* texture;
      SDL_Rect dst;
    };
    std::vector<std::vector<Copy>> perFrame;
    for (const auto& list : frames) {
      std::vector<Copy> copies;
      for (const engine::DrawItem& item : list.items) {
        engine::Vec2 mid = item.center();
        if (item.kind == engine::DrawKind::Image && !item.sprite.empty()) {
          engine::Vec2 quad[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
          if (auto natural = sprites.naturalSize(item.sprite))
            engine::ui::fitToAspect(item, natural->x, natural->y, quad);
          auto* r = sprites.get(item.sprite, (quad[1] - quad[0]).length(), (quad[3] - quad[0]).length());
          if (r) copies.push_back({r->texture, {int(mid.x) - r->w / 2, h - int(mid.y) - r->h / 2, r->w, r->h}});
        } else if (item.kind == engine::DrawKind::Text && !item.text.empty()) {
          engine::TextCache::Key key{item.text, item.font, item.fontStyle, int(std::lround(item.fontSizePx)),
                                     int(std::lround(item.width()))};
          if (auto* b = texts.get(key))
            for (const auto& line : b->lines)
              if (line.texture)
                copies.push_back(
                    {line.texture, {int(mid.x) - line.w / 2, h - int(mid.y) - line.h / 2, line.w, line.h}});
        }
      }
      perFrame.push_back(std::move(copies));
    }
    for (int pass = 0; pass < 2; ++pass)
      for (const auto& copies : perFrame) {
        auto t = Clock::now();
        SDL_SetRenderDrawColor(renderer, 18, 20, 26, 255);
        SDL_RenderClear(renderer);
        for (const Copy& c : copies) SDL_RenderCopy(renderer, c.texture, nullptr, &c.dst);
        SDL_RenderFlush(renderer);
        total += ms(Clock::now() - t);
        ++n;
      }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return total / n;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  std::vector<fs::path> scripts;
  for (auto& e : fs::directory_iterator(kSource / "tools" / "walkthroughs"))
    if (e.path().extension() == ".script" && e.path().filename().string().find(only) != std::string::npos)
      scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  const fs::path cwd = fs::current_path();
  fs::current_path(kSource);
  printf("Frames of each operation, ms (whole frame: drawing + engine tick), software renderer\n");
  printf("%-32s %-9s | %-22s %6s | %-22s %6s %5s | %-15s %5s | %s\n", "operation", "screen", "untouched high/med/low",
         "floor", "busiest high/med/low", "floor", "goal", "operate 1st/2nd", "goal",
         "remade/frame  made 1st s  held ms");
  for (const auto& script : scripts) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
      // A first start (no rasters kept) and a second (the first one's rasters on disk).
      const fs::path rasters = fs::temp_directory_path() / ("scrubin-bench-rasters-" + std::to_string(::getpid()));
      fs::remove_all(rasters);
      Capture cap = play(script, w, h, rasters);
      const double secondStart = play(script, w, h, rasters).afterOperateMs;
      fs::remove_all(rasters);
      double u[3], b[3], remade = 0;
      for (int q = 0; q < 3; ++q) {
        u[q] = drawn(cap.untouched, w, h, kQualities[q], remade) + cap.engineMs;
        b[q] = drawn(cap.busiest, w, h, kQualities[q], remade) + cap.engineMs;
      }
      printf(
          "%-32s %4dx%-4d | %6.2f %6.2f %6.2f   %6.2f | %6.2f %6.2f %6.2f   %6.2f %5d | %7.1f %7.1f %5d | %12.2f  "
          "%9llu  %7.0f%s\n",
          script.stem().string().substr(0, 32).c_str(), w, h, u[0], u[1], u[2], floorMs(cap.untouched, w, h), b[0],
          b[1], b[2], floorMs(cap.busiest, w, h), w == 1280 ? kFrameGoalMs720 : kFrameGoalMs1080, cap.afterOperateMs,
          secondStart, kAfterOperateGoalMs, remade, static_cast<unsigned long long>(cap.madeInFirstSecond),
          cap.longestHeldMs, cap.complete ? "" : "  (walkthrough failed)");
      fflush(stdout);
      if (const char* top = std::getenv("SCRUBIN_BENCH_ITEMS"))
        dearestItems(cap.busiest, w, h, 0.75f, std::strtoul(top, nullptr, 10));
    }
  }
  printf(
      "engine tick alone is included above; goals: frames <= 8 ms at 1280x720, <= 16 ms at 2400x1080,"
      " the largest frame after Operate <= 16 ms\n");
  fs::current_path(cwd);
  return 0;
}
