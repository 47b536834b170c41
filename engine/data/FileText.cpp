/*
 * Reads a regular file into the caller's string through open, fstat and a read loop, closing the
 * descriptor on each way out. A read that fails midway leaves partial bytes in `text`, so go by
 * the result.
 */
#include "engine/data/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

bool readFileText(const std::string& file, std::string& text, FileTextError* why) {
  auto fail = [why](FileTextError e) {
    if (why) *why = e;
    return false;
  };
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    struct stat st;
    return fail(::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? FileTextError::Unreadable
                                                                      : FileTextError::Missing);
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(FileTextError::Missing);
  }
  text.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  // The end shows only as a read of 0 bytes. A 100-byte file fills its 100 bytes, is enlarged to
  // 4196, reads 0 and is cut back to 100.
  for (;;) {
    if (got == text.size()) text.resize(got + 4096);  // the file grew since fstat
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return fail(FileTextError::Unreadable);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  return true;
}

std::optional<std::string> readFileText(const std::string& file, FileTextError* why) {
  std::string text;
  if (!readFileText(file, text, why)) return std::nullopt;
  return text;
}

}  // namespace engine
