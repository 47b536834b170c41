#include "engine/platform/App.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <stdlib.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/ClipLoader.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeReference.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/Host.h"
#include "engine/platform/PageQuestions.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/RendererProbe.h"
#include "engine/physics/ContactSystem.h"
#include "engine/platform/ScriptUiBridge.h"
#include "engine/platform/SoundDevice.h"
#include "engine/render/SpriteChecks.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace fs = std::filesystem;

std::string findResourceRoot() {
  auto looksRight = [](const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p / "scenes" / "scenes.json", ec);
  };
  if (looksRight("resources")) return "resources";
  if (char* base = SDL_GetBasePath()) {
    fs::path dir(base);
    SDL_free(base);
    // The program sits in a build folder (build/<preset>/app/) or is installed beside its data.
    for (int up = 0; up < 5 && !dir.empty(); ++up) {
      if (looksRight(dir / "resources")) return (dir / "resources").string();
      if (dir == dir.parent_path()) break;
      dir = dir.parent_path();
    }
  }
  return "resources";
}

void registerEngineTypes() {
  registerDataTypes();
  registerUiTypes();
  registerPhysicsTypes();
  registerTweenTypes();
  registerAudioTypes();
}

namespace {

// Reads settings.json; a missing or broken file is reported and stops the program.
std::optional<AppSettings> readSettings(const Resources& res, std::vector<std::string>& problems) {
  std::string why;
  auto text = res.readText("settings", ".json", &why);
  if (!text) {
    problems.push_back(why);
    return std::nullopt;
  }
  return AppSettings::parse(*text, res.displayName("settings"), problems);
}

std::string prefsFolderFor(const CommandLine& cl, const AppSettings& s, std::string* error) {
  if (!cl.prefsDir.empty()) {
    std::error_code ec;
    fs::create_directories(cl.prefsDir, ec);
    if (!fs::is_directory(cl.prefsDir, ec)) {
      *error = "cannot use '" + cl.prefsDir + "' as the preferences folder";
      return {};
    }
    return cl.prefsDir;
  }
  if (browser::inBrowser()) return browser::prefsFolder();  // the page's storage mount
  char* path = SDL_GetPrefPath(s.companyName.c_str(), s.productName.c_str());
  if (!path) {
    *error = std::string("no preferences folder: ") + SDL_GetError();
    return {};
  }
  std::string folder = path;
  SDL_free(path);
  return folder;
}

// $XDG_CACHE_HOME (else ~/.cache)/<company>/<product>/<what> (a folder or a file); empty when
// there is no such place or a name from the settings would leave it.
std::string cacheFolderFor(const AppSettings& s, const std::string& what) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  fs::path base = xdg && *xdg && fs::path(xdg).is_absolute() ? fs::path(xdg)
                  : home && *home                            ? fs::path(home) / ".cache"
                                                             : fs::path();
  auto plain = [](const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos;
  };
  if (base.empty() || !plain(s.companyName) || !plain(s.productName)) return {};
  return (base / s.companyName / s.productName / what).string();
}

Host::RendererFactory rendererFactory(const std::string& resourceRoot, const std::string& probeRecord,
                                      const std::string& rasterCache) {
  return [resourceRoot, probeRecord, rasterCache](SDL_Window* window, Vec2 size, bool vsync,
                                                  std::string* error) -> std::unique_ptr<Renderer> {
    SdlRenderer::Options o;
    o.resourcesRoot = resourceRoot;
    o.probeRecord = probeRecord;
    o.rasterCache = rasterCache;
    o.probeElsewhere = [] { return rendererprobe::probeInChild(); };
    o.vsync = vsync;
    if (window) return SdlRenderer::createForWindow(window, o, error);
    return SdlRenderer::createOffscreen(static_cast<int>(size.x), static_cast<int>(size.y), o, error);
  };
}

int validate(Resources& res, const GameHooks& hooks, std::ostream& out) {
  std::vector<std::string> named = hooks.validate ? hooks.validate(res) : std::vector<std::string>{};
  auto problems = res.validateAll();
  problems.insert(problems.end(), named.begin(), named.end());
  auto svgs = checkSvgFiles(res);
  problems.insert(problems.end(), svgs.begin(), svgs.end());
  for (auto& p : problems) out << p << "\n";
  if (problems.empty()) out << "All resources are valid.\n";
  return problems.empty() ? 0 : 1;
}

// A folder under the system's temporary one, removed with everything in it when this goes.
struct ScratchFolder {
  std::string path;
  bool make(std::string* error) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "scrubin-shot-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) {
      *error = "cannot make a temporary preferences folder";
      return false;
    }
    path = pattern;
    return true;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

// --shot: the game's preparation, a frame at the size reached, the PNG.
int shoot(AppContext& ctx, const GameHooks& hooks, std::ostream& out, std::ostream& err) {
  ScriptUiBridge bridge(ctx.world);
  ScriptRunner runner(ctx.host, bridge);
  for (auto& [name, fn] : hooks.printCommands) runner.addPrintCommand(name, fn);
  if (hooks.prepareShot) {
    if (int status = hooks.prepareShot(ctx, runner, err)) return status;
  } else {
    std::istringstream settle("wait 1\n");
    if (int status = runner.run(settle, out, err)) return status;
  }
  ctx.host.runFrame();
  std::string why;
  if (!ctx.host.saveScreenshot(ctx.options.shot, &why)) {
    err << "error: cannot write the shot '" << ctx.options.shot << "': " << why << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int runApp(const std::vector<std::string>& args, const GameHooks& hooks, std::istream& in, std::ostream& out,
           std::ostream& err, const std::string& program) {
  if (rendererprobe::isProbeRun(args)) return rendererprobe::runProbe(out);
  // First, so a signal during a slow start-up ends the program too.
  QuitSignals::install();
  std::string why;
  auto cl = CommandLine::parse(args, &why, hooks.options);
  if (!cl) {
    err << program << ": " << why << " (see " << program << " --help)\n";
    return 2;
  }
  if (cl->help) {
    out << CommandLine::usage(program, hooks.options);
    return 0;
  }
  const bool shooting = !cl->shot.empty();
  if (shooting && !cl->script.empty()) {
    err << program << ": --shot and --script do not go together (see " << program << " --help)\n";
    return 2;
  }
  if (shooting) cl->headless = true;

  Resources resources(findResourceRoot());
  std::vector<std::string> problems;
  auto settings = readSettings(resources, problems);
  if (cl->version) {
    out << (settings ? settings->productName + " " + settings->version : program + " (settings unreadable)") << "\n";
    return settings ? 0 : 1;
  }

  registerEngineTypes();
  if (hooks.registerTypes) hooks.registerTypes();
  // Sprites and clips named in templates must exist (the loader reports the file and field of a
  // missing one; a missing sound only while validating: the game warns and plays it silent); frame sequences, recipes and the settings file are checked by --validate.
  std::string root = resources.root().string();
  installSpriteChecks(resources);
  installClipChecks(resources, cl->validate ? MissingClip::Refuse : MissingClip::Warn);
  installSettingsCheck(resources);
  if (cl->validate) return validate(resources, hooks, out);
  if (cl->types) {
    writeTypeReference(types(), out);
    return 0;
  }
  if (!settings) {
    for (auto& p : problems) err << program << ": " << p << "\n";
    return 1;
  }

  // A shot plays on a progress of its own, so the player's save is never touched.
  ScratchFolder scratch;
  if (shooting && cl->prefsDir.empty()) {
    if (!scratch.make(&why)) {
      err << program << ": " << why << "\n";
      return 1;
    }
    cl->prefsDir = scratch.path;
  }
  std::string prefsFolder = prefsFolderFor(*cl, *settings, &why);
  if (prefsFolder.empty()) {
    err << program << ": " << why << "\n";
    return 1;
  }

  SoundDevice device;  // before the world, so it outlives the world's sources
  World world;
  if (cl->seed) world.random().seed(*cl->seed);
  SceneManager scenes(world, resources);
  // In a browser, another tab may hold the progress; each write goes through to its storage.
  Preferences prefs(prefsFolder, browser::progressHeldElsewhere());
  if (browser::inBrowser()) {
    prefs.setOnWritten(&browser::flushStorage);
    browser::flushStorage();  // a broken file kept aside on reading
  }
  PlatformServices services(world, *settings, prefsFolder);

  HostOptions ho;
  ho.headless = cl->headless;
  ho.fullscreen = cl->fullscreen;
  ho.title = settings->productName;
  if (cl->width > 0) ho.size = {static_cast<float>(cl->width), static_cast<float>(cl->height)};
  // The renderer probe's answer for this machine (SdlRenderer::Options::probeRecord), and the
  // sprite rasters kept from run to run (a headless run keeps none, as with sounds; the browser
  // has no lasting disk).
  const bool keepRasters = !cl->headless && !browser::inBrowser();
  Host host(world, ho,
            rendererFactory(resources.root().string(), cacheFolderFor(*settings, "renderer"),
                            keepRasters ? cacheFolderFor(*settings, "rasters") : std::string()));
  if (!host.open(&why)) {
    err << program << ": " << why << "\n";
    return 1;
  }
  host.attachServices(services);
  // A game that frees what its last screen held (Resources::releaseUnused, at a menu or scene
  // switch) frees that screen's pictures too, once the next one is drawn. Gone before the host.
  struct ScreenChangeRelease {
    Resources& resources;
    int id;
    ~ScreenChangeRelease() { resources.removeCache(id); }
  } screenChangeRelease{resources, resources.addCache([&host] {
                          if (Renderer* r = host.renderer()) r->screenChanging();
                          return size_t{0};
                        })};
  // Sound: the mixer when a device opens, else the game runs silent (said once).
  if (!cl->headless) {
    if (!device.open(&why)) Log::warn("No sound device (" + why + "); the game runs silent");
  } else {
    Log::info("Headless: no sound device; the game runs silent");
  }
  AudioSystem& sound = audio::install(world);
  const std::string soundCache = cl->headless ? "" : cacheFolderFor(*settings, "sounds");
  sound.setResourcesRoot(root, cl->headless, soundCache);
  // Headless, nothing is heard: no synthesis. Otherwise every recipe is made on a worker now.
  // Recipes are made ahead on a worker thread; the browser build has no threads and makes each
  // when first played.
  if (!cl->headless && !browser::inBrowser()) sound.prepareInBackground(recipeClipPaths(root));
  sound.setBackend(device.mixer());
  // Music that has stopped (the menu's track during an operation) is let go, where it is read
  // back from the sound cache when played again rather than synthesised anew.
  sound.letGoOfMusic(!soundCache.empty() && !browser::inBrowser());
  AudioBackend* audio = device.mixer();
  host.setAudio(&sound.backend());

  AppContext ctx{world, resources, scenes, prefs, services, host, audio, *cl};
  if (hooks.start) hooks.start(ctx);
  if (cl->scene.empty() ? !scenes.loadStartScene() : !scenes.loadSceneNow(cl->scene)) {
    err << program << ": cannot load the " << (cl->scene.empty() ? "start scene" : "scene '" + cl->scene + "'")
        << " (the log above says why)\n";
    if (hooks.stop) hooks.stop(ctx);
    return 1;
  }

  // A browser check playing by real input asks the page where things are and what state it is in.
  struct PageQuestionsSet {
    PageQuestionsSet(World& world, const GameHooks& hooks) {
      browser::setQuestions([&world, &hooks](const std::string& what, const std::string& arg) {
        return answerPageQuestion(world, hooks.printCommands, what, arg);
      });
    }
    ~PageQuestionsSet() { browser::setQuestions({}); }
  } pageQuestions(world, hooks);

  int status = 0;
  if (shooting) {
    status = shoot(ctx, hooks, out, err);
  } else if (!cl->script.empty()) {
    ScriptUiBridge bridge(world);
    ScriptRunner runner(host, bridge);
    for (auto& [name, fn] : hooks.printCommands) runner.addPrintCommand(name, fn);
    if (cl->script == "-") {
      status = runner.run(in, out, err);
    } else {
      std::ifstream file(cl->script);
      if (!file) {
        err << "error: cannot read the script '" << cl->script << "'\n";
        status = 1;
      } else {
        status = runner.run(file, out, err);
      }
    }
  } else {
    host.run();
  }
  if (hooks.stop) hooks.stop(ctx);
  prefs.flush();
  QuitSignals::finished();  // after a signal, the process ends here (status 128 + its number)
  return status;
}

namespace {

// glibc's allocator, told to give freed memory back, before any thread starts. Left alone, its
// threshold for mapping a large block on its own climbs to the size of each one freed, so later
// rasters, decoded clips and the OpenGL driver's buffers come from the heap and their space stays
// resident once freed; and every thread that allocates (the raster workers, the driver's own)
// gets an arena of its own whose freed space no other thread reuses. Together that was ~25 MiB
// of the peak with OpenGL. Allocator settings the player gives in the environment win.
void keepHeapSmall() {
#if defined(__GLIBC__)
  if (std::getenv("GLIBC_TUNABLES") || std::getenv("MALLOC_ARENA_MAX") || std::getenv("MALLOC_MMAP_THRESHOLD_")) return;
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
}

}  // namespace

int runApp(int argc, char** argv, const GameHooks& hooks) {
  keepHeapSmall();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "scrubin";
  return runApp(args, hooks, std::cin, std::cout, std::cerr, program);
}

}  // namespace engine
