// input/DragSteps.h — the steps every draggable instrument takes alike, whatever else it does
// while held: lifting it (remember where it was, let the drop's rays pass through it), letting it
// go, and settling it after the drop (back where it began unless a slot took it). Each handler
// keeps its own `beingDragged`, `startPosition` and `prevParent`; these work on them.
// Dependencies: core/SoundManager, engine/core, engine/ui (CanvasGroup).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Marks `self` as the one being dragged, notes where it began and under which parent, stops it
// blocking rays and plays the pick-up sound.
void liftForDrag(engine::SceneObject& self, engine::Ref<engine::SceneObject>& beingDragged, engine::Vec3& startPosition,
                 engine::Ref<engine::SceneObject>& prevParent);

// Clears `beingDragged` when it is still `self` (another drag may have begun meanwhile) and lets
// rays hit `self` again.
void releaseDrag(engine::SceneObject& self, engine::Ref<engine::SceneObject>& beingDragged);

// After the drop: back to `startPosition` when the parent is still `prevParent`, else onto the
// origin of the slot that took it; the click is heard either way.
void settleAfterDrop(engine::SceneObject& self, const engine::SceneObject* prevParent, engine::Vec3 startPosition);
