// hud/TextGetter.h — an authoring aid: when `Get` is set (by hand, in a scene), it collects the
// non-empty task messages of a cut-and-wound sequencer into `instructions` and a numbered `Text`
// ("1: Cut\n2: Stitch\n"), then clears `Get`.
//
// The sequencer lives with the surgery code: CutAndWoundManager installs `taskMessages` (how to
// read its tasks' messages from the object that carries it) whenever a world starts. An object
// without the sequencer gives no messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TextGetter : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> cutAndWoundManager;  // the object carrying the sequencer read
  engine::Ref<engine::SceneObject> apendixManager;      // kept as configuration; not read
  std::vector<std::string> instructions;
  std::string Text;
  bool Get = false;

  // The task messages, in order, of the sequencer on an object.
  using MessageReader = std::function<std::vector<std::string>(engine::SceneObject&)>;
  static inline MessageReader taskMessages;

  void update() override;
  // Fills `instructions` and `Text` from task messages, skipping empty ones.
  void Collect(const std::vector<std::string>& messages);

  static void registerType();
};
