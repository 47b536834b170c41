// hud/ResultTypes.h — registers the pause, settings and result screens' components.
#pragma once

void registerResultTypes();
