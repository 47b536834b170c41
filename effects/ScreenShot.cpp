/*
 * A key press starts a routine that waits for the end of the frame, builds a path from the data
 * folder and count, makes the folder and has the platform write the picture.
 */
#include "effects/ScreenShot.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"

namespace fs = std::filesystem;

void ScreenShot::update() {
  if (world()->input().keyDown(kKey)) startRoutine(capture());
}

std::string ScreenShot::shotPath(const std::string& dataFolder, int n) {
  return (fs::path(dataFolder) / "Desktop" / ("testscreen-" + std::to_string(n) + ".png")).string();
}

engine::Routine ScreenShot::capture() {
  co_await engine::EndOfFrame();  // the frame is drawn by now
  engine::PlatformServices* services = engine::PlatformServices::of(*world());
  // An empty folder would give a relative path and put the file under the working directory.
  if (!services || services->prefsFolder().empty()) {
    engine::Log::warn("Screenshot not saved: there is no data folder");
    co_return;
  }
  // Taken now, so two presses in quick succession still get two numbers.
  const std::string path = shotPath(services->prefsFolder(), count);
  std::error_code ec;
  // With ec passed, a failure is reported there and not thrown; a folder that already exists is no
  // error.
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) {
    engine::Log::warn("Screenshot '" + path + "' not saved: " + ec.message());
    co_return;
  }
  if (!services->saveScreenshot(path)) co_return;  // logged there
  // The routine does not suspend between reading count and this line, so no other capture can take
  // the same number.
  ++count;
  co_await engine::NextFrame();
}

void ScreenShot::registerType() {
  engine::registerComponent<ScreenShot>("ScreenShot", [](auto&) {});
}
