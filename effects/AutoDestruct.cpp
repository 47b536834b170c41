/*
 * Stamps the world clock in start and destroys the object on the first update past that stamp plus
 * lifeTime. A fake loading screen first reverses the change DisableAudio made to the shared sound
 * flags.
 */
#include "effects/AutoDestruct.h"

#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void AutoDestruct::start() { creationTime = static_cast<float>(world()->time().time); }

void AutoDestruct::update() {
  // Strictly later: started at 10 with lifeTime 1, the object is still there at exactly 11.
  if (gone_ || !(world()->time().time > creationTime + lifeTime)) return;
  gone_ = true;  // the removal lands at the end of the frame; once is enough
  if (isFakeLoading && UserPrefs::isAudioDisabled) {
    UserPrefs::isSound = true;
    UserPrefs::isAudioDisabled = false;
  }
  world()->destroy(&object());
}

void AutoDestruct::registerType() {
  engine::registerComponent<AutoDestruct>("AutoDestruct", [](auto& b) {
    b.field("lifeTime", &AutoDestruct::lifeTime);
    b.field("isFakeLoading", &AutoDestruct::isFakeLoading);
  });
}
