// Ray-casting one pointer through 1,000 UI images spread under 20 canvas groups, against a plain
// loop testing the same 1,000 screen rectangles top-most first. Also: the same ray-cast when the
// UI tree must be brought up to date first (once a frame, and after an event was delivered) with
// nothing changed, and with one of the 1,000 images moved by a write to its transform; and a
// whole tap (down and up) through the event system. And a drag step's conversion of a screen
// point to the plane of a camera canvas beside those 1,000 images, against the walk of the world
// for the main camera that each such conversion made before the UI kept the camera.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kGroups = 20;
constexpr int kPerGroup = 50;
constexpr int kPoints = 256;

struct Scene1000 {
  World world;
  UiSystem* ui = nullptr;
  std::vector<Rect> rects;  // screen rects in draw order
  std::vector<Vec2> points;

  Scene1000() {
    world.createScene("Bench");
    ui = &ui::install(world);
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int g = 0; g < kGroups; ++g) {
      SceneObject& group = world.createObject("Group", &canvas);
      Transform& gt = group.transform();
      gt.isRect = true;
      gt.anchorMin = {0, 0};
      gt.anchorMax = {1, 1};
      gt.sizeDelta = {};
      group.addComponent<CanvasGroup>().alpha = 0.9f;
      for (int i = 0; i < kPerGroup; ++i) {
        SceneObject& o = world.createObject("Item", &group);
        Transform& t = o.transform();
        t.isRect = true;
        t.anchorMin = t.anchorMax = {0, 0};
        t.sizeDelta = {next(20, 60), next(20, 60)};
        t.anchoredPosition = {next(0, 1280), next(0, 720)};
        o.addComponent<Image>();
      }
    }
    world.tick(1.0f / 60);
    for (size_t g = 0; g < canvas.childCount(); ++g) {
      SceneObject& group = *canvas.child(g);
      for (size_t i = 0; i < group.childCount(); ++i) rects.push_back(ui::screenRect(*group.child(i)));
    }
    for (int i = 0; i < kPoints; ++i) points.push_back({next(-20, 1300), next(-20, 740)});
  }
};

void BM_UiRaycast1000Under20Groups(benchmark::State& state) {
  Scene1000 s;
  const UiTree& tree = s.ui->tree();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    int hit = tree.raycast(s.points[i++ % kPoints]);
    hits += hit >= 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.counters["targets"] = static_cast<double>(tree.hits().size());
}
BENCHMARK(BM_UiRaycast1000Under20Groups);

void BM_PlainLoop1000Rects(benchmark::State& state) {
  Scene1000 s;
  size_t i = 0;
  for (auto _ : state) {
    Vec2 p = s.points[i++ % kPoints];
    int hit = -1;
    for (size_t k = s.rects.size(); k-- > 0;)
      if (s.rects[k].contains(p)) {
        hit = static_cast<int>(k);
        break;
      }
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_PlainLoop1000Rects);

void BM_UiRaycastWithTreeRebuild(benchmark::State& state) {
  Scene1000 s;
  size_t i = 0;
  for (auto _ : state) {
    s.ui->invalidate();
    UiHit hit = s.ui->raycast(s.points[i++ % kPoints]);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_UiRaycastWithTreeRebuild);

void BM_UiRaycastAfterOneOf1000Moved(benchmark::State& state) {
  Scene1000 s;
  SceneObject& moved = *s.world.find("Canvas")->child(kGroups / 2)->child(kPerGroup / 2);
  Vec2 home = moved.transform().anchoredPosition;
  size_t i = 0;
  for (auto _ : state) {
    moved.transform().anchoredPosition = home + Vec2{static_cast<float>(i % 7), 0};
    s.ui->invalidate();
    UiHit hit = s.ui->raycast(s.points[i++ % kPoints]);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["whole_builds"] = static_cast<double>(s.ui->tree().counts().builds);
}
BENCHMARK(BM_UiRaycastAfterOneOf1000Moved);

void BM_UiTapThroughEventSystem(benchmark::State& state) {
  Scene1000 s;
  size_t i = 0;
  for (auto _ : state) {
    Vec2 p = s.points[i++ % kPoints];
    s.ui->invalidate();
    s.ui->events().process(PointerInput{0, PointerPhase::Down, p});
    s.ui->events().process(PointerInput{0, PointerPhase::Up, p});
  }
}
BENCHMARK(BM_UiTapThroughEventSystem);

// The scene above with a camera canvas holding one dragged item, its camera made last (the
// walk for it passes every object).
struct DragScene : Scene1000 {
  SceneObject* item = nullptr;
  DragScene() {
    SceneObject& table = world.createObject("Table");
    table.addComponent<Canvas>().renderMode = CanvasMode::Camera;
    item = &world.createObject("Dragged", &table);
    item->transform().isRect = true;
    item->addComponent<Image>();
    SceneObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().position = {0, 0, -10};
    cam.addComponent<Camera>();
    world.tick(1.0f / 60);
  }
};

void BM_DragConversionIn1000Objects(benchmark::State& state) {
  DragScene s;
  size_t i = 0;
  for (auto _ : state) {
    auto at = ui::screenToCanvasWorld(*s.item, s.points[i++ % kPoints]);
    benchmark::DoNotOptimize(at);
  }
}
BENCHMARK(BM_DragConversionIn1000Objects);

void BM_MainCameraWalkOf1000Objects(benchmark::State& state) {
  DragScene s;
  for (auto _ : state) {
    Camera* cam = Camera::main(s.world);
    benchmark::DoNotOptimize(cam);
  }
}
BENCHMARK(BM_MainCameraWalkOf1000Objects);

}  // namespace
