// surgery/ItemToBePlacedcardicArrest.h — a pad target on the chest, and the shock. A target takes
// the pad of its own name only (dropped elsewhere a pad goes back): dropped on it at the end of a
// carry, let go within its reach (DragHandlerCardicArrest), or, under Tap to place, tapped while
// that pad is picked. The second pad placed shows
// the shock button and steps the nurse's lines. The shock (HeartEffects, bound to that button)
// sends its design event, pulses the glow frames over the chest for 1.6 s with the shock sound,
// and 2 s later moves on to the next phase panel: 3.6 s after the press.
//
// The pressed shock button hides itself, so one shock moves on one panel. `counter` (pads
// placed, class-wide) is back at 0 whenever any target is disabled and with every load of a
// level. A target's item is its first child, so a target has no other children.
// Dependencies: engine/core, engine/ui, core/SoundManager, core/UserPrefs, hud/DialogueSystem,
// services/GAManager, surgery/ApendixManager, surgery/DragHandlerCardicArrest.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "hud/DialogueSystem.h"

class ItemToBePlacedcardicArrest : public engine::Component,
                                   public engine::DropHandler,
                                   public engine::PointerClickHandler {
 public:
  static constexpr int kPads = 2;
  static constexpr float kFrameTime = 0.05f;
  static constexpr float kFlashTime = 1.6f;
  static constexpr float kEndDelay = 2.0f;

  static inline int counter = 0;
  engine::Ref<engine::SceneObject> shockButton;
  engine::Ref<engine::Image> shockImage;
  std::vector<engine::SpriteRef> shockSprites;
  engine::Ref<DialogueSystem> dialogue;
  bool IsDestroy = false;
  engine::Ref<engine::SceneObject> Tutorial;

  // The pad this target holds, or null.
  engine::SceneObject* item() const;

  void onDrop(const engine::PointerEventData& e) override;
  void onPointerClick(const engine::PointerEventData& e) override;
  // Takes `pad` if it is this target's own and the target is free; false leaves it as it was.
  bool Take(engine::SceneObject& pad, bool glideOn = true);
  void HeartEffects();
  void EndLevel();
  void onDisable() override { counter = 0; }

  static void registerType();

 private:
  engine::Routine flash();
  engine::Routine stopAfterFlash();
};
