// The preferences file: {"ints": {...}, "bools": {...}, "strings": {...}}, one section per type so
// a value reads back with the type it was set with. Writes go to "<file>.tmp" in the same folder,
// which is fsynced and renamed over the file, then the folder is fsynced: the rename is the one
// atomic step, so the file on disk is always a whole old or a whole new store.
#include "engine/data/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "prefs.json";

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

}  // namespace

struct Preferences::Impl {
  using Entry = std::variant<int, bool, std::string>;
  std::string folder;
  std::string file;
  std::map<std::string, Entry, std::less<>> values;
  bool dirty = false;
  bool blocked = false;  // a broken file could not be moved aside: never write over it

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

  void load();
  bool parse(const std::string& text, std::string& why);
  void moveAside(const std::string& why);
  bool write();
};

bool Preferences::Impl::parse(const std::string& text, std::string& why) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    why = "malformed JSON";
    return false;
  }
  if (!doc.is_object()) {
    why = "expected an object";
    return false;
  }
  std::map<std::string, Entry, std::less<>> read;
  for (auto& [section, entries] : doc.items()) {
    if (section != "ints" && section != "bools" && section != "strings") {
      why = "unknown section '" + section + "'";
      return false;
    }
    if (!entries.is_object()) {
      why = "section '" + section + "' is not an object";
      return false;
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
        why = "bad value for '" + key + "' in '" + section + "'";
        return false;
      }
      if (!read.emplace(key, std::move(e)).second) {
        why = "key '" + key + "' appears twice";
        return false;
      }
    }
  }
  values = std::move(read);
  return true;
}

void Preferences::Impl::moveAside(const std::string& why) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::string aside = file + ".broken-" + std::to_string(n);
    if (fs::exists(aside, ec)) continue;
    fs::rename(file, aside, ec);
    if (!ec) {
      Log::error("Preferences: " + file + " is unreadable (" + why + "); kept aside as " + aside +
                 "; starting with an empty store");
      return;
    }
    break;
  }
  blocked = true;
  Log::error("Preferences: " + file + " is unreadable (" + why + ") and cannot be moved aside" +
             (ec ? " (" + ec.message() + ")" : std::string()) + "; it will not be overwritten");
}

void Preferences::Impl::load() {
  std::error_code ec;
  fs::remove(file + ".tmp", ec);  // left by a save that was cut short; the file itself is whole
  if (!fs::exists(file, ec)) return;
  std::string why;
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
  if (!parse(text.str(), why)) moveAside(why);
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
  const std::string tmp = file + ".tmp";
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

Preferences::Preferences(std::string folder) : impl_(new Impl) {
  impl_->folder = std::move(folder);
  if (impl_->folder.empty()) return;
  impl_->file = (fs::path(impl_->folder) / kFileName).string();
  impl_->load();
}

Preferences::~Preferences() { delete impl_; }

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
  if (impl_->blocked) {
    Log::error("Preferences: not saving over the unreadable " + impl_->file);
    return false;
  }
  if (!impl_->dirty) return true;
  if (!impl_->write()) return false;
  impl_->dirty = false;
  return true;
}

const std::string& Preferences::filePath() const { return impl_->file; }

}  // namespace engine
