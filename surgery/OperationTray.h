// surgery/OperationTray.h — the tray into which removed pieces are laid, place after place. It
// takes pointer-enter and drop events without reacting, so nothing beneath it gets them.
// Dependencies: engine/core, engine/ui.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

class OperationTray : public engine::Component, public engine::PointerEnterHandler, public engine::DropHandler {
 public:
  std::vector<engine::Ref<engine::SceneObject>> TrayPoints;
  int TrayPointIndexes = 0;
  bool isJobFinished = false;

  void onPointerEnter(const engine::PointerEventData&) override {}
  void onDrop(const engine::PointerEventData&) override {}

  static void registerType();
};
