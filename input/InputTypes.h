// input/InputTypes.h — registers the drag components and the Z item family ("Z.Item",
// "Z.DragableItem", "Z.ActionItem", "Z.ActionItemOnTrigger", "Z.ItemAnimationHelper").
#pragma once

void registerInputTypes();
