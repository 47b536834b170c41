/*
 * Switches the shared sound flag off in awake and leaves a mark for AutoDestruct to switch it
 * back.
 */
#include "effects/DisableAudio.h"

#include "core/UserPrefs.h"
#include "engine/data/TypeRegistry.h"

void DisableAudio::awake() {
  // A second silent screen returns here and leaves the first one's mark standing.
  if (!UserPrefs::isSound) return;
  UserPrefs::isSound = false;
  UserPrefs::isAudioDisabled = true;
}

void DisableAudio::registerType() {
  engine::registerComponent<DisableAudio>("DisableAudio", [](auto&) {});
}
