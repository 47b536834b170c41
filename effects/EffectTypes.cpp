#include "effects/EffectTypes.h"

#include "effects/AutoDestruct.h"
#include "effects/EnableEvents.h"
#include "effects/GifBehavior.h"
#include "effects/Pulse.h"
#include "effects/SpriteAnimator.h"
#include "effects/SpriteFade.h"
#include "effects/TakenMark.h"

void registerEffectTypes() {
  AutoDestruct::registerType();
  EnableEvents::registerType();
  SpriteFade::registerType();
  SpriteAnimator::registerType();
  GifBehavior::registerType();
  Pulse::registerType();
  TakenMark::registerType();
}
