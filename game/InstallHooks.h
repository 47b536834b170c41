// game/InstallHooks.h — fills the slots through which a lower game folder calls a higher one
// (core/GameHooks.h). registerGameTypes runs it, so the host and every test that registers the
// game's types have them; calling it again is harmless.
#pragma once

void installGameHooks();
