// surgery/Tasks.h — the vocabulary shared by the operations' sequencers: the task kinds
// (`States`), the one-float event the level data binds (`CutAndWoundEvent`) and the task record
// (`Tasks`), one per tray button. The sequencers own the lists; the record holds no behaviour.
// Dependencies: engine/core, engine/data (FloatEvent, SpriteRef), engine/ui (Button, Image).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/BoundEvent.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// The instrument or dressing of a task. Treatment levels use the value as the task's index.
enum class States : int32_t { Tournque, Cotton, Needle, bandage, Sanitizer, Stitch, Forceps, Laser, Ice, Ointment };

// Raised with 0 by all surgery code; the bound calls run in order inside the raise.
using CutAndWoundEvent = engine::FloatEvent;

struct Tasks {
  engine::Ref<engine::Button> taskbuton;             // the tray button; live only while current
  engine::Ref<engine::SceneObject> taskPlacement;    // the target area with its placement points
  engine::Ref<engine::SceneObject> HighlightSprite;  // optional, over the button while current
  std::string Message;                               // for the message box; empty shows none
  bool CallDirectly = false;
  std::vector<engine::SpriteRef> taskAnim;
  engine::Ref<engine::Image> animShow;
  bool taskEnd = false;
  States taskState = States::Tournque;
  CutAndWoundEvent onTaskFinished;
};

// The name of a kind as the logs write it ("Cotton"); "?" for a value outside the list.
const char* statesName(States s);

// Registers States, Tasks and every surgery component.
void registerSurgeryTypes();
