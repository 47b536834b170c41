// game/TapWordingChecks.h — `--validate` keeps the Tap to place wordings (core/TapWordings)
// complete: every text a message box or the nurse shows that names a drag-only gesture needs a
// wording in resources/tap_wordings.json, and an entry whose Drag wording nothing shows any more is
// stale. The shown texts are the templates' task messages ("Message"), button messages
// ("Message_To_Show_OnClick"), ShowMessage arguments and nurse lines ("dialogues",
// "gentleDialogues"), and the code's own messages (CodeTexts: add a new one there).
#pragma once

#include <string>
#include <vector>

#include "core/TapWordings.h"

namespace engine {
class Resources;
}

struct ShownText {
  std::string where;  // "Levels/Level1.json: /children/7/components/2/tasks/1/Message", "surgery/ScalpelSlider"
  std::string text;
};

// The shown texts of every template and scene in `res`, with the file and JSON path of each.
std::vector<ShownText> TemplateTexts(engine::Resources& res);
// The messages the game's code shows in the message box.
std::vector<ShownText> CodeTexts();
// Every shown text naming a drag-only gesture without a wording, then every stale entry.
std::vector<std::string> TapWordingProblems(const tapwordings::Table& table, const std::string& tableFile,
                                            const std::vector<ShownText>& shown);
// The table of `res` checked against its templates and the code's messages.
std::vector<std::string> checkTapWordings(engine::Resources& res);
