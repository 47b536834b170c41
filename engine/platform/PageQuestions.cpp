/*
 * Answers a question about the running world with one string, either an object's place on the
 * screen or the output of a print command. Failures use the same string, marked by a leading
 * "error: ".
 */
#include "engine/platform/PageQuestions.h"

#include <sstream>

#include "engine/platform/ObjectPath.h"
#include "engine/platform/ScriptUiBridge.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

std::string where(World& world, const std::string& text) {
  std::string why;
  auto path = ObjectPath::parse(text, &why);
  if (!path) return "error: " + why;
  SceneObject* obj = path->find(world);
  ScriptUiBridge ui(world);
  auto rect = obj ? ui.screenRect(*obj) : std::nullopt;
  UiSystem* system = ui::system(world);
  // A missing object and one without a rectangle both give an empty answer, not an error.
  if (!rect || !system) return {};
  Vec2 screen = system->screenSize();
  if (screen.x <= 0 || screen.y <= 0) return {};
  // Screen pixels have their origin at the bottom-left, y up; the page counts from the top-left.
  std::ostringstream out;
  // Values are fractions of the screen. At height 1000, a rectangle with y 100 and h 50 has its
  // top at 150, giving y = 1 - 0.15 = 0.85.
  out << "{\"x\":" << rect->x / screen.x << ",\"y\":" << 1 - rect->yMax() / screen.y << ",\"w\":" << rect->w / screen.x
      << ",\"h\":" << rect->h / screen.y << "}";
  return out.str();
}

}  // namespace

std::string answerPageQuestion(World& world, const std::map<std::string, ScriptRunner::PrintCommand>& prints,
                               const std::string& what, const std::string& arg) {
  if (what == "where") return where(world, arg);
  if (what != "print") return "error: no question '" + what + "'";
  auto it = prints.find(arg);
  if (it == prints.end()) return "error: no print command '" + arg + "'";
  std::ostringstream out;
  std::string error;
  // The command runs without arguments; if it fails, whatever it had printed is dropped.
  if (!it->second(world, {}, out, error)) return "error: " + error;
  std::string text = out.str();
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace engine
