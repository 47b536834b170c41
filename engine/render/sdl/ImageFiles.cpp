/*
 * Encodes a surface to PNG in memory, then writes the bytes with POSIX calls, and test-decodes SVG
 * text. The mem* functions are the callbacks of an SDL_RWops whose data1 points at a MemoryOut on
 * writePngFile's stack, so the stream must not outlive that call. The target file is opened only
 * after encoding has succeeded, so a failed encode leaves an existing file untouched.
 */
#include "engine/render/sdl/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/render/sdl/LibraryLeaks.h"

namespace engine {

namespace {

// An SDL_RWops that grows a string, for the encoder to write into.
struct MemoryOut {
  std::string data;
  size_t at = 0;
};

MemoryOut& out(SDL_RWops* rw) { return *static_cast<MemoryOut*>(rw->hidden.unknown.data1); }

Sint64 memSize(SDL_RWops* rw) { return static_cast<Sint64>(out(rw).data.size()); }
// Seeking past the end is allowed and leaves the string as it is; a later write fills the gap.
Sint64 memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryOut& m = out(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at) : memSize(rw);
  if (base + offset < 0) return SDL_SetError("seek before the start");
  m.at = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(m.at);
}
size_t memRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t memWrite(SDL_RWops* rw, const void* p, size_t size, size_t n) {
  MemoryOut& m = out(rw);
  size_t bytes = size * n;
  // Grows only when the write passes the end, and resize() zeroes any gap: 4 bytes written at 10
  // into 8 bytes give 14, with bytes 8 and 9 zero.
  if (m.at + bytes > m.data.size()) m.data.resize(m.at + bytes);
  std::memcpy(m.data.data() + m.at, p, bytes);
  m.at += bytes;
  return n;
}
// Frees only the stream; the string belongs to the caller, which reads it afterwards.
int memClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool writePngFile(SDL_Surface* surface, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  MemoryOut png;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return fail(SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = memSize;
  rw->seek = memSeek;
  rw->read = memRead;
  rw->write = memWrite;
  rw->close = memClose;
  rw->hidden.unknown.data1 = &png;
  // The 1 makes SDL_image close rw, so it is not freed here.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return fail(std::string("cannot encode the picture: ") + IMG_GetError());
  if (png.data.empty()) return fail("cannot encode the picture");

  struct stat before {};
  // Asked before open(), which may create the file and so hide whether it was there.
  const bool existed = ::stat(path.c_str(), &before) == 0;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  auto failAndRemove = [&](const std::string& why) {
    // Only a regular file this call made or emptied is removed; a device (/dev/full) stays.
    struct stat now {};
    if (::stat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && (!existed || S_ISREG(before.st_mode)))
      ::unlink(path.c_str());
    return fail(why);
  };
  size_t done = 0;
  // write() may take fewer bytes than offered, so the loop goes on from what was accepted.
  while (done < png.data.size()) {
    ssize_t n = ::write(fd, png.data.data() + done, png.data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The reason is read before close(), which may change errno.
      std::string why = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return failAndRemove("write: " + why);
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close.
  if (::close(fd) != 0) return failAndRemove(std::string("close: ") + std::strerror(errno));
  return true;
}

std::string svgDecodeProblem(const std::string& text) {
  if (text.empty()) return "cannot be decoded: empty file";
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) return SDL_GetError();
  SDL_Surface* surface = nullptr;
  {
    IgnoreLibraryLeaks sizeless_svg_is_kept_by_sdl_image;
    surface = IMG_LoadSizedSVG_RW(rw, 16, 16);
  }
  // IMG_LoadSizedSVG_RW leaves the stream open, whether or not it decoded.
  SDL_RWclose(rw);
  if (!surface) return std::string("cannot be decoded: ") + IMG_GetError();
  SDL_FreeSurface(surface);
  return {};
}

}  // namespace engine
