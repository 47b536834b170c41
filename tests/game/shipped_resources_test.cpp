// Every shipped resource loads: templates, scenes, the scene list, sound recipes and the sprites
// they name, checked the way `scrubin --validate` checks them; and the art gallery lists a folder.
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/audio/sdl/ClipLoader.h"
#include "engine/platform/AppSettings.h"
#include "engine/render/SpriteChecks.h"
#include "engine/ui/SpriteGallery.h"

namespace {

class ShippedResources : public GameTest {};

TEST_F(ShippedResources, ValidateWithoutAProblem) {
  engine::Resources& res = h().resources();
  engine::installSpriteChecks(res);
  engine::installClipChecks(res);
  engine::installSettingsCheck(res);
  auto problems = res.validateAll();
  for (auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(ShippedResources, GalleryShowsEverySpriteOfAFolderAndStaysInsideTheResources) {
  ASSERT_TRUE(h().scenes().loadSceneNow("Gallery"));
  h().frame();
  auto* gallery = h().require("Canvas/Gallery").getComponent<engine::SpriteGallery>();
  gallery->showFolder("art/portraits");
  EXPECT_EQ(gallery->sprites().size(), 24u);  // doctor, nurse and eleven patients, each also relieved
  EXPECT_EQ(gallery->sprites().front(), "art/portraits/doctor");
  gallery->showFolder("../..");
  EXPECT_TRUE(gallery->sprites().empty());
}

// The sandbox is the one place a level author sees every shared part at once, so a new part in
// Levels/Shared must be nested there too; and the scene loads.
TEST_F(ShippedResources, SandboxShowsEverySharedLevelPart) {
  namespace fs = std::filesystem;
  std::set<std::string> shared, shown;
  for (auto& e : fs::directory_iterator(h().resources().root() / "Levels" / "Shared"))
    if (e.path().extension() == ".json") shared.insert("Levels/Shared/" + e.path().stem().string());
  auto text = h().resources().readText("scenes/Sandbox", ".json", nullptr);
  ASSERT_TRUE(text);
  auto walk = [&](auto& self, const nlohmann::json& j) -> void {
    if (j.is_object()) {
      if (auto t = j.find("template"); t != j.end() && t->is_string()) shown.insert(t->get<std::string>());
      for (auto& [k, v] : j.items()) self(self, v);
    } else if (j.is_array()) {
      for (auto& v : j) self(self, v);
    }
  };
  walk(walk, nlohmann::json::parse(*text));
  for (auto& part : shared) EXPECT_TRUE(shown.count(part)) << part << " is not in the sandbox scene";
  ASSERT_TRUE(h().scenes().loadSceneNow("Sandbox"));
  h().frame();
  EXPECT_NE(h().find("Canvas/SideTray"), nullptr);
}

}  // namespace
