#include "effects/WholePixelScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

void snapScaleToWholePixels(engine::SceneObject& obj) {
  engine::Vec3& scale = obj.transform().scale;
  const float s = scale.x;
  const float width = engine::ui::screenRect(obj).w;
  if (!(std::fabs(s) > 1e-6f) || !(width >= 1) || !std::isfinite(width / s)) return;
  // Pixels per unit of scale, rounded so that it reads the same from frame to frame whatever the
  // scale it was measured at.
  const float perUnit = std::round(std::fabs(width / s) * 256) / 256;
  if (!(perUnit > 0)) return;
  const float snapped = std::copysign(std::max(std::round(std::fabs(s) * perUnit), 1.0f) / perUnit, s);
  scale.y = scale.y == s ? snapped : scale.y * (snapped / s);
  scale.x = snapped;
}
