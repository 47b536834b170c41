// engine/data/FileText.h — a whole regular file read into a string with plain POSIX calls: a
// stream and a string stream cost more than the small data files a load reads.
// Dependencies: none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class FileTextError : uint8_t { Missing, Unreadable };

// The bytes of `file`, or nothing with `why` set: Missing when it is no regular file (a folder,
// a pipe, a device: refused without waiting on it), Unreadable when it is one but open or read fail.
std::optional<std::string> readFileText(const std::string& file, FileTextError* why = nullptr);
// The same into `text`, reusing its storage (a load reads file after file).
bool readFileText(const std::string& file, std::string& text, FileTextError* why = nullptr);

}  // namespace engine
