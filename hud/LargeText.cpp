#include "hud/LargeText.h"

#include <algorithm>

#include "core/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

void LargeText::awake() {
  if (!UserPrefs::isLargeText) return;
  if (auto* text = object().getComponent<engine::Text>())
    text->fontSize *= std::clamp(scale, 1.0f, 2.0f);  // a bad value in data never shrinks or blows up
}

void LargeText::registerType() {
  engine::registerComponent<LargeText>("LargeText", [](auto& b) { b.field("scale", &LargeText::scale); });
}
