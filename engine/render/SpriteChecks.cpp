#include "engine/render/SpriteChecks.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/data/Resources.h"
#include "engine/render/FrameSequences.h"
#include "engine/render/SpriteFiles.h"
#include "engine/render/sdl/ImageFiles.h"

namespace engine {

std::vector<std::string> checkFrameSequence(const std::string& file, const std::string& text) {
  return checkFrameSequence(file, nlohmann::json::parse(text, nullptr, false));
}

std::vector<std::string> checkFrameSequence(const std::string& file, const nlohmann::json& j) {
  std::vector<std::string> problems;
  auto fail = [&](const std::string& where, const std::string& why) {
    problems.push_back(file + ": " + where + ": " + why);
  };
  if (!j.is_object()) {
    fail("", "a frame sequence is a JSON object");
    return problems;
  }
  for (auto& [key, v] : j.items()) {
    if (key == "effect") {
      if (!v.is_string() || (v != "reveal" && v != "fade" && v != "offset"))
        fail("/effect", "expected \"reveal\", \"fade\" or \"offset\"");
    } else if (key == "frames") {
      if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 60)
        fail("/frames", "expected a whole number from 1 to 60");
    } else if (key == "start" || key == "end" || key == "dx" || key == "dy") {
      if (!v.is_number()) fail("/" + key, "expected a number");
    } else if (key == "reverse") {
      if (!v.is_boolean()) fail("/reverse", "expected true or false");
    } else if (key == "from" || key == "source" || key == "comment") {
      if (!v.is_string()) fail("/" + key, "expected a string");
    } else {
      fail("/" + key, "unknown field");
    }
  }
  return problems;
}

std::vector<std::string> checkSvgFiles(const Resources& resources) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(resources.root(), ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> problems;
  for (auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string why = in.good() || in.eof() ? svgDecodeProblem(text.str()) : "cannot be read";
    if (!why.empty()) problems.push_back(f.generic_string() + ": " + why);
  }
  return problems;
}

void installSpriteChecks(Resources& resources) {
  std::string root = resources.root().string();
  // A path found once stays found for the run (the art does not move under a running game), so a
  // sprite named by many objects, or the frames of one sequence, touch the disk once; a missing
  // one is looked for again each time, so a file added later is seen.
  // A sequence's declaration is read once for all its frames (by its frame count).
  auto found = std::make_shared<std::unordered_set<std::string>>();
  auto sequences = std::make_shared<std::unordered_map<std::string, int>>();
  // Existence is asked of the resources, which list each folder once during a load.
  ResourceFileExists exists = [&resources](const std::string& file) { return resources.hasFile(file); };
  resources.setPathCheck(FieldKind::Sprite, [root, found, sequences, exists](const std::string& path) {
    if (found->count(path)) return std::string();
    std::string error;
    if (isGeneratedFrameName(path)) {
      const size_t hash = path.rfind('#');
      const std::string sequence = path.substr(0, hash);
      auto known = sequences->find(sequence);
      if (known != sequences->end() && std::atoi(path.c_str() + hash + 1) < known->second) return std::string();
      auto frame = findGeneratedFrame(root, path, &error, exists);
      if (!frame) return error;
      (*sequences)[sequence] = frame->count;
      return std::string();
    }
    if (!findSpriteFile(root, path, &error, exists)) return error;
    found->insert(path);
    return std::string();
  });
  resources.addValidator("art/", [&resources](const std::string& path, const std::string& text) {
    return checkFrameSequence(resources.displayName(path), text);
  });
}

}  // namespace engine
