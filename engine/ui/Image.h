// engine/ui/Image.h — a sprite (or a plain rectangle when it has none) stretched over its rect,
// optionally only partly filled (a progress bar, a radial timer) or kept at the sprite's aspect.
// The override sprite, when set, is drawn instead of the sprite (run-time only).
// Dependencies: engine/data (SpriteRef), Graphic, UiTypes.
#pragma once

#include "engine/data/ResourceRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Image : public Graphic {
 public:
  Image() : Graphic(UiKind::Image) {}

  SpriteRef sprite;
  SpriteRef overrideSprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1; clamped when drawn
  int fillOrigin = 0;    // see FillMethod
  bool fillClockwise = true;
  bool preserveAspect = false;

  const SpriteRef& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
  void setSprite(const SpriteRef& s) { sprite = s; }
  void setOverrideSprite(const SpriteRef& s) { overrideSprite = s; }
  // Kept within 0..1 (timers and fill bars write it every frame).
  void setFillAmount(float v) { fillAmount = clamp01(v); }
};

}  // namespace engine
