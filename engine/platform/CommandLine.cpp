#include "engine/platform/CommandLine.h"

#include <charconv>

namespace engine {

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string* error) {
  CommandLine cl;
  auto fail = [&](std::string why) -> std::optional<CommandLine> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--windowed") {
      cl.fullscreen = false;
    } else if (a == "--validate") {
      cl.validate = true;
    } else if (a == "--types") {
      cl.types = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--prefs") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--prefs needs a folder");
      cl.prefsDir = *v;
    } else if (a == "--seed") {
      const std::string* v = value();
      if (!v) return fail("--seed needs a number");
      uint64_t n = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      if (ec != std::errc() || end != v->data() + v->size()) return fail("--seed needs a whole number, not '" + *v + "'");
      cl.seed = n;
    } else if (a == "--scene") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--scene needs a scene name");
      cl.scene = *v;
    } else if (a == "--events") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--events needs a file");
      cl.eventsFile = *v;
    } else if (a == "--script") {
      const std::string* v = value();
      if (!v || v->empty()) return fail("--script needs a file (or - for standard input)");
      cl.script = *v;
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  return cl;
}

std::string CommandLine::usage(const std::string& program) {
  return "Usage: " + program + " [options]\n"
         "  --help             show this help and exit\n"
         "  --version          print the version and exit\n"
         "  --fullscreen       start in full screen\n"
         "  --windowed         start in a window (the default)\n"
         "  --prefs DIR        keep the saved progress in DIR\n"
         "  --seed N           seed the random numbers with N\n"
         "  --validate         check every resource, print each problem, exit 1 if any\n"
         "  --types            print every registered type (fields, methods) and enum, and exit\n"
         "  --headless         run without a window or sound device\n"
         "  --script FILE|-    run automation commands from FILE or standard input (in the window,\n"
         "                     or off-screen with --headless)\n"
         "  --scene NAME       start in the scene NAME of the scene list (the art gallery: Gallery)\n"
         "  --events FILE      append each of the game's analytics events to FILE, one a line\n";
}

}  // namespace engine
