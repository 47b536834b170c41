// engine/core/StaticReset.h — class-wide state (counters, singleton instances) that has to start
// over. A class registers its reset beside its type registration, so nobody keeps a list:
//
//   engine::registerStaticReset("ItemToBePlaced", [] { ItemToBePlaced::count = 0; }, "level");
//   engine::registerStaticReset("Timer", [] { Timer::running = false; });   // no group
//
// Every registered reset runs when a World is made (a new game, each test's fresh world). A reset
// in a group also runs on resetStatics(group): the game calls that when a scene that must start
// over loads (see SceneManager::addLoadingListener). Process-wide settings and saved progress do not
// belong here. Registering the same owner in the same group again is harmless (the first stays).
// Resets run in registration order; one that throws is logged and the others still run.
// Registration is meant for start-up, on the main thread.
// Dependencies: Log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

void registerStaticReset(std::string owner, std::function<void()> reset, std::string group = {});
// Every registered reset, grouped or not.
void resetStatics();
// The resets registered in `group` only (a non-empty name).
void resetStatics(std::string_view group);
bool hasStaticReset(std::string_view owner, std::string_view group = {});

}  // namespace engine
