// engine/platform/CommandLine.h — the options of the game program:
//   --help  --version  --fullscreen  --windowed  --prefs DIR  --seed N  --validate  --types  --headless
//   --script FILE|-  --scene NAME  --events FILE
// A bad command line is an error message (the program prints it with the usage and exits 2).
// Dependencies: none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool fullscreen = false;    // --windowed (the default) clears it; the last one given wins
  bool validate = false;
  bool types = false;         // print the registered types and exit
  bool headless = false;
  std::string prefsDir;       // empty: the system's per-user folder
  std::optional<uint64_t> seed;
  std::string script;         // empty: none; "-": standard input (windowed or --headless)
  std::string scene;          // empty: the start scene (the first of the scene list)
  std::string eventsFile;     // for the game: where its analytics events are appended (empty: none)

  // Parses the arguments after the program name; on failure `error` says why.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string* error);
  // The --help text for `program` ("scrubin"), several lines ending in a newline.
  static std::string usage(const std::string& program);
};

}  // namespace engine
