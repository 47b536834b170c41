/*
 * Resolves a sprite name such as "art/x.frames#3" to the drawing behind it and the frame's
 * position in its effect. split() judges only the shape of the name; findGeneratedFrame() then
 * checks the path, the JSON declaration, the index and the drawing, in that order, and the first
 * failure ends the lookup with its reason. Nothing is kept between calls, so each one that gets
 * that far reads the declaration again.
 */
#include "engine/render/FrameSequences.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/data/FileText.h"
#include "engine/data/TemplateLoader.h"
#include "engine/render/SpriteChecks.h"

namespace engine {

namespace {

constexpr std::string_view kSuffix = ".frames";

struct FrameName {
  std::string_view sequence;
  int index = 0;
};

std::optional<FrameName> split(std::string_view sprite) {
  size_t hash = sprite.rfind('#');
  if (hash == std::string_view::npos) return std::nullopt;
  std::string_view seq = sprite.substr(0, hash), digits = sprite.substr(hash + 1);
  // The `<=` turns away a bare ".frames", so cutting the suffix off later leaves a drawing name
  // that is not empty.
  if (seq.size() <= kSuffix.size() || seq.substr(seq.size() - kSuffix.size()) != kSuffix) return std::nullopt;
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return FrameName{seq, index};
}

}  // namespace

bool isGeneratedFrameName(std::string_view sprite) { return split(sprite).has_value(); }

std::optional<GeneratedFrame> findGeneratedFrame(const std::string& resourcesRoot, std::string_view sprite,
                                                 std::string* error, const ResourceFileExists& exists) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "sprite \"" + std::string(sprite) + "\": " + why;
    return std::nullopt;
  };
  auto name = split(sprite);
  if (!name) return fail("not a frame of a declared sequence (<name>.frames#<index>)");
  if (!isSafeResourcePath(name->sequence)) return fail("not a plain path under resources/");
  std::string file = resourcesRoot + "/" + std::string(name->sequence) + ".json";
  auto text = readFileText(file);
  if (!text) return fail("no declaration " + file);
  GeneratedFrame f;
  f.declaration = std::move(*text);
  auto j = nlohmann::json::parse(f.declaration, nullptr, false);
  // A text that fails to parse arrives as a discarded value and is reported here; the typed reads
  // below rely on this check, since value() throws on a wrong type.
  auto problems = checkFrameSequence(file, j);
  if (!problems.empty()) return fail(problems.front());
  if (!j.contains("effect")) return fail(file + ": no effect declared");
  f.count = j.value("frames", 1);
  if (name->index >= f.count)
    return fail("frame " + std::to_string(name->index) + " of a sequence of " + std::to_string(f.count));
  f.index = name->index;
  // Five frames sit at 0, 0.25, 0.5, 0.75 and 1; a lone frame sits at 1, which avoids 0 / 0.
  f.t = f.count == 1 ? 1.0f : static_cast<float>(f.index) / static_cast<float>(f.count - 1);
  if (j.value("reverse", false)) f.t = 1 - f.t;
  std::string drawing = j.value("source",
                                std::string(name->sequence.substr(0, name->sequence.size() - kSuffix.size())));
  std::string why;
  auto found = findSpriteFile(resourcesRoot, drawing, &why, exists);
  if (!found) return fail(why);
  f.drawing = *found;
  return f;
}

}  // namespace engine
