// tools/levelfmt.cpp — writes resource JSON files in the canonical form (engine/data/JsonFormat.h),
// with the loader's shorthands where they apply.
//   levelfmt [--check] [PATH...]   PATH: files or folders (default: the resources folder)
// --check changes nothing: it lists each file not in the canonical form and exits 1 if any.
// Frame sequences, sound recipes and the scene list are formatted too, without shorthands.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "engine/data/JsonFormat.h"
#include "engine/platform/App.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The path below the resources folder ("Levels/Level1.json"), for the file's kind.
std::string resourcePath(const fs::path& file) {
  std::string s = fs::weakly_canonical(file).generic_string();
  auto at = s.rfind("/resources/");
  return at == std::string::npos ? file.filename().string() : s.substr(at + 11);
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::vector<fs::path> roots;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--check")
      check = true;
    else if (a == "--help" || a == "-h") {
      std::cout << "usage: levelfmt [--check] [PATH...]\n";
      return 0;
    } else
      roots.emplace_back(a);
  }
  if (roots.empty()) roots.emplace_back(engine::findResourceRoot());
  engine::registerEngineTypes();
  registerGameTypes();

  std::vector<fs::path> files;
  for (auto& r : roots) {
    if (fs::is_directory(r)) {
      for (auto& e : fs::recursive_directory_iterator(r))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    } else {
      files.push_back(r);
    }
  }
  std::sort(files.begin(), files.end());
  int unformatted = 0, broken = 0, written = 0;
  for (auto& f : files) {
    std::string text = readFile(f);
    auto j = engine::OrderedJson::parse(text, nullptr, false);
    if (j.is_discarded()) {
      std::cerr << f.string() << ": not valid JSON\n";
      ++broken;
      continue;
    }
    engine::useShorthands(j, engine::resourceFileKind(resourcePath(f)));
    std::string out = engine::canonicalJson(j);
    if (out == text) continue;
    ++unformatted;
    if (check) {
      std::cout << f.string() << ": not in the canonical form (run tools/levelfmt on it)\n";
    } else {
      std::ofstream(f, std::ios::binary) << out;
      ++written;
    }
  }
  if (!check) std::cout << written << " of " << files.size() << " files rewritten\n";
  return broken || (check && unformatted) ? 1 : 0;
}
