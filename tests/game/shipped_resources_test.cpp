// Every shipped resource loads: templates, scenes, the scene list, sound recipes and the sprites
// they name, checked the way `scrubin --validate` checks them; and the art gallery lists a folder.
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
  EXPECT_EQ(gallery->sprites().size(), 13u);  // doctor, nurse and eleven patients
  EXPECT_EQ(gallery->sprites().front(), "art/portraits/doctor");
  gallery->showFolder("../..");
  EXPECT_TRUE(gallery->sprites().empty());
}

}  // namespace
