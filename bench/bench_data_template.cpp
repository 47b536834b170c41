// Instantiating a 500-object template against parsing its JSON alone (goal: within 3x), and
// loading a root with thousands of plain children (goal: linear in their number).
// The template is made here: 50 panels of 9 children, each object with a rect and a component
// holding a few plain fields, a reference inside the template and a bound call.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeRegistry.h"

namespace {

struct Widget : engine::Component {
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  engine::Vec2 at;
  engine::Ref<engine::SceneObject> target;
  engine::BoundEvent onClick;
  void Hit() {}
};

void registerWidget() {
  engine::registerDataTypes();
  engine::registerComponent<Widget>("Widget", [](auto& b) {
    b.field("count", &Widget::count);
    b.field("speed", &Widget::speed);
    b.field("on", &Widget::on);
    b.field("label", &Widget::label);
    b.field("at", &Widget::at);
    b.field("target", &Widget::target);
    b.field("onClick", &Widget::onClick);
    b.method("Hit", &Widget::Hit);
  });
}

nlohmann::json object(const std::string& name, const std::string& target, int i) {
  return {{"name", name},
          {"rect", {{"anchoredPosition", {i * 2.0, i * 3.0}}, {"sizeDelta", {100, 40}}}},
          {"components",
           {{{"type", "Widget"},
             {"count", i},
             {"speed", i * 0.5},
             {"on", i % 2 == 0},
             {"label", "item " + std::to_string(i)},
             {"at", {1.5, 2.5}},
             {"target", target},
             {"onClick", {{{"target", target}, {"type", "Widget"}, {"method", "Hit"}}}}}}}};
}

// 1 root + 50 panels + 450 items = 501 objects.
const std::string& templateText() {
  static const std::string text = [] {
    nlohmann::json root = object("Big", ".", 0);
    root["children"] = nlohmann::json::array();
    for (int p = 0; p < 50; ++p) {
      std::string panel = "Panel" + std::to_string(p);
      nlohmann::json pj = object(panel, ".", p);
      pj["children"] = nlohmann::json::array();
      for (int c = 0; c < 9; ++c) pj["children"].push_back(object("Item" + std::to_string(c), panel, p * 9 + c));
      root["children"].push_back(pj);
    }
    return root.dump();
  }();
  return text;
}

void BM_ParseJsonOnly(benchmark::State& state) {
  const std::string& text = templateText();
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KiB of JSON");
}
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMicrosecond);

// Parse, validate and build the prototype: what the first use of a template costs.
void BM_LoadTemplate(benchmark::State& state) {
  registerWidget();
  const std::string& text = templateText();
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto root = engine::TemplateLoader::loadTemplate(text, {"Big.json", {}}, "Big", errors);
    if (!root) state.SkipWithError("template invalid");
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMicrosecond);

// A copy adopted into a running world (lifecycle included) from the cached prototype.
void BM_InstantiateCopy(benchmark::State& state) {
  registerWidget();
  std::vector<std::string> errors;
  auto proto = engine::TemplateLoader::loadTemplate(templateText(), {"Big.json", {}}, "Big", errors);
  if (!proto) {
    state.SkipWithError("template invalid");
    return;
  }
  engine::World world;
  world.createScene("Bench");
  int copies = 0;
  for (auto _ : state) {
    engine::SceneObject& copy = engine::instantiate(world, *proto);
    benchmark::DoNotOptimize(&copy);
    if (++copies == 20) {  // keep the world small; clearing is not what we measure
      state.PauseTiming();
      for (auto& r : world.activeScene()->roots()) world.destroy(r.get());
      world.tick(0.016f);
      copies = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateCopy)->Unit(benchmark::kMicrosecond);

// One root with n bare children: the loader's cost must grow linearly with the siblings.
void BM_LoadSiblings(benchmark::State& state) {
  registerWidget();
  nlohmann::json root = {{"name", "Wide"}, {"children", nlohmann::json::array()}};
  for (int64_t i = 0; i < state.range(0); ++i) root["children"].push_back({{"name", "C" + std::to_string(i)}});
  const std::string text = root.dump();
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto loaded = engine::TemplateLoader::loadTemplate(text, {"Wide.json", {}}, "Wide", errors);
    if (!loaded) state.SkipWithError("template invalid");
    benchmark::DoNotOptimize(loaded);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadSiblings)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
