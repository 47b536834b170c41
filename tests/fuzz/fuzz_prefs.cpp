// The preferences file from arbitrary bytes, through the real load: the file is written into a
// private folder and a store opened on it, which must read it or set it aside, never crash.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace fs = std::filesystem;

namespace {

std::string folder;

void removeFolder() {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setStderr(false);
  std::string pattern = (fs::temp_directory_path() / "scrubin-fuzz-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  folder = pattern;
  atexit(removeFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(fs::path(folder) / "prefs.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::Preferences prefs(folder);
    // Keys the game saves, read with their own type and a wrong one.
    for (const char* key : {"dataSaved", "totalCoins", "coinsCollected", "unlockLevelsArrays0", "music"}) {
      (void)prefs.getInt(key, 1);
      (void)prefs.getBool(key, true);
      (void)prefs.getString(key, "x");
      (void)prefs.hasKey(key);
    }
  }
  // Each input starts from an empty folder (set-aside copies included).
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  return 0;
}
