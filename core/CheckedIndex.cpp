/*
 * Checks a signed index against a size, logging a warning when it falls outside; one function then
 * gives no index, the other the nearest valid one.
 */
#include "core/CheckedIndex.h"

#include <string>

#include "engine/core/Log.h"

namespace {

std::string outside(long long index, size_t size, std::string_view what) {
  // The signed cast makes size 0 print as "0..-1" instead of a wrapped huge number.
  return std::string(what) + ": index " + std::to_string(index) + " is outside 0.." +
         std::to_string(static_cast<long long>(size) - 1);
}

}  // namespace

std::optional<size_t> checkedIndex(long long index, size_t size, std::string_view what) {
  if (index >= 0 && static_cast<unsigned long long>(index) < size) return static_cast<size_t>(index);
  engine::Log::warn(outside(index, size, what) + "; skipped");
  return std::nullopt;
}

size_t clampedIndex(long long index, size_t size, std::string_view what) {
  // Returns 0 without a warning, though no entry 0 exists; callers must not read with it.
  if (size == 0) return 0;
  if (index >= 0 && static_cast<unsigned long long>(index) < size) return static_cast<size_t>(index);
  // With size 5, -2 becomes 0 and 9 becomes 4.
  size_t used = index < 0 ? 0 : size - 1;
  engine::Log::warn(outside(index, size, what) + "; reading entry " + std::to_string(used));
  return used;
}
