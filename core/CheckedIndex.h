// core/CheckedIndex.h — indexing the game's fixed tables with numbers that come from state or data
// (a level, an episode, a mode). Such a number is never trusted: an index outside the table is
// logged with what was being read and then either refused or moved to the nearest entry, so a bad
// number costs one wrong value at most, never memory outside an array.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The index when it lies inside a table of `size` entries; otherwise nullopt and a warning naming
// `what` ("UserPrefs.unlockLevelsArrays"). For writes, where the nearest entry would be wrong.
std::optional<size_t> checkedIndex(long long index, size_t size, std::string_view what);

// The index moved into the table when needed, with a warning naming `what`. For reads, where the
// nearest entry is a usable value (an episode past the last row reads the last row). `size` must
// be at least 1.
size_t clampedIndex(long long index, size_t size, std::string_view what);
