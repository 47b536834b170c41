// engine/platform/CommandLine.h — the options of the game program:
//   --help  --version  --fullscreen  --windowed  --prefs DIR  --seed N  --validate  --types  --headless
//   --script FILE|-  --scene NAME  --events FILE  --size W H  --shot FILE
// plus the options a game declares (GameOption: one value each, kept by name in `gameOptions`).
// A bad command line is an error message (the program prints it with the usage and exits 2).
// Dependencies: none.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  // An option of the game's own, taking one value: {"--level", "N", "what it does"}. With
  // `withShot` it is refused without --shot.
  struct GameOption {
    std::string name;
    std::string value;
    std::string help;
    bool withShot = false;
  };
  static constexpr int kMaxScreenSide = 8192;

  bool help = false;
  bool version = false;
  bool fullscreen = false;  // --windowed (the default) clears it; the last one given wins
  bool validate = false;
  bool types = false;  // print the registered types and exit
  bool headless = false;
  std::string prefsDir;  // empty: the system's per-user folder
  std::optional<uint64_t> seed;
  std::string script;         // empty: none; "-": standard input (windowed or --headless)
  std::string scene;          // empty: the start scene (the first of the scene list)
  std::string eventsFile;     // for the game: where its analytics events are appended (empty: none)
  int width = 0, height = 0;  // --size: the window or off-screen size; 0: the default
  std::string shot;           // --shot: headless, the game's frame written as PNG here, then exit
  std::map<std::string, std::string> gameOptions;  // the game's options given, by name

  // Parses the arguments after the program name; on failure `error` says why.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string* error,
                                          const std::vector<GameOption>& gameOptions = {});
  // The --help text for `program` ("scrubin"), several lines ending in a newline.
  static std::string usage(const std::string& program, const std::vector<GameOption>& gameOptions = {});
};

}  // namespace engine
