// The windowed host on SDL's off-screen video driver, fed window events as SDL would send them:
// focus loss and minimising pause the sound device (not the game's own pause) and return resumes
// it; a resize reaches the UI's screen size without cancelling a press in progress; closing quits;
// a still screen is presented once, and drawn again when it changes or the window needs it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/LibraryLeaks.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

SDL_Event windowEvent(Uint32 windowId, SDL_WindowEventID what, int a = 0, int b = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId;
  e.window.event = what;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

SDL_Event mouseButton(Uint32 windowId, Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = windowId;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class HostWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    HostOptions o;
    o.vsync = false;
    o.paceFrames = false;
    host = std::make_unique<Host>(world, o, [](SDL_Window* w, Vec2 size, bool, std::string* error) {
      SdlRenderer::Options ro;
      ro.vsync = false;
      ro.allowAccelerated = false;
      return w ? SdlRenderer::createForWindow(w, ro, error)
               : SdlRenderer::createOffscreen(static_cast<int>(size.x), static_cast<int>(size.y), ro, error);
    });
    std::string why;
    ASSERT_TRUE(host->open(&why)) << why;
    host->setAudio(&audio);
    id = SDL_GetWindowID(host->window());
  }
  void TearDown() override { host.reset(); }

  // The video driver keeps allocations of the helper libraries it loads.
  IgnoreLibraryLeaks videoDriverHelpers;
  World world;
  NullAudioBackend audio;
  std::unique_ptr<Host> host;
  Uint32 id = 0;
};

TEST_F(HostWindow, FocusLossMinimisingAndHidingPauseTheDeviceUntilTheWindowIsBack) {
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(audio.devicePaused());
  EXPECT_TRUE(world.input().focusLost()) << "the game hears of it in its next frame";
  world.tick(1.0f / 60);
  EXPECT_FALSE(world.input().focusLost()) << "once";
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(world.input().focusLost());
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(audio.devicePaused()) << "still minimised";
  EXPECT_TRUE(host->minimised());
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(audio.devicePaused());
  world.tick(1.0f / 60);
  // A hidden window (a browser tab the player left) counts as minimised until shown again.
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_HIDDEN));
  EXPECT_TRUE(host->minimised());
  EXPECT_TRUE(world.input().focusLost());
  EXPECT_TRUE(audio.devicePaused());
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_SHOWN));
  EXPECT_FALSE(host->minimised());
  EXPECT_FALSE(audio.devicePaused());
  // Another window's events are not ours.
  host->handleEvent(windowEvent(id + 100, SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(audio.devicePaused());
}

TEST_F(HostWindow, ResizeReachesTheLayoutAndKeepsAPressInProgress) {
  host->handleEvent(mouseButton(id, SDL_MOUSEBUTTONDOWN, 100, 100));
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));
  EXPECT_EQ(host->screenSize(), (Vec2{1920, 1080}));
  EXPECT_EQ(ui::install(world).screenSize(), (Vec2{1920, 1080}));
  host->handleEvent(mouseButton(id, SDL_MOUSEBUTTONUP, 150, 150));
  const auto& events = world.input().pointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[1].phase, PointerPhase::Up) << "the press survives the resize";
  // A nonsense size is ignored.
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED, 0, -5));
  EXPECT_EQ(host->screenSize(), (Vec2{1920, 1080}));
}

TEST_F(HostWindow, ClosingTheWindowQuitsAfterTheFrame) {
  EXPECT_FALSE(host->quitRequested());
  host->handleEvent(windowEvent(id, SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(host->quitRequested());
  host->runFrame();  // the frame in progress still completes
  EXPECT_EQ(host->framesDrawn(), 1u);
}

// The window's frames counted by a renderer that draws nothing, so only the host's choice shows.
TEST(HostFrames, AStillScreenIsPresentedOnceAndDrawnAgainWhenItChangesOrIsExposed) {
  IgnoreLibraryLeaks videoDriverHelpers;
  World world;
  HostOptions o;
  o.paceFrames = false;
  NullRenderer* renderer = nullptr;
  Host host(world, o, [&renderer](SDL_Window*, Vec2 size, bool, std::string*) {
    auto r = std::make_unique<NullRenderer>(size);
    renderer = r.get();
    return r;
  });
  std::string why;
  ASSERT_TRUE(host.open(&why)) << why;
  SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& box = world.createObject("Box", &canvas);
  box.transform().isRect = true;
  box.transform().sizeDelta = {100, 100};
  Image& image = box.addComponent<Image>();
  for (int i = 0; i < 4; ++i) host.runFrame();
  EXPECT_EQ(host.framesTicked(), 4u) << "the game runs every frame";
  EXPECT_EQ(renderer->stats().frames, 1u) << "nothing changed after the first";
  image.color = {1, 0, 0, 1};
  host.runFrame();
  host.runFrame();
  EXPECT_EQ(renderer->stats().frames, 2u) << "the change is drawn once";
  box.transform().anchoredPosition = {5, 0};
  host.runFrame();
  EXPECT_EQ(renderer->stats().frames, 3u);
  host.handleEvent(windowEvent(SDL_GetWindowID(host.window()), SDL_WINDOWEVENT_EXPOSED));
  host.runFrame();
  EXPECT_EQ(renderer->stats().frames, 4u) << "an exposed window is drawn whatever the list says";
  EXPECT_EQ(host.framesDrawn(), 4u);
}

}  // namespace
