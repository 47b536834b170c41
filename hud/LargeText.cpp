/*
 * Enlarges a label, and optionally the panel around it, once on waking.
 */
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
  if (engine::SceneObject* panel = grow.get()) {
    engine::Vec2& size = panel->transform().sizeDelta;
    // Each side is limited separately: a growth of -20 counts as 0 and 900 as 400, so data can
    // enlarge the panel but not shrink it.
    size = {size.x + std::clamp(growBy.x, 0.0f, 400.0f), size.y + std::clamp(growBy.y, 0.0f, 400.0f)};
  }
}

void LargeText::registerType() {
  engine::registerComponent<LargeText>("LargeText", [](auto& b) {
    b.field("scale", &LargeText::scale);
    b.field("grow", &LargeText::grow);
    b.field("growBy", &LargeText::growBy);
  });
}
