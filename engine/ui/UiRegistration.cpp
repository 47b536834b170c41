// The UI components as templates see them: one registration per class, by the names the level
// and menu data use.
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Line.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/SpriteGallery.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Ties the text used in data to each enumerator. The strings are written out by hand, so renaming
// an enumerator in C++ leaves existing data valid, while changing a string here does not. A new
// enumerator needs its own entry before data can name it.
void registerEnums() {
  registerEnum<FillMethod>("FillMethod", {{"None", FillMethod::None},
                                          {"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial90", FillMethod::Radial90},
                                          {"Radial180", FillMethod::Radial180},
                                          {"Radial360", FillMethod::Radial360}});
  registerEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
  registerEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                        {"Bold", FontStyle::Bold},
                                        {"Italic", FontStyle::Italic},
                                        {"BoldItalic", FontStyle::BoldItalic}});
  registerEnum<CanvasMode>("CanvasMode", {{"Overlay", CanvasMode::Overlay},
                                          {"Camera", CanvasMode::Camera},
                                          {"World", CanvasMode::World}});
  registerEnum<CanvasScale>("CanvasScale", {{"Fit", CanvasScale::Fit},
                                            {"MatchWidth", CanvasScale::MatchWidth},
                                            {"MatchHeight", CanvasScale::MatchHeight}});
  // Value names are listed per enum, so "None" can stand here and under FillMethod without the two
  // being mixed up.
  registerEnum<Transition>("Transition", {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}});
  registerEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                    {"RightToLeft", SliderDirection::RightToLeft},
                                                    {"BottomToTop", SliderDirection::BottomToTop},
                                                    {"TopToBottom", SliderDirection::TopToBottom}});
}

// Graphic and Selectable are registered ahead of the classes that name them as a base; keep that
// order when adding a derived component. A member without a line here gets no name from this
// registration, however public it is in C++.
void registerComponents() {
  registerComponent<Camera>("Camera", [](auto& b) {
    b.field("orthographicSize", &Camera::orthographicSize);
    b.field("nearClip", &Camera::nearClip);
  });
  registerComponent<Canvas>("Canvas", [](auto& b) {
    b.field("renderMode", &Canvas::renderMode);
    b.field("sortOrder", &Canvas::sortOrder);
    b.field("referenceResolution", &Canvas::referenceResolution);
    b.field("scaleMode", &Canvas::scaleMode);
    b.field("planeDistance", &Canvas::planeDistance);
    b.field("worldCamera", &Canvas::worldCamera);
  });
  // The settings appear twice on purpose of use: as fields for values written in a template, and
  // as setters for calls made by name.
  registerComponent<CanvasGroup>("CanvasGroup", [](auto& b) {
    b.field("alpha", &CanvasGroup::alpha);
    b.field("interactable", &CanvasGroup::interactable);
    b.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    b.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    b.method("setAlpha", &CanvasGroup::setAlpha);
    b.method("setInteractable", &CanvasGroup::setInteractable);
    b.method("setBlocksRaycasts", &CanvasGroup::setBlocksRaycasts);
  });
  // There is nothing to configure, but the empty registration still gives the class its name.
  registerComponent<RectMask>("RectMask", [](auto&) {});
  // What the drawn components share is described once here; Image, Text and Line take it over
  // through base<Graphic>().
  registerComponent<Graphic>("Graphic", [](auto& b) {
    b.field("color", &Graphic::color);
    b.field("raycastTarget", &Graphic::raycastTarget);
    b.method("setAlpha", &Graphic::setAlpha);
    b.method("setRaycastTarget", &Graphic::setRaycastTarget);
  });
  registerComponent<Image>("Image", [](auto& b) {
    // The word `template` is required because b is a generic lambda parameter: without it the
    // compiler would read the < after base as a comparison.
    b.template base<Graphic>();
    b.field("sprite", &Image::sprite);
    b.field("overrideSprite", &Image::overrideSprite);
    b.field("fillMethod", &Image::fillMethod);
    // A property instead of a plain field, so that an amount coming from data goes through
    // setFillAmount just as a call does. Reading returns the member directly.
    b.property(
        "fillAmount", [](const Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.setFillAmount(v); });
    b.field("fillOrigin", &Image::fillOrigin);
    b.field("fillClockwise", &Image::fillClockwise);
    b.field("preserveAspect", &Image::preserveAspect);
    b.method("setFillAmount", &Image::setFillAmount);
    b.method("setSprite", &Image::setSprite);
    b.method("setOverrideSprite", &Image::setOverrideSprite);
  });
  // typingTowards is not listed, so only C++ code drives the typing effect; data sets the visible
  // text through the field or setText.
  registerComponent<Text>("Text", [](auto& b) {
    b.template base<Graphic>();
    b.field("text", &Text::text);
    b.field("font", &Text::font);
    b.field("fontSize", &Text::fontSize);
    b.field("fontStyle", &Text::fontStyle);
    b.field("lineSpacing", &Text::lineSpacing);
    b.field("alignment", &Text::alignment);
    b.field("wrap", &Text::wrap);
    b.method("setText", &Text::setText);
  });
  registerComponent<Line>("Line", [](auto& b) {
    b.template base<Graphic>();
    b.field("start", &Line::start);
    b.field("end", &Line::end);
    b.field("width", &Line::width);
    b.field("useWorldSpace", &Line::useWorldSpace);
  });
  // Covers the settings of the base widget only. The pointer counts behind the pressed and
  // highlighted states are private run-time state and stay out of the data.
  registerComponent<Selectable>("Selectable", [](auto& b) {
    b.field("interactable", &Selectable::interactable);
    b.field("transition", &Selectable::transition);
    b.field("targetGraphic", &Selectable::targetGraphic);
    b.field("normalColor", &Selectable::normalColor);
    b.field("highlightedColor", &Selectable::highlightedColor);
    b.field("pressedColor", &Selectable::pressedColor);
    b.field("disabledColor", &Selectable::disabledColor);
    // Writes the same flag as the field above. Canvas groups higher up can still block interaction
    // while this flag is true.
    b.method("setInteractable", &Selectable::setInteractable);
  });
  // Button adds just its event and a callable press; the colours, transition and interactable flag
  // come from Selectable.
  registerComponent<Button>("Button", [](auto& b) {
    b.template base<Selectable>();
    b.field("onClick", &Button::onClick);
    b.method("press", &Button::press);
  });
  // The stored value is registered raw because of ordering: if a template gives value 5 before
  // maxValue 10, constraining at once against the default maximum of 1 would lose the 5.
  // jumpToPress, handleReach, endSnap and the acceptsPress callback are not registered and are
  // left to C++ code.
  registerComponent<Slider>("Slider", [](auto& b) {
    b.template base<Selectable>();
    b.field("fillRect", &Slider::fillRect);
    b.field("handleRect", &Slider::handleRect);
    b.field("direction", &Slider::direction);
    b.field("minValue", &Slider::minValue);
    b.field("maxValue", &Slider::maxValue);
    b.field("wholeNumbers", &Slider::wholeNumbers);
    // Data sets the stored value silently; the range may come later in the same template.
    b.property("value", &Slider::storedValue, &Slider::setStoredValue);
    b.field("onValueChanged", &Slider::onValueChanged);
    // Unlike the value property, this goes through the constrained setter and raises
    // onValueChanged when the value differs, so a binding that feeds the slider back into itself
    // settles once the value stops changing.
    b.method("setValue", &Slider::setValue);
  });
  registerComponent<SpriteGallery>("SpriteGallery", [](auto& b) {
    b.field("folder", &SpriteGallery::folder);
    b.field("labelColor", &SpriteGallery::labelColor);
    // Writing the folder field alone does not redraw a gallery that has already started; this
    // method stores the folder and rebuilds the sheet.
    b.method("showFolder", &SpriteGallery::showFolder);
  });
  registerComponent<ScrollRect>("ScrollRect", [](auto& b) {
    b.field("content", &ScrollRect::content);
    b.field("viewport", &ScrollRect::viewport);
    b.field("horizontal", &ScrollRect::horizontal);
    b.field("vertical", &ScrollRect::vertical);
    // Only the vertical position can be set by name here; the two axis switches above are plain
    // fields.
    b.method("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
  });
}

}  // namespace

// Entry point for all the registrations in this file. Repeated calls return at once, so separate
// start-up paths may each call it.
void registerUiTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call made during registration would return instead of
  // recursing.
  done = true;
  // Data types and enums go ahead of the components whose fields use them, such as Text::alignment
  // with TextAnchor and Slider::direction with SliderDirection.
  registerDataTypes();
  registerEnums();
  registerComponents();
  // SpriteAnimation keeps its registration beside its own code, so it has to be called from here
  // to be included; it runs after Image, which its image field refers to.
  registerSpriteAnimationTypes();
}

}  // namespace engine
