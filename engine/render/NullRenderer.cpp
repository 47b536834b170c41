/*
 * Tallies draw items by kind and keeps the latest list, making no pixels.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::draw(const DrawList& list) {
  for (const DrawItem& item : list.items) {
    switch (item.kind) {
      case DrawKind::Image: ++stats_.images; break;
      case DrawKind::Text: ++stats_.texts; break;
      case DrawKind::Line: ++stats_.lines; break;
    }
  }
  // A second draw in one frame replaces this copy, while the counts add up.
  last_ = list;
}

bool NullRenderer::saveScreenshot(const std::string& path, std::string* error) {
  if (error) *error = "cannot save " + path + ": the null renderer keeps no pixels";
  return false;
}

}  // namespace engine
