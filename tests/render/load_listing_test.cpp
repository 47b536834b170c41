// A load answers its file look-ups from one listing of each folder: sprites, frame drawings and
// nested templates are found as on disk, a missing one is reported, and the listing does not
// outlive the load, so a file added after a failed load is found by the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/data/Resources.h"
#include "engine/render/SpriteChecks.h"
#include "engine/ui/UiSystem.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";

TEST(LoadListing, FindsWhatIsOnDiskAndSeesFilesAddedAfterAFailedLoad) {
  engine::registerUiTypes();
  const fs::path root = fs::temp_directory_path() / ("scrubin_listing_" + std::to_string(getpid()));
  fs::remove_all(root);
  write(root / "art/ui/dot.svg", kSvg);
  write(root / "art/fx/glow.png", "png");  // only looked up, never decoded here
  write(root / "art/fx/glow.frames.json", R"({"effect": "fade", "frames": 3})");
  write(root / "Shared/Dot.json",
        R"({"name": "Dot", "rect": "stretch", "components": [{"type": "Image", "sprite": "art/ui/dot"}]})");
  write(root / "Levels/L.json", R"({"name": "L", "rect": "stretch", "children": [
      {"template": "Shared/Dot"},
      {"name": "Glow", "rect": "stretch", "components": [{"type": "Image", "sprite": "art/fx/glow.frames#2"}]},
      {"name": "Late", "rect": "stretch", "components": [{"type": "Image", "sprite": "art/ui/late"}]}]})");
  engine::Resources res(root);
  engine::installSpriteChecks(res);

  std::vector<std::string> errors;
  EXPECT_EQ(res.loadTemplate("Levels/L", &errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/children/2/components/0/sprite"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("art/ui/late"), std::string::npos) << errors[0];

  write(root / "art/ui/late.svg", kSvg);
  errors.clear();
  EXPECT_NE(res.loadTemplate("Levels/L", &errors), nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Outside a load the disk is asked directly.
  EXPECT_TRUE(res.hasFile("art/fx/glow.png"));
  EXPECT_FALSE(res.hasFile("art/fx/none.png"));
  EXPECT_FALSE(res.hasFile("art/fx"));  // a folder is no file
  fs::remove_all(root);
}

}  // namespace
