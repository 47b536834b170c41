/*
 * Gathers the registerType calls of the effect components in one function, so a caller needs just
 * this one header and none of the components' own.
 */
#include "effects/EffectTypes.h"

#include "effects/AnimationButtons.h"
#include "effects/AutoDestruct.h"
#include "effects/ButtonEvent.h"
#include "effects/ButtonMessageLinking.h"
#include "effects/ButtonsAnimation.h"
#include "effects/DisableAudio.h"
#include "effects/EnableEvents.h"
#include "effects/GifBehavior.h"
#include "effects/Pulse.h"
#include "effects/RotateCarStand.h"
#include "effects/ScreenShot.h"
#include "effects/SpriteAnimator.h"
#include "effects/SpriteFade.h"
#include "effects/TakenMark.h"
#include "effects/TweenPosRot.h"

// Each call hands the engine a component's type name, together with whatever fields and methods it
// exposes by string. A new effect needs its include above and a line here to be registered along
// with the rest.
void registerEffectTypes() {
  AutoDestruct::registerType();
  EnableEvents::registerType();
  SpriteFade::registerType();
  SpriteAnimator::registerType();
  GifBehavior::registerType();
  AnimationButtons::registerType();
  ButtonsAnimation::registerType();
  RotateCarStand::registerType();
  TweenPosRot::registerType();
  ButtonEvent::registerType();
  ButtonMessageLinking::registerType();
  DisableAudio::registerType();
  ScreenShot::registerType();
  Pulse::registerType();
  TakenMark::registerType();
}
