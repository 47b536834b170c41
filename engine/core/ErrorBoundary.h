// engine/core/ErrorBoundary.h — runs one handler so that an exception aborts only that handler:
// it is logged with object, component and callback, and the caller goes on with the next one.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

class Component;

// "Exception in Root/Panel/Timer.update: what"
void logHandlerError(const Component* c, std::string_view callback, std::string_view what);

template <class F>
bool runGuarded(const Component* c, std::string_view callback, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    logHandlerError(c, callback, e.what());
  } catch (...) {
    logHandlerError(c, callback, "unknown exception");
  }
  return false;
}

}  // namespace engine
