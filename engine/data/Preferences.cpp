// The preferences file: {"ints": {...}, "bools": {...}, "strings": {...}}, one section per type so
// a value reads back with the type it was set with. Writes go to "<file>.tmp-<pid>-<n>" in the same
// folder, which is fsynced and renamed over the file, then the folder is fsynced: the rename is the
// one atomic step, so the file on disk is always a whole old or a whole new store. The folder is
// held with an advisory lock ("prefs.lock") so that a second copy of the game never writes into it.
#include "engine/data/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "prefs.json";
constexpr const char* kLockName = "prefs.lock";
constexpr int kKeptAside = 5;  // newest set-aside copies kept; older ones are removed

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder locks this process holds, shared by its stores of one folder (a test may open two):
// the lock is between processes, and closing one descriptor must not drop another's lock.
struct FolderLock {
  int fd = -1;
  int users = 0;
  pid_t owner = 0;  // a forked child inherits the table but not the right to the lock
};
std::map<std::string, FolderLock>& folderLocks() {
  static std::map<std::string, FolderLock> locks;
  return locks;
}

// The number n of "<file>.broken-<n>", or -1 for any other name.
long long asideNumber(const std::string& name, const std::string& prefix) {
  if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() - prefix.size() > 18) return -1;
  long long n = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

}  // namespace

struct Preferences::Impl {
  using Entry = std::variant<int, bool, std::string>;
  std::string folder;
  std::string file;
  std::string lockKey;  // folderLocks() entry this store uses; empty when it holds no lock
  std::map<std::string, Entry, std::less<>> values;
  bool dirty = false;
  bool blocked = false;   // a broken file could not be moved aside: never write over it
  bool readOnly = false;  // another process holds the folder
  int tmpCounter = 0;
  bool freshLock = false;  // this store took the lock (no other store of this process holds it)

  template <class T>
  const T* get(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
  template <class T>
  void set(std::string_view key, T v) {
    auto it = values.find(key);
    if (it != values.end()) {
      if (auto* old = std::get_if<T>(&it->second); old && *old == v) return;
      it->second = std::move(v);
    } else {
      values.emplace(std::string(key), std::move(v));
    }
    dirty = true;
  }

  bool lockFolder();
  void unlockFolder();
  void removeStaleTemps();
  void load();
  // False when nothing can be read; `skipped` lists the entries that were left out.
  bool parse(const std::string& text, std::string& why, std::vector<std::string>& skipped);
  std::string nextAsideName(std::vector<std::string>& older) const;
  std::string setAside(const std::string& why, bool keepOriginal);
  void moveAside(const std::string& why);
  bool write();
};

// True when this process may write into the folder. A folder that cannot be locked at all (it
// cannot be made, say) is used unlocked: its saves will report their own failures.
bool Preferences::Impl::lockFolder() {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::string key = fs::weakly_canonical(fs::path(folder), ec).string();
  if (ec || key.empty()) key = folder;
  auto& locks = folderLocks();
  if (auto it = locks.find(key); it != locks.end()) {
    if (it->second.owner == ::getpid()) {
      ++it->second.users;
      lockKey = key;
      return true;
    }
    locks.erase(it);  // the parent's; its descriptor stays open here and keeps the parent's lock
  }
  const std::string path = (fs::path(folder) / kLockName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::warn("Preferences: cannot lock " + folder + " (" + errnoText() + "); saving without a lock");
    return true;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    bool busy = errno == EWOULDBLOCK;
    std::string why = errnoText();
    ::close(fd);
    if (!busy) {
      Log::warn("Preferences: cannot lock " + folder + " (" + why + "); saving without a lock");
      return true;
    }
    Log::error("Preferences: another copy of the game is using " + folder +
               "; this one reads the progress but never saves it");
    return false;
  }
  locks[key] = FolderLock{fd, 1, ::getpid()};
  lockKey = key;
  freshLock = true;
  return true;
}

void Preferences::Impl::unlockFolder() {
  if (lockKey.empty()) return;
  auto& locks = folderLocks();
  auto it = locks.find(lockKey);
  if (it != locks.end() && --it->second.users == 0) {
    ::close(it->second.fd);  // closing the descriptor releases the lock
    locks.erase(it);
  }
  lockKey.clear();
}

// Temp files of saves that were cut short. Only the lock holder removes them: another live copy's
// temp file would otherwise vanish under it.
void Preferences::Impl::removeStaleTemps() {
  std::error_code ec;
  const std::string prefix = fs::path(file).filename().string() + ".tmp";
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().filename().string().starts_with(prefix)) fs::remove(it->path(), ec);
}

bool Preferences::Impl::parse(const std::string& text, std::string& why, std::vector<std::string>& skipped) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "malformed JSON";
    return false;
  }
  if (!doc.is_object()) {
    why = "expected an object";
    return false;
  }
  // Every well-typed entry is kept; a broken one is left out alone, so one bad value does not
  // cost the rest of the progress.
  std::map<std::string, Entry, std::less<>> read;
  for (auto& [section, entries] : doc.items()) {
    if (section != "ints" && section != "bools" && section != "strings") {
      skipped.push_back("unknown section '" + section + "'");
      continue;
    }
    if (!entries.is_object()) {
      skipped.push_back("section '" + section + "' is not an object");
      continue;
    }
    for (auto& [key, v] : entries.items()) {
      Entry e;
      if (section == "ints" && v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
          v.get<int64_t>() <= std::numeric_limits<int>::max() &&
          !(v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())))
        e = static_cast<int>(v.get<int64_t>());
      else if (section == "bools" && v.is_boolean())
        e = v.get<bool>();
      else if (section == "strings" && v.is_string())
        e = v.get<std::string>();
      else {
        skipped.push_back("bad value for '" + key + "' in '" + section + "'");
        continue;
      }
      if (!read.emplace(key, std::move(e)).second) skipped.push_back("key '" + key + "' appears twice");
    }
  }
  values = std::move(read);
  return true;
}

// The next "<file>.broken-<n>" (one above the highest there is, so names never run out), and in
// `older` the copies that go once it exists.
std::string Preferences::Impl::nextAsideName(std::vector<std::string>& older) const {
  const std::string prefix = fs::path(file).filename().string() + ".broken-";
  std::vector<std::pair<long long, std::string>> found;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    long long n = asideNumber(it->path().filename().string(), prefix);
    if (n >= 0) found.emplace_back(n, it->path().string());
  }
  std::sort(found.begin(), found.end());
  long long next = found.empty() ? 1 : found.back().first + 1;
  for (size_t i = 0; i + (kKeptAside - 1) < found.size(); ++i) older.push_back(found[i].second);
  return file + ".broken-" + std::to_string(next);
}

// Keeps the file under a new name and returns it ("" on failure, logged): moved when nothing in it
// could be read, copied when the store goes on with what it read (the next save replaces it).
std::string Preferences::Impl::setAside(const std::string& why, bool keepOriginal) {
  std::error_code ec;
  std::vector<std::string> older;
  const std::string aside = nextAsideName(older);
  if (keepOriginal)
    fs::copy_file(file, aside, fs::copy_options::none, ec);
  else
    fs::rename(file, aside, ec);
  if (ec) {
    Log::error("Preferences: " + file + " (" + why + ") cannot be kept aside (" + ec.message() + ")" +
               (keepOriginal ? "" : "; it will not be overwritten"));
    if (!keepOriginal) blocked = true;
    return {};
  }
  for (auto& old : older) fs::remove(old, ec);
  return aside;
}

void Preferences::Impl::moveAside(const std::string& why) {
  if (readOnly) {  // the copy holding the folder deals with its file
    Log::error("Preferences: " + file + " is unreadable (" + why + "); starting with an empty store");
    return;
  }
  std::string aside = setAside("unreadable: " + why, false);
  if (!aside.empty())
    Log::error("Preferences: " + file + " is unreadable (" + why + "); kept aside as " + aside +
               "; starting with an empty store");
}

void Preferences::Impl::load() {
  std::error_code ec;
  if (freshLock) removeStaleTemps();
  if (!fs::exists(file, ec)) return;
  if (!fs::is_regular_file(file, ec)) {
    moveAside("not a regular file");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    moveAside("cannot be read");
    return;
  }
  std::string why;
  std::vector<std::string> skipped;
  if (!parse(text.str(), why, skipped)) {
    moveAside(why);
    return;
  }
  if (skipped.empty()) return;
  std::string list;
  for (size_t i = 0; i < skipped.size() && i < 3; ++i) list += (i ? "; " : "") + skipped[i];
  if (skipped.size() > 3) list += "; and " + std::to_string(skipped.size() - 3) + " more";
  // A file another process holds is not ours to copy. Ours is written back clean at once: a program
  // that never quits cleanly (a closed browser tab) would otherwise copy the same file aside at
  // every start, and the copies would push older set-aside files out.
  std::string aside = readOnly ? "" : setAside("broken entries: " + list, true);
  dirty = !readOnly;
  if (!aside.empty() && write()) dirty = false;
  Log::error("Preferences: " + file + " has broken entries (" + list + ")" +
             (aside.empty() ? "" : "; kept aside as " + aside) + "; the other entries are used");
}

bool Preferences::Impl::write() {
  json doc = {{"ints", json::object()}, {"bools", json::object()}, {"strings", json::object()}};
  for (auto& [key, v] : values) {
    if (auto* i = std::get_if<int>(&v)) doc["ints"][key] = *i;
    if (auto* b = std::get_if<bool>(&v)) doc["bools"][key] = *b;
    if (auto* s = std::get_if<std::string>(&v)) doc["strings"][key] = *s;
  }
  // Invalid UTF-8 in a key or string is replaced rather than failing the save.
  std::string data = doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";

  std::error_code ec;
  fs::create_directories(folder, ec);
  // Per process and per save, so no two writers ever share a temp file.
  const std::string tmp = file + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tmpCounter);
  auto fail = [&](const std::string& step) {
    Log::error("Preferences: cannot save " + file + ": " + step + ": " + errnoText());
    ::unlink(tmp.c_str());
    return false;
  };
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open " + tmp);
  if (!writeAll(fd, data)) {
    ::close(fd);
    return fail("write");
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("fsync");
  }
  if (::close(fd) != 0) return fail("close");
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("rename");
  // The rename is only durable once the folder's entry is on disk.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0)
    Log::warn("Preferences: saved " + file + " but could not sync its folder: " + errnoText());
  if (dir >= 0) ::close(dir);
  return true;
}

Preferences::Preferences(std::string folder, bool heldElsewhere) : impl_(new Impl) {
  impl_->folder = std::move(folder);
  if (impl_->folder.empty()) return;
  impl_->file = (fs::path(impl_->folder) / kFileName).string();
  if (heldElsewhere) {
    Log::error("Preferences: another copy of the game is using " + impl_->folder +
               "; this one reads the progress but never saves it");
    impl_->readOnly = true;
  } else {
    impl_->readOnly = !impl_->lockFolder();
  }
  impl_->load();
}

Preferences::~Preferences() {
  impl_->unlockFolder();
  delete impl_;
}

void Preferences::setInt(std::string_view key, int value) { impl_->set(key, value); }
void Preferences::setBool(std::string_view key, bool value) { impl_->set(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { impl_->set(key, std::string(value)); }

int Preferences::getInt(std::string_view key, int fallback) const {
  auto* v = impl_->get<int>(key);
  return v ? *v : fallback;
}
bool Preferences::getBool(std::string_view key, bool fallback) const {
  auto* v = impl_->get<bool>(key);
  return v ? *v : fallback;
}
std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  auto* v = impl_->get<std::string>(key);
  return v ? *v : std::string(fallback);
}

bool Preferences::hasKey(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void Preferences::deleteKey(std::string_view key) {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return;
  impl_->values.erase(it);
  impl_->dirty = true;
}

void Preferences::deleteAll() {
  if (impl_->values.empty()) return;
  impl_->values.clear();
  impl_->dirty = true;
}

bool Preferences::flush() {
  if (impl_->folder.empty()) {
    impl_->dirty = false;
    return true;
  }
  if (impl_->readOnly) return false;  // said once, when the store was opened
  if (impl_->blocked) {
    Log::error("Preferences: not saving over the unreadable " + impl_->file);
    return false;
  }
  if (!impl_->dirty) return true;
  if (!impl_->write()) return false;
  impl_->dirty = false;
  if (onWritten_) onWritten_();
  return true;
}

const std::string& Preferences::filePath() const { return impl_->file; }
bool Preferences::readOnly() const { return impl_->readOnly; }
bool Preferences::empty() const { return impl_->values.empty(); }

bool Preferences::keepFileAside(std::string_view why) {
  std::error_code ec;
  if (impl_->folder.empty() || impl_->readOnly || !fs::is_regular_file(impl_->file, ec)) return false;
  std::string aside = impl_->setAside(std::string(why), true);
  if (aside.empty()) return false;
  Log::warn("Preferences: " + impl_->file + " (" + std::string(why) + ") kept aside as " + aside);
  if (onWritten_) onWritten_();
  return true;
}

}  // namespace engine
