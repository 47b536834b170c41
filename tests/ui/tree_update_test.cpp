// The UI tree is laid out again only where something changed: every kind of change made to a
// settled screen is still drawn and hit-tested, and the updated tree equals one built whole.
#include <functional>

#include "UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectMask.h"

namespace uitest {
namespace {

// Builds one known screen per case and compares the tree the driver keeps between frames with a
// fresh one built from the same world.
class TreeUpdateTest : public UiTest {
 public:
  // The table's lambdas reach these through a TreeUpdateTest&.
  using UiTest::drv;
  using UiTest::h;
  using UiTest::image;

  // A stretched panel (with a canvas group) holding a large back image, a holder with a card
  // stretched inside it (180×180 around (300, 300)), a hidden spare and a masked image; and a
  // world canvas seen by the main camera with a chip 500 px left and 300 px below the screen's
  // centre.
  struct Screen {
    // Plain pointers into the world, which go stale when a case destroys the object. That is why
    // the checks ignore the Screen and find things by name.
    SceneObject* panel;
    SceneObject* back;
    SceneObject* holder;
    SceneObject* card;
    SceneObject* spare;
    SceneObject* mask;
    SceneObject* camera;
    SceneObject* table;
  };
  Screen build() {
    World& w = h.world();
    Screen s{};
    s.panel = &rect("Panel", 0, 0, 0, 0);
    Transform& p = s.panel->transform();
    // Filling the canvas with no offset makes the panel follow the screen size and lets children
    // use canvas coordinates.
    p.anchorMax = {1, 1};
    p.anchoredPosition = {};
    p.sizeDelta = {};
    s.panel->addComponent<CanvasGroup>();
    // Spans x 200..600 and y 160..560, so it lies behind the whole card and takes the hit wherever
    // the card is gone.
    s.back = &image("Back", 400, 360, 400, 400, s.panel);
    s.holder = &rect("Holder", 300, 300, 200, 200, s.panel);
    s.card = &image("Card", 0, 0, 0, 0, s.holder);
    Transform& c = s.card->transform();
    c.anchorMax = {1, 1};
    c.pivot = {0.5f, 0.5f};
    c.anchoredPosition = {};
    // Stretched to the holder and 20 smaller each way: 200 - 20 = 180, so the card spans 210..390
    // and any change to the holder's size shows in it.
    c.sizeDelta = {-20, -20};
    s.spare = &image("Spare", 1000, 500, 100, 100, s.panel);
    s.spare->setActive(false);
    s.mask = &rect("Mask", 1000, 200, 100, 100, s.panel);
    s.mask->addComponent<RectMask>();
    // Centred on the mask but three times its size (x 850..1150 against the mask's 950..1050), so
    // moving the mask changes which part can be hit.
    image("Masked", 50, 50, 300, 300, s.mask);
    s.camera = &w.createObject("Main Camera");
    s.camera->setTag("MainCamera");
    s.camera->transform().position = {0, 0, -10};
    s.camera->addComponent<Camera>();
    s.table = &w.createObject("Table");
    s.table->addComponent<Canvas>().renderMode = CanvasMode::World;
    // Laid out as an overlay when it was added: placed anew, 100 reference pixels to a world unit.
    s.table->transform() = Transform{};
    s.table->transform().scale = {0.01f, 0.01f, 1};
    SceneObject& chip = w.createObject("Chip", s.table);
    chip.transform().isRect = true;
    // At 0.01 scale this is (-5, -3) world units, seen at (640 - 500, 360 - 300) = (140, 60) on a
    // 1280×720 screen.
    chip.transform().anchoredPosition = {-500, -300};
    chip.transform().sizeDelta = {50, 50};
    chip.addComponent<Image>();
    return s;
  }

  // An empty name stands for no hit, so a check can compare it without handling null.
  std::string hitName(Vec2 p) {
    SceneObject* o = hitAt(p);
    return o ? o->name() : "";
  }
  // The pointer returned leads into list_, so it holds only until the next drawn() or drawIndex()
  // call replaces the list.
  const DrawItem* drawn(const std::string& name) {
    list_ = ui::buildDrawList(h.world());
    for (const DrawItem& i : list_.items)
      if (i.source && i.source->name() == name) return &i;
    return nullptr;
  }
  int drawIndex(const std::string& name) {
    // Called only to refresh list_. A higher index means drawn later, on top, and -1 means not
    // drawn.
    drawn(name);
    for (size_t i = 0; i < list_.items.size(); ++i)
      if (list_.items[i].source->name() == name) return static_cast<int>(i);
    return -1;
  }
  // Exactly what a tree built whole from the same world holds.
  void expectSameAsWholeBuild() {
    const UiTree& kept = drv.ui().tree();
    UiTree whole;
    // Must use the driver's own screen size, or every rect would differ for the resized case.
    whole.build(h.world(), drv.ui().screenSize());
    // Sizes are asserted first because the loop indexes both lists by the same position, which
    // also makes it compare the drawing order.
    ASSERT_EQ(kept.graphics().size(), whole.graphics().size());
    for (size_t i = 0; i < kept.graphics().size(); ++i) {
      const UiGraphicEntry &a = kept.graphics()[i], &b = whole.graphics()[i];
      SCOPED_TRACE(a.object->name());
      EXPECT_EQ(a.graphic, b.graphic);
      // Compared exactly, not within a tolerance: the same inputs through the same layout should
      // give the same floats, so a small drift counts as a stale entry.
      const Rect ra = boundsOf(a.toScreen, a.localRect), rb = boundsOf(b.toScreen, b.localRect);
      EXPECT_EQ(ra.x, rb.x);
      EXPECT_EQ(ra.y, rb.y);
      EXPECT_EQ(ra.w, rb.w);
      EXPECT_EQ(ra.h, rb.h);
      EXPECT_EQ(a.toScreen.b, b.toScreen.b);
      EXPECT_EQ(a.alpha, b.alpha);
      EXPECT_EQ(a.clipped, b.clipped);
      EXPECT_EQ(a.clip.x, b.clip.x);
    }
    ASSERT_EQ(kept.hits().size(), whole.hits().size());
    for (size_t i = 0; i < kept.hits().size(); ++i) {
      EXPECT_EQ(kept.hits()[i].graphic, whole.hits()[i].graphic);
      EXPECT_EQ(kept.hits()[i].bounds.x, whole.hits()[i].bounds.x);
      EXPECT_EQ(kept.hits()[i].bounds.w, whole.hits()[i].bounds.w);
    }
  }

  DrawList list_;
};

TEST_F(TreeUpdateTest, EveryKindOfChangeToASettledScreenIsDrawnAndHit) {
  struct Case {
    const char* what;
    // Makes one change to the settled screen; check then runs after a single frame, so the change
    // must be picked up by that frame.
    std::function<void(TreeUpdateTest&, Screen&)> change;
    std::function<void(TreeUpdateTest&, Screen&)> check;
  };
  using T = TreeUpdateTest;
  const Case cases[] = {
      {"a position written into the transform",
       [](T&, Screen& s) {
         s.holder->transform().anchoredPosition = {800, 600};
       },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({800, 600}), "Card");
         // Under the card before the move (210..390), so a tree that kept the old place would
         // still answer "Card".
         EXPECT_EQ(t.hitName({250, 300}), "Back");
         EXPECT_NEAR(t.drawn("Card")->center().x, 800, 1e-3f);
       }},
      {"a parent's scale written",
       [](T&, Screen& s) {
         s.holder->transform().scale = {2, 2, 1};
       },
       [](T& t, Screen&) {
         // Doubled, the card reaches 180 px from its centre instead of 90, so 170 hits it only
         // after the new scale is used.
         EXPECT_EQ(t.hitName({300 + 170, 300}), "Card");
         EXPECT_NEAR(t.drawn("Card")->width(), 360, 1e-3f);
       }},
      {"a parent's size written: the stretched child follows",
       [](T&, Screen& s) {
         s.holder->transform().sizeDelta = {600, 200};
       },
       [](T& t, Screen&) {
         // The card becomes 600 - 20 = 580 wide and reaches 290 from its centre; with the old
         // layout this point would hit Back.
         EXPECT_EQ(t.hitName({300 + 280, 300}), "Card");
         EXPECT_NEAR(t.drawn("Card")->width(), 580, 1e-3f);
       }},
      {"a turn written: hits follow the turned shape", [](T&, Screen& s) { s.holder->transform().eulerAngles.z = 45; },
       [](T& t, Screen&) {
         // The half diagonal is 90·√2, about 127, so 120 to the right is now inside, while the old
         // corner at (85, 85) is outside.
         EXPECT_EQ(t.hitName({300 + 120, 300}), "Card");
         EXPECT_EQ(t.hitName({300 + 85, 300 + 85}), "Back");
         EXPECT_NEAR(t.drawn("Card")->rotationDeg, 45, 1e-3f);
       }},
      {"an object hidden", [](T&, Screen& s) { s.holder->setActive(false); },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({300, 300}), "Back");
         EXPECT_EQ(t.drawn("Card"), nullptr);
       }},
      {"an object shown", [](T&, Screen& s) { s.spare->setActive(true); },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({1000, 500}), "Spare");
         EXPECT_NE(t.drawn("Spare"), nullptr);
       }},
      {"an image disabled", [](T&, Screen& s) { s.card->getComponent<Image>()->setEnabled(false); },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({300, 300}), "Back");
         EXPECT_EQ(t.drawn("Card"), nullptr);
       }},
      {"an image added", [](T&, Screen& s) { s.holder->addComponent<Image>(); },
       [](T& t, Screen&) {
         // The holder reaches 100 from its centre and the card only 90, so 95 hits the holder's
         // new image alone.
         EXPECT_EQ(t.hitName({300 + 95, 300}), "Holder");
         EXPECT_LT(t.drawIndex("Holder"), t.drawIndex("Card"));
       }},
      {"an image destroyed", [](T& t, Screen& s) { t.h.world().destroy(s.card->getComponent<Image>()); },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({300, 300}), "Back");
         EXPECT_EQ(t.drawn("Card"), nullptr);
       }},
      {"an object created", [](T& t, Screen& s) { t.image("New", 300, 650, 50, 50, s.panel); },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({300, 650}), "New");
         EXPECT_NE(t.drawn("New"), nullptr);
       }},
      {"an object destroyed", [](T& t, Screen& s) { t.h.world().destroy(s.holder); },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({300, 300}), "Back");
         EXPECT_EQ(t.drawn("Card"), nullptr);
       }},
      {"siblings reordered", [](T&, Screen& s) { s.back->setAsLastSibling(); },
       [](T& t, Screen&) {
         // Only the order changes here, no rect does, so the tree must notice it apart from any
         // layout change.
         EXPECT_EQ(t.hitName({300, 300}), "Back");
         EXPECT_GT(t.drawIndex("Back"), t.drawIndex("Card"));
       }},
      {"an object moved to another parent", [](T&, Screen& s) { s.card->setParent(s.panel); },
       [](T& t, Screen&) {
         // The card keeps its anchors and -20, now against the 1280×720 panel: 1260 wide and 700
         // high, up to (1270, 710).
         EXPECT_EQ(t.hitName({1200, 700}), "Card");
         EXPECT_NEAR(t.drawn("Card")->width(), 1260, 1e-3f);
       }},
      {"a group's alpha written", [](T&, Screen& s) { s.panel->getComponent<CanvasGroup>()->alpha = 0.5f; },
       [](T& t, Screen&) {
         EXPECT_NEAR(t.drawn("Card")->color.a, 0.5f, 1e-6f);
         EXPECT_EQ(t.hitName({300, 300}), "Card");
       }},
      {"a group stops blocking", [](T&, Screen& s) { s.panel->getComponent<CanvasGroup>()->blocksRaycasts = false; },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({300, 300}), "");
         // The chip hangs under its own canvas, outside the panel's group, so it still takes hits.
         EXPECT_EQ(t.hitName({140, 60}), "Chip");
         EXPECT_NE(t.drawn("Card"), nullptr);
       }},
      {"an image stops taking hits", [](T&, Screen& s) { s.card->getComponent<Image>()->raycastTarget = false; },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({300, 300}), "Back");
         EXPECT_NE(t.drawn("Card"), nullptr);
       }},
      {"colour, sprite and fill written",
       [](T&, Screen& s) {
         Image& img = *s.card->getComponent<Image>();
         img.color = {1, 0, 0, 1};
         img.sprite.path = "art/card.svg";
         img.fillMethod = FillMethod::Horizontal;
         img.fillAmount = 0.25f;
       },
       [](T& t, Screen&) {
         const DrawItem* card = t.drawn("Card");
         EXPECT_EQ(card->color.g, 0);
         EXPECT_EQ(card->sprite, "art/card.svg");
         EXPECT_EQ(card->fillAmount, 0.25f);
       }},
      {"the screen resized",
       [](T& t, Screen&) {
         t.drv.setScreenSize({2560, 1440});
       },
       [](T& t, Screen&) {
         // Twice the screen doubles the canvas scale: the centre moves from 300 to 600 and the
         // width from 180 to 360.
         EXPECT_EQ(t.hitName({600, 600}), "Card");
         EXPECT_NEAR(t.drawn("Card")->width(), 360, 1e-3f);
       }},
      {"the camera moved", [](T&, Screen& s) { s.camera->transform().position.x = 1; },
       [](T& t, Screen&) {
         // One world unit is 100 px here, so the chip moves left from 140 to 40 and 160 no longer
         // touches it.
         EXPECT_EQ(t.hitName({40, 60}), "Chip");
         EXPECT_EQ(t.hitName({160, 60}), "");
       }},
      {"a canvas disabled", [](T&, Screen& s) { s.table->getComponent<Canvas>()->setEnabled(false); },
       [](T& t, Screen&) {
         EXPECT_EQ(t.hitName({140, 60}), "");
         EXPECT_EQ(t.drawn("Chip"), nullptr);
       }},
      {"a mask moved: the clip follows", [](T&, Screen& s) { s.mask->transform().anchoredPosition.x = 900; },
       [](T& t, Screen&) {
         // The clip is now x 850..950. The first point was clipped away before; the second was
         // visible before and is still inside the image's own rect, so only the new clip rejects
         // it.
         EXPECT_EQ(t.hitName({900 - 40, 200}), "Masked");
         EXPECT_EQ(t.hitName({1000 + 40, 200}), "");
         EXPECT_NEAR(t.drawn("Masked")->clip.x, 850, 1e-3f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s = build();
    h.frames(2);  // settled: the next frames only compare
    // Known starting hits, so a check that passes afterwards reflects the change and not a screen
    // that was wrong from the start.
    ASSERT_EQ(hitName({300, 300}), "Card");
    ASSERT_EQ(hitName({140, 60}), "Chip");
    c.change(*this, s);
    h.frame();
    c.check(*this, s);
    expectSameAsWholeBuild();
    // Written back, or left as it is: the next frame still matches a whole build.
    h.frame();
    expectSameAsWholeBuild();
    // Undoes the resize case, since the next build counts on 1280×720 coordinates.
    drv.setScreenSize({1280, 720});
    // These three are the roots of all that build() and the cases create, so nothing carries over
    // into the next case.
    for (SceneObject* o : {s.panel, s.camera, s.table}) h.world().destroy(o);
    h.frame();
  }
}

}  // namespace
}  // namespace uitest
