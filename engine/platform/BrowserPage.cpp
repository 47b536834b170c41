#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <exception>

// The page script defines Module.page (app/web/page.js); each call is guarded so the module
// also runs on a bare page.
// These bodies are JavaScript: the C++ formatter would break their arrows.
// clang-format off
EM_ASYNC_JS(void, browserWaitForFrame, (), { await new Promise(done => requestAnimationFrame(() => done())); });
EM_JS(void, browserFrameDone, (double ms), { if (Module.page) Module.page.frameDone(ms); });
EM_JS(int, browserProgressHeldElsewhere, (), { return Module.page && Module.page.heldElsewhere ? 1 : 0; });
EM_JS(void, browserFlushStorage, (), { if (Module.page) Module.page.flushStorage(); });
EM_JS(void, browserFrameShown, (), { if (Module.page) Module.page.frameShown(); });
EM_JS(void, browserSceneShown, (const char* name), { if (Module.page) Module.page.sceneShown(UTF8ToString(name)); });
// clang-format on

namespace engine::browser {
bool inBrowser() { return true; }
void waitForNextFrame() { browserWaitForFrame(); }
// The page gets each script frame's own time (from resuming to yielding), for the frame figures.
void yieldToPage() {
  static double resumed = 0;
  if (resumed > 0) browserFrameDone(emscripten_get_now() - resumed);
  emscripten_sleep(0);
  resumed = emscripten_get_now();
}
bool progressHeldElsewhere() { return browserProgressHeldElsewhere() != 0; }
void flushStorage() { browserFlushStorage(); }
void frameShown() { browserFrameShown(); }
void sceneShown(const std::string& name) { browserSceneShown(name.c_str()); }
std::string prefsFolder() { return "/progress"; }

namespace {
std::function<std::string(const std::string&, const std::string&)>& questions() {
  static std::function<std::string(const std::string&, const std::string&)> answer;
  return answer;
}
}  // namespace
void setQuestions(std::function<std::string(const std::string&, const std::string&)> answer) {
  questions() = std::move(answer);
}
}  // namespace engine::browser

// Called by the page (Module.page.ask) while the frame loop waits for the browser, so the world is
// between frames. A question that fails is answered with its reason; the game plays on.
extern "C" EMSCRIPTEN_KEEPALIVE const char* scrubinPageAsk(const char* what, const char* arg) {
  static std::string answer;
  auto& ask = engine::browser::questions();
  try {
    answer = ask ? ask(what ? what : "", arg ? arg : "") : "error: the game is not running";
  } catch (const std::exception& e) {
    answer = std::string("error: ") + e.what();
  }
  return answer.c_str();
}

#else

namespace engine::browser {
bool inBrowser() { return false; }
void waitForNextFrame() {}
void yieldToPage() {}
bool progressHeldElsewhere() { return false; }
void flushStorage() {}
void frameShown() {}
void sceneShown(const std::string&) {}
std::string prefsFolder() { return {}; }
void setQuestions(std::function<std::string(const std::string&, const std::string&)>) {}
}  // namespace engine::browser

#endif
