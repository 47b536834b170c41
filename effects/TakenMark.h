// effects/TakenMark.h — a placement point shows whether it is taken by shape as well as colour:
// an open point keeps its dashed ring, and once the point stops taking the instrument (its
// CanvasGroup no longer interactable) its picture becomes `takenSprite`, a ring with a check mark.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/ResourceRefs.h"

class TakenMark : public engine::Component {
 public:
  engine::SpriteRef takenSprite;

  void lateUpdate() override;

  static void registerType();

 private:
  bool marked_ = false;
};
