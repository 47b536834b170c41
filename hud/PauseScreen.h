// hud/PauseScreen.h — what the two pause screens (PauseMenuEventListner and
// PauseMenuEventListnerNew) share: the sound and control-scheme buttons they are given, the rule
// that the first of Resume, Restart and Exit wins (later taps on a leaving screen do nothing), the
// three scheme buttons storing Tap to place, Drag or Steady hand under their old names (Steer,
// Tilt, Touch: core/ControlScheme), and the HUD coming back when the screen goes, however it goes.
// Each screen adds its own Resume, Restart, Exit and sound toggle, and what follows a scheme
// choice and the screen's end; bindPauseScreen registers the shared fields and calls in the order
// both screens have always listed them.
// Dependencies: core/ControlScheme, core/UserPrefs, menus/SubMenusManager, engine/core.
#pragma once

#include "core/ControlScheme.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PauseScreen : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> soundBtn, touchControl, steerControl, tiltControl;

  void onDestroy() override;

  void ChangeControlToSteer() { chooseScheme(ControlScheme::TapToPlace); }
  void ChangeControlToTilt() { chooseScheme(ControlScheme::Drag); }
  void ChangeControlToTouch() { chooseScheme(ControlScheme::SteadyHand); }

 protected:
  // True for the screen's first leaving action only.
  bool leave();
  // The scheme stored; then the screen's own follow-up.
  void chooseScheme(ControlScheme scheme);
  virtual void schemeChosen(ControlScheme) {}
  // The screen's own step as it goes, before the HUD comes back.
  virtual void closing() {}

 private:
  bool leaving_ = false;
};

// The shared fields, then `own` (the screen's fields), then the shared calls.
template <class T, class Builder, class Own>
void bindPauseScreen(Builder& b, Own&& own) {
  using Object = engine::Ref<engine::SceneObject> T::*;
  using Call = void (T::*)();
  b.field("soundBtn", static_cast<Object>(&T::soundBtn));
  b.field("touchControl", static_cast<Object>(&T::touchControl));
  b.field("steerControl", static_cast<Object>(&T::steerControl));
  b.field("tiltControl", static_cast<Object>(&T::tiltControl));
  own(b);
  b.method("onClickResume", static_cast<Call>(&T::onClickResume));
  b.method("onClickRestart", static_cast<Call>(&T::onClickRestart));
  b.method("onClickExit", static_cast<Call>(&T::onClickExit));
  b.method("ToggleSound", static_cast<Call>(&T::ToggleSound));
  b.method("ChangeControlToSteer", static_cast<Call>(&T::ChangeControlToSteer));
  b.method("ChangeControlToTilt", static_cast<Call>(&T::ChangeControlToTilt));
  b.method("ChangeControlToTouch", static_cast<Call>(&T::ChangeControlToTouch));
}
