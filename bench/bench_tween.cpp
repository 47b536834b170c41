// 1,000 running tweens of rect placement advanced by one frame: the Tweens phase alone, and a
// whole frame of a world whose only work is those tweens. Tweens ping-pong forever so the count
// stays at 1,000 however long the benchmark runs; easings vary as they do in menus.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

constexpr int kTweens = 1000;

void startTweens(World& world) {
  world.createScene("Menu");
  const Ease eases[] = {Ease::Linear, Ease::OutSine, Ease::InOutCubic, Ease::OutBack, Ease::OutElastic};
  for (int i = 0; i < kTweens; ++i) {
    SceneObject& o = world.createObject("Button");
    o.transform().isRect = true;
    Tween t = (i % 3 == 0)   ? tween::moveAnchoredX(o, 300.0f + i, 0.6f)
              : (i % 3 == 1) ? tween::scale(o, {1.1f, 1.1f, 1}, 0.5f)
                             : tween::rotate(o, {0, 0, 45}, 0.8f);
    t.setEase(eases[i % 5]).setLoop(TweenLoop::PingPong, kLoopForever);
  }
}

void BM_AdvanceThousandTweens(benchmark::State& state) {
  World world;
  startTweens(world);
  TweenSystem& tweens = tween::install(world);
  tweens.advance(1.0f / 60, 1.0f / 60);  // every tween has begun
  for (auto _ : state) tweens.advance(1.0f / 60, 1.0f / 60);
  state.counters["running"] = static_cast<double>(tweens.runningCount());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_AdvanceThousandTweens);

void BM_FrameWithThousandTweens(benchmark::State& state) {
  World world;
  startTweens(world);
  world.tick(1.0f / 60);
  for (auto _ : state) world.tick(1.0f / 60);
  state.counters["running"] = static_cast<double>(tween::install(world).runningCount());
}
BENCHMARK(BM_FrameWithThousandTweens);

}  // namespace
