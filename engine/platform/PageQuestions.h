// engine/platform/PageQuestions.h — what the web page may ask the running game between frames
// (Module.page.ask in app/web/page.js), so a browser check can play by real input and see where
// it got. Each answer is one line of text:
//   print NAME   a game print command's output (as the script's `print NAME`), e.g. "state"
//   where PATH   the object's screen rectangle as fractions of the screen from its top-left corner,
//                {"x":..,"y":..,"w":..,"h":..}; "" when nothing active is there (ObjectPath.h)
// Anything else, or a failing print, answers "error: " and the reason.
// Dependencies: ScriptRunner (print commands), ObjectPath, ScriptUiBridge.
#pragma once

#include <map>
#include <string>

#include "engine/platform/ScriptRunner.h"

namespace engine {

class World;

std::string answerPageQuestion(World& world, const std::map<std::string, ScriptRunner::PrintCommand>& prints,
                               const std::string& what, const std::string& arg);

}  // namespace engine
