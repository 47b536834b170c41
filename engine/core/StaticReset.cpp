/*
 * Keeps a process-wide list of reset callbacks keyed by owner and group; both resetStatics
 * overloads run their matches from a snapshot, behind an exception guard.
 */
#include "engine/core/StaticReset.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
  std::string owner;
  std::string group;
  std::function<void()> reset;
};

std::vector<Entry>& entries() {
  // Built on first call, so registrations from other files' static initialisers find a constructed
  // list.
  static std::vector<Entry> e;
  return e;
}

void runGuardedReset(const Entry& e) {
  try {
    e.reset();
  } catch (const std::exception& ex) {
    Log::error("Exception resetting " + e.owner + ": " + ex.what());
  } catch (...) {
    Log::error("Exception resetting " + e.owner + ": unknown exception");
  }
}

// A reset may register another (a class registered on first use): walk a copy.
template <class Pick>
void runResets(Pick pick) {
  // A reset registered during this pass first runs in a later one.
  auto copy = entries();
  for (const Entry& e : copy)
    if (pick(e)) runGuardedReset(e);
}

}  // namespace

void registerStaticReset(std::string owner, std::function<void()> reset, std::string group) {
  if (!reset) return;
  // One owner in two groups gets two entries, and a full reset runs both.
  if (hasStaticReset(owner, group)) return;
  entries().push_back({std::move(owner), std::move(group), std::move(reset)});
}

void resetStatics() {
  runResets([](const Entry&) { return true; });
}

void resetStatics(std::string_view group) {
  // Ungrouped entries store an empty group, which an empty name would match.
  if (group.empty()) return;
  runResets([group](const Entry& e) { return e.group == group; });
}

bool hasStaticReset(std::string_view owner, std::string_view group) {
  auto& v = entries();
  return std::any_of(v.begin(), v.end(), [&](const Entry& e) { return e.owner == owner && e.group == group; });
}

}  // namespace engine
