// What a button's bound calls do to the engine's own objects and widgets, set up in data: show and
// hide, destroy, sprites, alpha, pointer hits, interactable flags, enabling a component, playing a
// sound.
#include <memory>

#include "UiFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

// Objects 100 wide side by side along the bottom, at x = 100, 250, 400 …; "Go" at 100.
constexpr const char* kPanel =
    R"({"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [
    {"name": "Go", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 60]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "Door", "type": "SceneObject", "method": "SetActive", "arg": false},
       {"target": "Trash", "type": "SceneObject", "method": "Destroy"},
       {"target": "Icon", "type": "Image", "method": "setSprite", "arg": "Sprites/Heart"},
       {"target": "Icon", "type": "Image", "method": "setOverrideSprite", "arg": "Sprites/Star"},
       {"target": "Icon", "type": "Image", "method": "setFillAmount", "arg": 0.5},
       {"target": "Icon", "type": "Graphic", "method": "setAlpha", "arg": 0.25},
       {"target": "Icon", "type": "Image", "method": "setRaycastTarget", "arg": false},
       {"target": "Other", "type": "Selectable", "method": "setInteractable", "arg": false},
       {"target": "Group", "type": "CanvasGroup", "method": "setAlpha", "arg": 0.5},
       {"target": "Group", "type": "CanvasGroup", "method": "setInteractable", "arg": false},
       {"target": "Group", "type": "CanvasGroup", "method": "setBlocksRaycasts", "arg": false},
       {"target": "Lamp", "type": "Image", "method": "setEnabled", "arg": true},
       {"target": "Speaker", "type": "AudioSource", "method": "Play"}]}]},
    {"name": "Other", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [250, 100], "sizeDelta": [100, 60]},
     "components": [{"type": "Image"}, {"type": "Button", "onClick": [
       {"target": "Door", "type": "SceneObject", "method": "SetActive", "arg": true}]}]},
    {"name": "Group", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [400, 100], "sizeDelta": [100, 60]},
     "components": [{"type": "CanvasGroup"}, {"type": "Image"}]},
    {"name": "Icon", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [550, 100], "sizeDelta": [100, 60]},
     "components": [{"type": "Image", "sprite": "Sprites/Circle"}]},
    {"name": "Lamp", "components": [{"type": "Image", "enabled": false}]},
    {"name": "Door"}, {"name": "Trash"},
    {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "audio/click"}]}]})";

// One tap on Go runs its whole onClick list, and the checks after it read the targets back.
// Bindings find a target by object name and component type, so renaming a child in kPanel breaks
// checks here too.
TEST_F(UiTest, ButtonBindingsActOnObjectsAndWidgets) {
  // Both registrations must come before the load, since the template names its components and
  // methods only by string.
  registerUiTypes();
  registerAudioTypes();
  NullAudioBackend backend;
  AudioSystem& audio = audio::install(h.world());
  audio.setBackend(&backend);
  auto click = std::make_shared<PcmClip>();
  // 1000 samples at 1000 per second keep the voice sounding through the frames run before
  // isPlaying is read.
  click->sampleRate = 1000;
  click->samples.assign(1000, 100);
  // The name must equal the Speaker's clip in kPanel for Play to find these samples.
  audio.addClip("audio/click", click);

  std::vector<std::string> errors;
  auto tree = TemplateLoader::loadTemplate(kPanel, {"fx/Panel.json"}, "Panel", errors);
  ASSERT_TRUE(tree) << errors[0];
  // Adopting under the canvas gives the tree the path Canvas/Panel, which the taps rely on.
  SceneObject& panel = h.world().adopt(std::move(tree), &canvas);
  h.frame();
  SceneObject& group = *panel.findChild("Group");
  // Checked before the tap, so that the miss at the same point afterwards is down to the bindings
  // and not to a wrong position.
  ASSERT_EQ(hitAt({400, 100}), &group);

  drv.tap("Canvas/Panel/Go");
  h.frame();  // the destroy takes effect at the end of the frame
  EXPECT_FALSE(panel.findChild("Door")->activeSelf());
  // Trash is gone from the tree, while Door, only made inactive, is still found by findChild
  // above.
  EXPECT_EQ(panel.findChild("Trash"), nullptr);
  auto* icon = panel.findChild("Icon")->getComponent<Image>();
  EXPECT_EQ(icon->sprite.path, "Sprites/Heart");
  // The override is kept apart from the sprite: activeSprite gives Star while sprite.path still
  // reads Heart.
  EXPECT_EQ(icon->activeSprite().path, "Sprites/Star");
  EXPECT_FLOAT_EQ(icon->fillAmount, 0.5f);
  // This binding names Graphic although the component is an Image, so the lookup has to accept a
  // component through its base type. The binding on Other does the same with Selectable.
  EXPECT_FLOAT_EQ(icon->color.a, 0.25f);
  EXPECT_EQ(hitAt({550, 100}), nullptr);  // the icon no longer takes pointer hits
  auto* cg = group.getComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(cg->alpha, 0.5f);
  EXPECT_FALSE(cg->interactable);
  EXPECT_EQ(hitAt({400, 100}), nullptr);  // nor does the group's image
  // Lamp starts with enabled false in the data, so true here comes from the binding.
  EXPECT_TRUE(panel.findChild("Lamp")->getComponent<Image>()->enabled());
  EXPECT_TRUE(panel.findChild("Speaker")->getComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(backend.voices().size(), 1u);

  // The other button was made non-interactable: its click no longer shows the door.
  drv.tap("Canvas/Panel/Other");
  // The first tap left Door hidden and Other's binding passes true, so a click that got through
  // would show here.
  EXPECT_FALSE(panel.findChild("Door")->activeSelf());
}

}  // namespace
}  // namespace uitest
