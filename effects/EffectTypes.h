// effects/EffectTypes.h — registers the small UI behaviours.
#pragma once

void registerEffectTypes();
