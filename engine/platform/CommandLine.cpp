/*
 * Reads the argument list into a CommandLine in one left-to-right pass, and builds the matching
 * help text. Engine options are tried first, then the ones the game declares, so a game option
 * that repeats an engine name is never reached. The first bad argument ends parsing with a reason
 * and no result, while a repeated option overwrites its earlier value. Rules that tie two options
 * together wait until the whole list is read.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

// The end check refuses trailing characters: "12x" stops at the x. Empty text and numbers too big
// for int fail through ec. "-5" is accepted, so the caller must check the range.
std::optional<int> wholeNumber(const std::string& text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string* error,
                                              const std::vector<GameOption>& gameOptions) {
  CommandLine cl;
  auto fail = [&](std::string why) -> std::optional<CommandLine> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i then steps past it. With --seed 7 --headless,
    // i goes from 0 to 1 here and the next round starts at 2. Null means the option was the last
    // argument.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      // Only a flag is set and parsing goes on, so a bad option after --help still fails.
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
      // Unsigned parsing refuses a minus sign, so "-1" is an error rather than a huge seed, as is
      // a number beyond 64 bits.
      uint64_t n = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      if (ec != std::errc() || end != v->data() + v->size())
        return fail("--seed needs a whole number, not '" + *v + "'");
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
    } else if (a == "--shot") {
      const std::string* v = value();
      // An empty name must be refused, since an empty shot means "no --shot" in the check after
      // the loop.
      if (!v || v->empty()) return fail("--shot needs a PNG file");
      cl.shot = *v;
    } else if (a == "--size") {
      const std::string* w = value();
      // The height is taken only after a width was found, as each call to value() consumes one
      // argument.
      const std::string* h = w ? value() : nullptr;
      auto wd = w ? wholeNumber(*w) : std::nullopt;
      auto ht = h ? wholeNumber(*h) : std::nullopt;
      // The null tests come first so that neither optional is read while empty. Both ends of the
      // range are allowed.
      if (!wd || !ht || *wd < 1 || *ht < 1 || *wd > kMaxScreenSide || *ht > kMaxScreenSide)
        return fail("--size needs a width and a height, whole numbers of pixels from 1 to " +
                    std::to_string(kMaxScreenSide));
      cl.width = *wd;
      cl.height = *ht;
    } else {
      auto declared = std::find_if(gameOptions.begin(), gameOptions.end(), [&](auto& o) { return o.name == a; });
      if (declared == gameOptions.end()) return fail("unknown option '" + a + "'");
      const std::string* v = value();
      // A value starting with "--" is taken as the next option, so a forgotten value is reported
      // instead of swallowing it; "-5" still passes.
      if (!v || v->empty() || v->rfind("--", 0) == 0) return fail(a + " needs " + declared->value);
      cl.gameOptions[a] = *v;
    }
  }
  // Run after the loop so that --shot may come before or after the game option that needs it.
  for (auto& o : gameOptions)
    if (o.withShot && cl.gameOptions.count(o.name) && cl.shot.empty())
      return fail(o.name + " works only with --shot FILE");
  return cl;
}

// The engine's rows are fixed text, so a new branch in parse needs its own row here too.
std::string CommandLine::usage(const std::string& program, const std::vector<GameOption>& gameOptions) {
  std::string text = "Usage: " + program +
                     " [options]\n"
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
                     "  --events FILE      append each of the game's analytics events to FILE, one a line\n"
                     "  --size W H         the window's (or the off-screen frame's) size in pixels\n"
                     "  --shot FILE        run headless on a fresh temporary progress (unless --prefs), write\n"
                     "                     the frame the game options below ask for as PNG to FILE, and exit\n";
  for (auto& o : gameOptions) {
    std::string head = "  " + o.name + " " + o.value;
    // Pads to column 21, where the engine's help texts start, with at least one space. An
    // 11-character head grows to 21; one of 25 grows to 26 and pushes its help text right.
    head.resize(std::max<size_t>(head.size() + 1, 21), ' ');
    text += head + o.help + "\n";
  }
  return text;
}

}  // namespace engine
