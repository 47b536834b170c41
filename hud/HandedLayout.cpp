#include "hud/HandedLayout.h"

#include "core/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

void HandedLayout::awake() { object().transform().mirrorX = UserPrefs::isLeftHanded; }

void HandedLayout::registerType() { engine::registerComponent<HandedLayout>("HandedLayout", [](auto&) {}); }
