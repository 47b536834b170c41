/*
 * Compares the new list with a copy of the last one drawn, then skips the frame, holds it back, or
 * draws it whole or over the damage alone.
 */
#include "engine/render/FrameDrawer.h"

namespace engine {

bool FrameDrawer::draw(Renderer& renderer, const DrawList& list, Color clear) {
  const bool sameScreen = list.screenSize.x == onScreen_.screenSize.x && list.screenSize.y == onScreen_.screenSize.y;
  std::optional<Rect> damage;
  if (!whole_ && sameScreen) {
    damage = damagedArea(
        onScreen_, list, [&](const DrawItem& item) { return renderer.drawnBounds(item); },
        [&](const DrawItem& a, const DrawItem& b) { return renderer.typedBounds(a, b); });
    if (!damage) {  // the screen shows this list already
      renderer.makeReady(list);
      return false;
    }
  }
  if (options_.holdSeconds > 0) {
    const auto now = std::chrono::steady_clock::now();
    // Timed from the first frame put off, not the latest, so a list that keeps changing cannot
    // extend the hold.
    if (!heldSince_) heldSince_ = now;
    if (std::chrono::duration<double>(now - *heldSince_).count() < options_.holdSeconds && !renderer.prepare(list)) {
      renderer.makeReady(list);
      return false;
    }
    heldSince_.reset();
  }
  const float screenArea = list.screenSize.x * list.screenSize.y;
  // The order matters: damage is empty when whole_ is set or the screen size changed, so both are
  // tested before it is read.
  if (!options_.damage || !renderer.keepsFrame() || whole_ || !sameScreen ||
      damage->w * damage->h > options_.maxShare * screenArea)
    damage.reset();
  renderer.beginFrame(clear, damage ? &*damage : nullptr);
  renderer.draw(list);
  renderer.endFrame();
  onScreen_ = list;  // copy-assigning reuses the items' string storage
  whole_ = false;
  lastDamage_ = damage;
  return true;
}

}  // namespace engine
