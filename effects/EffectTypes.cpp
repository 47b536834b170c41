#include "effects/EffectTypes.h"

#include "effects/AutoDestruct.h"
#include "effects/EnableEvents.h"

void registerEffectTypes() {
  AutoDestruct::registerType();
  EnableEvents::registerType();
}
