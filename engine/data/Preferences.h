// engine/data/Preferences.h — the player's saved settings and progress: typed keys in one JSON
// file. Setters change memory only; flush() writes the whole store atomically and durably (a temp
// file in the same folder, fsync, rename over the old file, fsync the folder), so a process killed
// at any instant leaves either the old or the new file. An unreadable or malformed file is moved
// aside under a new name ("<file>.broken-<n>"), logged, and the store starts empty; a file with some
// broken entries is copied aside and its well-typed entries are used and written back clean at once
// (so the copy is made once, even where the program never quits cleanly). The newest five set-aside
// copies are kept. The folder is locked against other processes: a second copy of the game reads
// the store but never writes it (flush returns false). Where the platform has its own way of
// telling that another copy runs (browser tabs), it opens the store as held elsewhere. A platform
// that keeps files in memory until told (the browser's storage) hears of each write through
// setOnWritten.
//
//   Preferences prefs(folder);            // folder from SDL_GetPrefPath or an override
//   prefs.setInt("Coins", 120);  prefs.getInt("Coins", 0);  prefs.hasKey("Coins");
//   prefs.flush();                        // false (and logged) when the write failed
// Dependencies: engine/core (Log), nlohmann-json.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  // Reads "<folder>/prefs.json" when it exists. An empty folder keeps the store in memory only.
  // `heldElsewhere`: another copy of the game owns the folder; read it, never write it.
  explicit Preferences(std::string folder, bool heldElsewhere = false);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  void setInt(std::string_view key, int value);
  void setBool(std::string_view key, bool value);
  void setString(std::string_view key, std::string_view value);
  // A key stored with another type reads as the default.
  int getInt(std::string_view key, int fallback = 0) const;
  bool getBool(std::string_view key, bool fallback = false) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the store if anything changed since the last flush. True when the file on disk now
  // holds what memory holds.
  bool flush();
  const std::string& filePath() const;
  // True when another process holds the folder: nothing is ever written.
  bool readOnly() const;
  bool empty() const;
  // Copies the file on disk aside ("<file>.broken-<n>") before the caller writes over what it
  // holds; logged with `why`. False when there is no file or it cannot be copied.
  bool keepFileAside(std::string_view why);
  // Called after each write into the folder (a save, a file kept aside).
  void setOnWritten(std::function<void()> fn) { onWritten_ = std::move(fn); }

 private:
  struct Impl;
  Impl* impl_;
  std::function<void()> onWritten_;
};

}  // namespace engine
