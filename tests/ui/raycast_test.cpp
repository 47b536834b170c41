// Which element a pointer hits: pointer-hit flags, canvas groups, canvases, masks, rotation.
#include <cmath>
#include <functional>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using RaycastTest = UiTest;

// Each case builds the same stack, applies one setUp and asks which name the point (640, 360)
// hits. The two points outside Top must give the same answer whatever the case did.
TEST_F(RaycastTest, PointerHitFlagsAndCanvasGroupsDecideWhatIsHit) {
  struct Case {
    const char* what;
    std::function<void(SceneObject& holder, SceneObject& top)> setUp;
    const char* expected;
  };
  const Case cases[] = {
      {"the top-most target wins", [](SceneObject&, SceneObject&) {}, "Top"},
      {"image not a hit target", [](SceneObject&, SceneObject& t) { t.getComponent<Image>()->raycastTarget = false; },
       "Bottom"},
      {"image disabled", [](SceneObject&, SceneObject& t) { t.getComponent<Image>()->setEnabled(false); }, "Bottom"},
      {"object hidden", [](SceneObject&, SceneObject& t) { t.setActive(false); }, "Bottom"},
      {"group stops blocking",
       [](SceneObject& g, SceneObject&) { g.addComponent<CanvasGroup>().blocksRaycasts = false; }, "Bottom"},
      {"group on the object itself",
       [](SceneObject&, SceneObject& t) { t.addComponent<CanvasGroup>().blocksRaycasts = false; }, "Bottom"},
      {"a disabled group has no effect",
       [](SceneObject& g, SceneObject&) {
         // An enabled group with blocksRaycasts off gives "Bottom" in the cases above, so "Top"
         // here can only come from the group being disabled.
         auto& cg = g.addComponent<CanvasGroup>();
         cg.blocksRaycasts = false;
         cg.setEnabled(false);
       },
       "Top"},
      {"ignoreParentGroups starts afresh",
       [](SceneObject& g, SceneObject& t) {
         // The holder's group alone would let the pointer through to Bottom. The flag on Top's own
         // group cuts that inheritance, and its own blocksRaycasts is left as created.
         g.addComponent<CanvasGroup>().blocksRaycasts = false;
         t.addComponent<CanvasGroup>().ignoreParentGroups = true;
       },
       "Top"},
      {"transparent but blocking", [](SceneObject& g, SceneObject&) { g.addComponent<CanvasGroup>().alpha = 0; },
       "Top"},
      {"non-interactable group still blocks",
       [](SceneObject& g, SceneObject&) { g.addComponent<CanvasGroup>().interactable = false; }, "Top"},
      {"nested canvas disabled", [](SceneObject& g, SceneObject&) { g.addComponent<Canvas>().setEnabled(false); },
       "Bottom"},
      {"text is a target too",
       [](SceneObject&, SceneObject& t) {
         // The image goes off first, so a hit on Top can only come from the text.
         t.getComponent<Image>()->setEnabled(false);
         t.addComponent<Text>();
       },
       "Top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& bottom = image("Bottom", 640, 360, 200, 200);
    SceneObject& holder = rect("Holder", 0, 0, 0, 0);
    // Stretched over the whole canvas with no offset, so Top's (640, 360) inside the holder is the
    // same point on the canvas.
    holder.transform().anchorMax = {1, 1};
    holder.transform().anchoredPosition = {};
    holder.transform().sizeDelta = {};
    SceneObject& top = image("Top", 640, 360, 100, 100, &holder);
    c.setUp(holder, top);
    SceneObject* hit = hitAt({640, 360});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.expected);
    EXPECT_EQ(hitAt({640 + 90, 360})->name(), "Bottom");  // outside Top, inside Bottom
    // Past both images, yet still inside the stretched holder, which has no graphic of its own and
    // so must not be hit.
    EXPECT_EQ(hitAt({900, 360}), nullptr);
    h.world().destroy(&bottom);
    h.world().destroy(&holder);
    h.frame();
  }
}

TEST_F(RaycastTest, CanvasSortOrderMasksRotationAndBadPositions) {
  World& w = h.world();
  SceneObject& front = w.createObject("FrontCanvas");  // made first, drawn last
  // Both images cover the same pixels, so only the sort order can put Front above Back.
  front.addComponent<Canvas>().sortOrder = 10;
  image("Front", 100, 100, 50, 50, &front);
  image("Back", 100, 100, 50, 50);
  EXPECT_EQ(hitAt({100, 100})->name(), "Front");

  // A mask cuts hits to its rect.
  SceneObject& mask = rect("Mask", 400, 400, 100, 100);
  mask.addComponent<RectMask>();
  image("Masked", 50, 50, 300, 100, &mask);  // spans x 250..550 on screen, mask keeps 350..450
  EXPECT_EQ(hitAt({400, 400})->name(), "Masked");
  EXPECT_EQ(hitAt({300, 400}), nullptr);

  // A rotated element is hit by its shape, not its bounds.
  SceneObject& diamond = image("Diamond", 900, 300, 100, 100);
  // The half diagonal is 50·√2, about 70.7. A point 65 straight up is therefore inside, while 45
  // across plus 45 up makes 90 and is outside, though the unturned square would contain it.
  diamond.transform().eulerAngles.z = 45;
  EXPECT_EQ(hitAt({900, 365})->name(), "Diamond");  // inside the diamond, beyond the square
  EXPECT_EQ(hitAt({945, 345}), nullptr);            // in the bounds' corner

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each point shares a coordinate with Front and Back (75..125), so the other coordinate alone
  // has to reject it. Comparisons with NaN are false, so a test for "outside" alone would let it
  // in.
  for (Vec2 p : {Vec2{-10, 100}, Vec2{5000, 100}, Vec2{100, -1e30f}, Vec2{nan, 100}}) EXPECT_EQ(hitAt(p), nullptr);
}

}  // namespace
}  // namespace uitest
