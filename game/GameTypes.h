// game/GameTypes.h — makes every component, enum and record of the game known to the engine's
// type registry, so templates, bindings and scheduled calls find them by name. Call once at
// start-up (the host and the tests do); calling it again is harmless. It also installs the hooks
// through which a lower game folder calls a higher one (game/InstallHooks.h).
#pragma once

void registerGameTypes();
