// hud/MessageBox.h — the one task message box of a level: the sequencers show and hide a task's
// message through `instance`, buttons show a fixed one. A level without a box has no instance;
// callers test it and skip their step.
//
// A message is shown as the control scheme in play words it (core/TapWordings): callers pass the
// Drag wording. When the scheme changes while a message is up (the pause screen), the box rewords
// it on its next frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class MessageBox : public engine::Component {
 public:
  // The most recently created box; reads as empty once its object is destroyed.
  static inline engine::Ref<MessageBox> instance;

  engine::Ref<engine::SceneObject> messageBoxRect;  // shown and hidden
  engine::Ref<engine::Text> text;

  void awake() override { instance.reset(this); }
  void update() override;

  void ShowMessage(std::string Message);
  void HideMessage();

  static MessageBox* get() { return instance.get(); }

  static void registerType();

 private:
  std::string message_;  // as the caller wrote it
  int wordedFor_ = -1;   // the scheme the shown text was worded for
  void showWorded();
};
