// Nothing a player must reach hides under the panels around an operation: no target ring and no
// task's hint hand lies under the timer display, the task message box or the nurse's dialogue, in
// any operation, at the three screen shapes, with the tray on either side and either text size.
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "core/LevelManager.h"
#include "core/LevelTable.h"
#include "core/UserPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "effects/GifBehavior.h"
#include "hud/MessageBox.h"

namespace {

using engine::Rect;
using engine::SceneObject;

class PanelClearanceTest : public HudTest {
 protected:
  // Every object of the tree, switched off or not.
  static void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (const auto& c : o.children()) collect(*c, out);
  }
  static bool under(const SceneObject& o, const std::string& part) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
      if (p->name() == part) return true;
    return false;
  }
};

// What a player must see or reach while a task runs: its rings and the hands pointing at them.
bool isTarget(const SceneObject& o) {
  if (const auto* image = o.getComponent<engine::Image>())
    if (image->sprite.path == "art/fx/wound_point") return true;
  return o.getComponent<GifBehavior>() != nullptr;
}

struct Shape {
  float w, h;
};

TEST_F(PanelClearanceTest, NoTargetRingOrHintHandLiesUnderAPanel) {
  const Shape shapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
  for (int n = 1; n <= 11; ++n) {
    for (const Shape& shape : shapes) {
      for (bool left : {false, true}) {
        for (bool large : {false, true}) {
          UserPrefs::isLeftHanded = left;
          UserPrefs::isLargeText = large;
          UserPrefs::currentLevel = n;
          ui().setScreenSize({shape.w, shape.h});
          const std::string path(LevelTable::at(n)->path);
          SCOPED_TRACE(path + " at " + std::to_string(int(shape.w)) + "x" + std::to_string(int(shape.h)) +
                       (left ? ", left-handed" : "") + (large ? ", large text" : ""));
          SceneObject* level = h().instantiate(path);
          ASSERT_TRUE(level);
          const std::string root = level->name();
          h().require(root + "/TimerDisplay", true).setActive(true);
          h().frame();
          ASSERT_TRUE(MessageBox::get());
          MessageBox::get()->ShowMessage("A task message");
          h().frame();
          struct Panel {
            const char* name;
            Rect rect;
          };
          const Panel panels[] = {
              {"timer display", engine::ui::screenRect(h().require(root + "/TimerDisplay"))},
              {"message box", engine::ui::screenRect(*MessageBox::get()->messageBoxRect)},
              {"dialogue", engine::ui::screenRect(h().require(root + "/Dialogue"))},
          };
          std::vector<SceneObject*> all;
          collect(*level, all);
          for (SceneObject* o : all) {
            if (!isTarget(*o) || under(*o, "Tray") || under(*o, "EndPanel") || under(*o, "Intro")) continue;
            const Rect r = engine::ui::screenRect(*o);
            for (const Panel& panel : panels)
              EXPECT_FALSE(r.overlaps(panel.rect)) << o->path() << " lies under the " << panel.name;
          }
          world().destroy(level);
          h().frame();
        }
      }
    }
  }
}

}  // namespace
