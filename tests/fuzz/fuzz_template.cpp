// Templates and scenes from arbitrary bytes, against the game's registered types and its shipped
// resources (so nested templates, resource paths and bindings are all reachable). The loader must
// report every problem and never crash; a tree it accepts must copy.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateLoader.h"
#include "engine/testing/Harness.h"

namespace {

engine::Resources* resources = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setStderr(false);
  registerGameTypes();
  // Shipped templates stay cached across inputs: they are parsed once per process.
  resources = new engine::Resources(engine::testing::defaultResourceRoot());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The root must bear the file's name; take it from the input so real templates get past it.
  std::string rootName = "Fuzz";
  if (auto doc = nlohmann::json::parse(text, nullptr, false); doc.is_object())
    if (auto name = doc.find("name"); name != doc.end() && name->is_string()) rootName = name->get<std::string>();

  std::vector<std::string> errors;
  engine::LoadSource src = resources->loadSource("Fuzz/" + rootName, errors);
  if (auto root = engine::TemplateLoader::loadTemplate(text, src, rootName, errors)) {
    auto copy = engine::cloneTree(*root);
    (void)copy;
  }
  std::vector<std::string> templates;
  auto roots = engine::TemplateLoader::loadScene(text, resources->loadSource("scenes/Fuzz", errors), errors,
                                                 &templates);
  for (auto& r : roots) (void)engine::cloneTree(*r);
  return 0;
}
