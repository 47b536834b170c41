// engine/platform/BrowserPage.h — what the host asks of the web page it runs in (the WebAssembly
// build); on the desktop every call is a no-op and inBrowser() is false. The page's own script
// (app/web/page.js) does the browser side: the storage mount, the tab lock, the loading bar.
//   waitForNextFrame   the frame loop gives the browser its turn until the next animation frame
//   yieldToPage        a script's frame: back to the page's event loop at once, then on
//   progressHeldElsewhere   another tab of the game holds the saved progress (a Web Lock)
//   flushStorage       writes the in-memory files of the saved-progress folder to IndexedDB
//   frameShown         tells the page a frame is on the canvas (it hides the loading bar)
//   sceneShown         the first frame of another scene is on the canvas (the page times it)
//   prefsFolder        the folder the page mounted for the saved progress ("" on the desktop)
//   setQuestions       answers the page's questions between frames (Module.page.ask(what, arg),
//                      PageQuestions.h); an empty function stops answering
// Dependencies: emscripten (web build only).
#pragma once

#include <functional>
#include <string>

namespace engine::browser {

bool inBrowser();
void waitForNextFrame();
void yieldToPage();
bool progressHeldElsewhere();
void flushStorage();
void frameShown();
void sceneShown(const std::string& name);
std::string prefsFolder();
void setQuestions(std::function<std::string(const std::string& what, const std::string& arg)> answer);

}  // namespace engine::browser
