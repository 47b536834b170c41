// engine/platform/Host.h — runs a World on the machine: an SDL window (1280×720 at start,
// resizable, or full screen; high-DPI aware; vsync) or, headless, an off-screen surface with no
// window and no sound device. Each frame: SDL events become engine Input, World::tick runs with
// the real frame time (headless: 1/60 s, as fast as it can), and the Render phase draws the UI's
// draw list (headless: only when a screenshot asks for the frame). Windowed, a frame whose draw
// list equals the one on screen is neither drawn nor presented, a changed one is drawn over its
// damaged area only where the renderer keeps its pixels (FrameDrawer), and frames are paced to the
// display's refresh rate (FramePacer), so a still screen costs next to nothing; the world still
// ticks every frame. Script frames in a window (runFrame) are paced the same way. SIGTERM and
// SIGINT (QuitSignals) quit as a closed window does. Window events:
//   resized        the new size in device pixels goes to the UI (gestures in progress go on)
//   focus lost, minimised, app in background   AudioBackend::setDevicePaused(true); back: false;
//                  and Input::focusLost() for the game's next frame (it pauses a running level)
//   minimised, hidden (a browser tab left)   the World is not ticked until the window comes back
//                  (the game stays where it was)
//   closed         quit after the current frame
//   exposed, resized, shown, render targets lost   the next frame is drawn whatever it holds
// In a browser (BrowserPage) each frame ends by giving the page its turn instead of the pacer.
// Without a display, open() fails with a one-line reason that says how to run headless; so it does
// when SDL fell back by itself to a video driver that shows nothing ("offscreen", "dummy") — one
// named in SDL_VIDEODRIVER is used as asked.
// Dependencies: SDL2, engine/core, engine/ui (UiSystem, DrawList), engine/render, engine/audio
// (AudioBackend), SdlInput, PlatformServices, ScriptRunner (the host is a ScriptHost).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/FramePacer.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"

struct SDL_Window;

namespace engine {

class AudioBackend;
class PlatformServices;

struct HostOptions {
  bool headless = false;
  bool fullscreen = false;
  bool vsync = true;
  bool paceFrames = true;  // windowed: sleep to the refresh rate (tests that step frames turn it off)
  Vec2 size{1280, 720};    // window points at start (headless: pixels)
  std::string title = "Game";
  Color clear{0.07f, 0.08f, 0.10f, 1};
};

class Host final : public ScriptHost {
 public:
  // Makes the renderer for `window`, or the off-screen one of `size` pixels when it is null.
  using RendererFactory =
      std::function<std::unique_ptr<Renderer>(SDL_Window* window, Vec2 size, bool vsync, std::string* error)>;

  Host(World& world, HostOptions options, RendererFactory makeRenderer);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Opens the window or the off-screen surface, the renderer and the UI's screen size.
  bool open(std::string* error);
  void close();
  bool isOpen() const { return renderer_ != nullptr; }

  // The sound output paused with the window (may be null).
  void setAudio(AudioBackend* audio) { audio_ = audio; }
  // Lets the game's screenshots, links and quit go through this host.
  void attachServices(PlatformServices& services);

  // Frames until quit: the real frame time windowed, 1/60 s headless.
  void run();
  // Feeds pending SDL events to Input and the window state.
  void pumpEvents();
  void handleEvent(const union SDL_Event& e);
  void requestQuit() { quit_ = true; }

  // ScriptHost: one frame of 1/60 s.
  World& world() override { return world_; }
  void runFrame() override;
  bool quitRequested() const override;
  Vec2 screenSize() const override { return screen_; }
  void setScreenSize(Vec2 pixels) override;
  bool saveScreenshot(const std::string& path, std::string* error) override;

  bool headless() const { return options_.headless; }
  SDL_Window* window() const { return window_; }
  Renderer* renderer() const { return renderer_.get(); }
  bool soundPausedByHost() const { return focusLost_ || minimised_; }
  bool minimised() const { return minimised_; }
  uint64_t framesDrawn() const { return framesDrawn_; }  // drawn and presented (windowed)
  uint64_t framesTicked() const { return framesTicked_; }
  // The video driver SDL runs on ("x11", "offscreen", ...; "" headless).
  std::string videoDriver() const;

 private:
  void tick(float dt);
  void render();
  void pace();
  void updateRefreshRate();
  void applyScreenSize(Vec2 pixels);
  void updateDevicePause();
  Vec2 pixelsPerPoint() const;

  World& world_;
  HostOptions options_;
  RendererFactory makeRenderer_;
  std::unique_ptr<Renderer> renderer_;
  SDL_Window* window_ = nullptr;
  bool sdlStarted_ = false;
  uint32_t windowId_ = 0;
  SdlInput input_;
  AudioBackend* audio_ = nullptr;
  PlatformServices* services_ = nullptr;
  Vec2 screen_{1280, 720};
  DrawList drawList_;
  FrameDrawer frames_;             // windowed: draws only what changed since the list on screen
  float spriteScale_ = 1;          // the graphics quality last handed to the renderer
  bool presented_ = false;         // this frame presented
  bool waitedForDisplay_ = false;  // … and its present waited for the display
  bool vsync_ = false;             // the renderer's present waits for the display
  FramePacer pacer_;
  uint64_t framesTicked_ = 0;
  int renderSystem_ = 0;
  bool quit_ = false;
  bool focusLost_ = false, minimised_ = false;
  uint64_t framesDrawn_ = 0;
  std::string sceneShown_;  // in a browser: the scene of the last frame drawn
};

}  // namespace engine
