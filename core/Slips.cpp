/*
 * Counts mistakes and passes each one on to the registered listeners. The count rises before the
 * listeners run, so one that calls count sees the current slip included. Count and listeners are
 * cleared together by the level-group reset, so a listener has to be added again after it.
 */
#include "core/Slips.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace {

int gCount = 0;
// Not set back by reset, so an id kept from an earlier level cannot remove a newer listener.
int gNextId = 1;
std::vector<std::pair<int, Slips::Listener>> gListeners;

}  // namespace

std::string_view toString(SlipKind k) {
  switch (k) {
    case SlipKind::WrongInstrument: return "WrongInstrument";
    case SlipKind::MissedTarget: return "MissedTarget";
    case SlipKind::OffTheLine: return "OffTheLine";
    case SlipKind::MissedStitch: return "MissedStitch";
    case SlipKind::MissedWipe: return "MissedWipe";
  }
  return "";
}

void Slips::record(SlipKind kind) {
  ++gCount;
  // Because the loop runs over a copy, a listener removed during the round may still be called in
  // it, and one added first hears the next slip.
  auto listeners = gListeners;  // a listener may add or remove listeners
  for (auto& [id, fn] : listeners) {
    try {
      fn(kind);
    } catch (const std::exception& e) {
      engine::Log::error(std::string("slip listener: ") + e.what());
    }
  }
}

int Slips::count() { return gCount; }

int Slips::addListener(Listener fn) {
  gListeners.emplace_back(gNextId, std::move(fn));
  return gNextId++;
}

void Slips::removeListener(int id) {
  std::erase_if(gListeners, [id](const auto& l) { return l.first == id; });
}

void Slips::reset() {
  gCount = 0;
  gListeners.clear();
}

void Slips::registerType() {
  engine::registerStaticReset(
      "Slips", [] { Slips::reset(); }, GameWorld::kLevelStatics);
}
