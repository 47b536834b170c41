/*
 * Registers the tray's three fields under their own names, so the type registry can reach them.
 */
#include "surgery/OperationTray.h"

#include "engine/data/TypeRegistry.h"

void OperationTray::registerType() {
  engine::registerComponent<OperationTray>("OperationTray", [](auto& b) {
    b.field("TrayPoints", &OperationTray::TrayPoints);
    b.field("TrayPointIndexes", &OperationTray::TrayPointIndexes);
    b.field("isJobFinished", &OperationTray::isJobFinished);
  });
}
