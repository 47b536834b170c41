#include "engine/platform/Host.h"

#include <cmath>
#include <cstring>

#include <SDL2/SDL.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr double kHoldSeconds = 0.4;  // then the frame waits for what is still being made
}  // namespace

Host::Host(World& world, HostOptions options, RendererFactory makeRenderer)
    : world_(world), options_(std::move(options)), makeRenderer_(std::move(makeRenderer)) {
  // A window keeps its last picture for a few frames while new rasters are made on the workers,
  // rather than stall the frame; headless frames (screenshots) wait for them.
  if (!options_.headless) frames_ = FrameDrawer(FrameDrawer::Options{.holdSeconds = kHoldSeconds});
}

Host::~Host() { close(); }

bool Host::open(std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    close();
    return false;
  };
  if (isOpen()) return true;
  if (options_.headless) {
    // Events only (Ctrl+C arrives as a quit); no video or audio device is touched.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return fail(std::string("cannot start SDL: ") + SDL_GetError());
    sdlStarted_ = true;
    screen_ = options_.size;
    std::string why;
    renderer_ = makeRenderer_ ? makeRenderer_(nullptr, screen_, false, &why) : nullptr;
    if (!renderer_) return fail("cannot make the off-screen renderer: " + why);
  } else {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key reaches the game
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");        // no made-up touches from the mouse
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    const std::string noDisplay = "no display to open a window on";
    const std::string howTo = "; run with --headless (e.g. --headless --script FILE) to play without one";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return fail(noDisplay + " (" + SDL_GetError() + ")" + howTo);
    sdlStarted_ = true;
    // SDL falls back by itself to drivers that show nothing when there is no display; the game
    // would then run unseen for ever. Used only when the environment asks for them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && *asked))
      return fail(noDisplay + " (SDL found only its \"" + driver + "\" video driver)" + howTo);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(options_.size.x), static_cast<int>(options_.size.y), flags);
    if (!window_) return fail(noDisplay + " (" + SDL_GetError() + ")" + howTo);
    windowId_ = SDL_GetWindowID(window_);
    std::string why;
    renderer_ = makeRenderer_ ? makeRenderer_(window_, options_.size, options_.vsync, &why) : nullptr;
    if (!renderer_) return fail("cannot draw in the window: " + why);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    screen_ = renderer_->outputSize();
    input_.setWindowGeometry({static_cast<float>(w), static_cast<float>(h)}, screen_);
    vsync_ = renderer_->vsync();
    updateRefreshRate();
  }
  applyScreenSize(screen_);
  // Headless, nobody looks at the frames: one is drawn only when a screenshot asks for it.
  renderSystem_ = world_.addSystem(FramePhase::Render, [this](World&) {
    if (!options_.headless) render();
  });
  return true;
}

void Host::close() {
  if (renderSystem_) world_.removeSystem(renderSystem_);
  renderSystem_ = 0;
  renderer_.reset();
  frames_.redrawAll();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  sdlStarted_ = false;
}

void Host::attachServices(PlatformServices& services) {
  services_ = &services;
  services.setScreenshotter(
      [this](const std::string& path, std::string* error) { return saveScreenshot(path, error); });
  // A headless run never starts a browser: the link is only logged.
  if (!options_.headless) services.setLinkOpener(&PlatformServices::openWithSystem);
}

bool Host::quitRequested() const {
  return quit_ || QuitSignals::requested() || (services_ && services_->quitRequested());
}

std::string Host::videoDriver() const {
  const char* d = sdlStarted_ && !options_.headless ? SDL_GetCurrentVideoDriver() : nullptr;
  return d ? d : "";
}

// --- frames ------------------------------------------------------------------------------------

void Host::run() {
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quitRequested()) {
    pumpEvents();
    if (options_.headless) {
      tick(ScriptRunner::kFrameSeconds);
      continue;
    }
    if (minimised_) {
      // Nothing to show: wait for the window to come back, then go on from where we were.
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / freq);
    last = now;
    tick(dt);  // a close seen above still finishes this frame
    if (browser::inBrowser()) {
      // The browser draws the canvas and delivers events only between our frames.
      presented_ = false;
      browser::waitForNextFrame();
      continue;
    }
    pace();
  }
}

void Host::runFrame() {
  pumpEvents();
  tick(ScriptRunner::kFrameSeconds);
  if (browser::inBrowser()) {
    presented_ = false;
    browser::yieldToPage();  // a script runs at full speed but lets the page show its frames
    return;
  }
  if (!options_.headless) pace();
}

void Host::pace() {
  if (options_.paceFrames) pacer_.endFrame(presented_ && vsync_ && waitedForDisplay_);
  presented_ = false;
}

void Host::updateRefreshRate() {
  SDL_DisplayMode mode{};
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  pacer_.setRefreshRate(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
}

void Host::tick(float dt) {
  world_.tick(dt);
  ++framesTicked_;
}

void Host::render() {
  if (!renderer_) return;
  ui::buildDrawList(world_, drawList_);
  const RenderSettings* settings = render::findSettings(world_);
  const float spriteScale = settings ? settings->spriteScale() : 1.0f;
  if (spriteScale != spriteScale_) {
    spriteScale_ = spriteScale;
    frames_.redrawAll();  // the same list drawn at another sharpness
  }
  renderer_->setSpriteScale(spriteScale);
  // Windowed, the screen still shows the last list: only what changed is drawn (headless renders
  // only for screenshots, which always draw whole).
  if (options_.headless) frames_.redrawAll();
  if (!frames_.draw(*renderer_, drawList_, options_.clear)) return;
  if (++framesDrawn_ == 1) browser::frameShown();
  if (browser::inBrowser()) {  // the page times its scenes' first frames
    const Scene* scene = world_.activeScene();
    std::string name = scene ? scene->name() : std::string();
    if (name != sceneShown_) browser::sceneShown(sceneShown_ = name);
  }
  if (!options_.headless) presented_ = true;
  waitedForDisplay_ = renderer_->lastPresentWaited();
}

bool Host::saveScreenshot(const std::string& path, std::string* error) {
  if (!renderer_) {
    if (error) *error = "nothing is drawn yet";
    return false;
  }
  if (framesTicked_ == 0) {
    if (error) *error = "no frame has been drawn yet";
    return false;
  }
  if (options_.headless) render();  // the world as the last frame left it
  return renderer_->saveScreenshot(path, error);
}

// --- screen ------------------------------------------------------------------------------------

void Host::setScreenSize(Vec2 pixels) {
  if (pixels.x < 1 || pixels.y < 1) return;
  if (options_.headless) {
    std::string why;
    auto r = makeRenderer_ ? makeRenderer_(nullptr, pixels, false, &why) : nullptr;
    if (!r) {
      Log::error("Screen size " + std::to_string(static_cast<int>(pixels.x)) + "x" +
                 std::to_string(static_cast<int>(pixels.y)) + " not set: " + why);
      return;
    }
    renderer_ = std::move(r);
    if (services_) attachServices(*services_);
    applyScreenSize(pixels);
  } else if (window_) {
    Vec2 ratio = pixelsPerPoint();
    SDL_SetWindowSize(window_, static_cast<int>(pixels.x / ratio.x), static_cast<int>(pixels.y / ratio.y));
    // The window's own size-changed event brings the size to the UI.
  }
}

Vec2 Host::pixelsPerPoint() const {
  if (!window_ || !renderer_) return {1, 1};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  Vec2 px = renderer_->outputSize();
  if (w <= 0 || h <= 0 || px.x <= 0 || px.y <= 0) return {1, 1};
  return {px.x / static_cast<float>(w), px.y / static_cast<float>(h)};
}

void Host::applyScreenSize(Vec2 pixels) {
  screen_ = pixels;
  ui::install(world_).setScreenSize(pixels);
}

// --- events ------------------------------------------------------------------------------------

void Host::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

void Host::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    quit_ = true;
    return;
  }
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
    frames_.redrawAll();
    return;
  }
  if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
    minimised_ = e.type == SDL_APP_WILLENTERBACKGROUND;
    if (minimised_) world_.input().loseFocus();
    updateDevicePause();
    return;
  }
  if (e.type == SDL_WINDOWEVENT) {
    if (windowId_ && e.window.windowID != windowId_) return;
    frames_.redrawAll();  // exposed, resized, shown again: what was on screen may be gone
    switch (e.window.event) {
      case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focusLost_ = true;
        input_.cancelAll(world_.input());  // a drag must not stay stuck to a window we left
        world_.input().loseFocus();
        updateDevicePause();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusLost_ = false;
        updateDevicePause();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:  // also a browser tab the player left
        minimised_ = true;
        world_.input().loseFocus();
        updateDevicePause();
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        updateDevicePause();
        break;
      case SDL_WINDOWEVENT_DISPLAY_CHANGED: updateRefreshRate(); break;
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        Vec2 points{static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
        if (points.x < 1 || points.y < 1) break;
        Vec2 ratio = pixelsPerPoint();
        Vec2 pixels{std::round(points.x * ratio.x), std::round(points.y * ratio.y)};
        input_.setWindowGeometry(points, pixels);
        if (pixels != screen_) applyScreenSize(pixels);
        break;
      }
      default: break;
    }
    return;
  }
  input_.translate(e, world_.input());
}

void Host::updateDevicePause() {
  bool paused = focusLost_ || minimised_;
  if (audio_ && audio_->devicePaused() != paused) audio_->setDevicePaused(paused);
}

}  // namespace engine
