// core/UserPrefsKeys.h — the save format as one table: each stored key with its UserPrefs member,
// its type and, for numbers, the range a loaded value is moved into. UserPrefs::Save writes these
// entries, Load reads them and mends them, and the tests walk the same rows, so a new setting is
// one field in UserPrefsFields and one row here. A row's default is its member's initial value in
// UserPrefsFields (read it through `at` on a fresh record).
//
// An array row stores one key per element: the key followed by the element's index
// ("unlockLevelsArrays0"). The stored names, their types and the values written are the format
// the game has always saved; tests/game/fixtures/userprefs_saved.json holds a file byte for byte.
// Dependencies: core/UserPrefs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/UserPrefs.h"

struct UserPrefsKey {
  enum class Type { Int, Bool, String };

  std::string_view key;  // the stored name (an array's: the prefix of each element's)
  Type type = Type::Int;
  int count = 1;       // elements; 1 for a plain field
  bool array = false;  // stored as key + index
  // The member (element `i`); the one matching `type` is set.
  int& (*intAt)(UserPrefsFields&, int i) = nullptr;
  bool& (*boolAt)(UserPrefsFields&, int i) = nullptr;
  std::string& (*stringAt)(UserPrefsFields&, int i) = nullptr;
  // Ints with a range: a loaded value outside [lo, hi()] goes to the nearer end, logged.
  int lo = 0;
  int (*hi)() = nullptr;
  // A bool saved as something other than its field (null: the field).
  bool (*savedBool)(const UserPrefsFields&) = nullptr;

  // Element i's stored name: the key, with the index for an array.
  std::string storedName(int i) const { return array ? std::string(key) + std::to_string(i) : std::string(key); }
};

// Every row of the save format, in save order.
const std::vector<UserPrefsKey>& userPrefsKeys();
