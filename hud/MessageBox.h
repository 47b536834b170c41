// hud/MessageBox.h — the one task message box of a level: the sequencers show and hide a task's
// message through `instance`, buttons show a fixed one. A level without a box has no instance;
// callers test it and skip their step.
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

  void ShowMessage(std::string Message);
  void HideMessage();

  static MessageBox* get() { return instance.get(); }

  static void registerType();
};
